/*
 * Sets up and drives the station windows for the workspace tests: each test gets a fresh frame
 * window with scripted prompts and stopped timers, plus helpers that open editors, run ticks by
 * hand and wait for chip work. The chip side is either a simulated programmer from openHookup or a
 * hand-built chain of clock, simulated chip, simulated cable and parallel cable, with a counting
 * port in the middle that can run a hook at one numbered register access. Both hand ownership to
 * the frame and return a reference to the hookup it now holds.
 */
#include "workspace_fixture.h"

#include "workspace/station_settings.h"
#include "workspace/station_windows.h"
#include "chipsim/simulated_cable.h"
#include "link/parallel_cable.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <limits>

namespace {

// The simulated cable with something happening at one register access (from the
// worker thread that runs the chip work).
class HookedPort final : public vesk::PortBackend {
public:
    HookedPort(std::unique_ptr<vesk::PortBackend> port, std::uint64_t hookedAccess, std::function<void()> hook)
        : port_(std::move(port))
        , hookedAccess_(hookedAccess)
        , hook_(std::move(hook))
    {
    }
    std::uint8_t read(std::uint16_t address) override
    {
        access();
        return port_->read(address);
    }
    void write(std::uint16_t address, std::uint8_t value) override
    {
        access();
        port_->write(address, value);
    }
    bool isSimulated() const override { return true; }
    // Forwards the inner port's count, not the local one that drives the hook.
    std::uint64_t accessCount() const override { return port_->accessCount(); }

private:
    // Reads and writes share one count starting at 1; the hook runs before the access is passed
    // on, so a hook that throws keeps that access from the cable, and the count passes the set
    // number only once.
    void access()
    {
        if (++accesses_ == hookedAccess_)
            hook_();
    }

    std::unique_ptr<vesk::PortBackend> port_;
    std::uint64_t hookedAccess_;
    std::function<void()> hook_;
    std::uint64_t accesses_ = 0;
};

} // namespace

void WorkspaceTest::SetUpTestSuite()
{
    vesk::Prompts::setScripted(true);
}

void WorkspaceTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // Start-up registers file types under these; keep them out of the user's home.
    static QTemporaryDir root;
    environment.set("VESKATRA_ROOT", root.path().toUtf8());
    environment.set("XDG_DATA_HOME", root.filePath("data").toUtf8());
    environment.set("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
    environment.set("VESKATRA_PORT", "sim");
    QFile::remove(vesk::stationSettingsPath()); // no recent files, no font choice
    frame = createStationWindows();
    // Stopped so nothing happens on its own between steps; tests call tick() instead.
    for (QTimer* timer : {frame->installationTimer, frame->listingPollTimer, frame->toolbarTimer})
        timer->stop();
    frame->show();
    frame->activateWindow();
    QApplication::processEvents();
    // Prompts shown during start-up are dropped, so each test sees only its own.
    vesk::Prompts::clearShown();
}

void WorkspaceTest::TearDown()
{
    // The windows go first, then settle frees what they queued for deletion before the next test
    // builds new ones.
    frame.reset();
    settle();
}

EditorWindow* WorkspaceTest::newEditor()
{
    frame->newAction->trigger();
    EditorWindow* editor = frame->editors().constLast();
    parkTimer(editor);
    focus(editor);
    return editor;
}

EditorWindow* WorkspaceTest::openEditor(const QString& path)
{
    const qsizetype before = frame->editors().size();
    vesk::Prompts::setNextFileName(path);
    frame->openAction->trigger();
    // An unchanged window count means the open did not produce a window.
    if (frame->editors().size() == before)
        return nullptr;
    EditorWindow* editor = frame->editors().constLast();
    parkTimer(editor);
    focus(editor);
    return editor;
}

// The tests run the ticks themselves; a focused window's timer still starts,
// but never comes due during a test.
void WorkspaceTest::parkTimer(EditorWindow* editor)
{
    editor->tickTimer->stop();
    // With an INT_MAX millisecond interval, a restart on focus never lets the timer fire within a
    // test.
    editor->tickTimer->setInterval(std::numeric_limits<int>::max());
}

void WorkspaceTest::tick()
{
    frame->toolbarTick();
    for (EditorWindow* editor : frame->editors())
        editor->tick();
}

void WorkspaceTest::finishChipWork()
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame->chipWorkRunning(); }, 20000)) << "the chip work did not end";
}

void WorkspaceTest::focus(EditorWindow* editor)
{
    frame->activateWindow();
    editor->textEdit->setFocus();
    QApplication::processEvents();
}

void WorkspaceTest::settle()
{
    // Deferred deletes are sent explicitly, since processEvents alone does not run them.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

QString WorkspaceTest::file(const QString& name) const
{
    return dir.filePath(name);
}

QString WorkspaceTest::file(const QString& name, const QByteArray& bytes) const
{
    QFile out(file(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return out.fileName();
}

QByteArray WorkspaceTest::contents(const QString& path)
{
    QFile in(path);
    // A missing file reads as a marker, so a comparison with expected bytes fails instead of
    // matching empty content.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

vesk::Hookup& WorkspaceTest::useChip(vesk::ChipModel model, const char* fault)
{
    vesk::ProgrammerOptions options;
    options.simulatedChip = model;
    // value() throws std::bad_optional_access on a fault spelling the parser does not accept.
    options.fault = vesk::parseSimFault(fault).value();
    options.chipFile = file(QStringLiteral("chip.bin")).toStdString();
    std::string error;
    auto programmer = vesk::openHookup(vesk::PortSelection{}, options, &error);
    EXPECT_TRUE(programmer) << error;
    vesk::Hookup& chip = *programmer;
    // The reference stays valid after the move, since the frame now owns the same object.
    frame->setProgrammer(std::move(programmer));
    return chip;
}

vesk::Hookup& WorkspaceTest::useFailingPort(std::uint64_t failingAccess)
{
    return useHookedPort(failingAccess, [] { throw vesk::PortError(PortFailureText); });
}

vesk::Hookup& WorkspaceTest::useHookedPort(std::uint64_t access, std::function<void()> hook)
{
    vesk::HookupParts parts;
    auto clock = std::make_unique<vesk::ModelClock>();
    parts.chip = std::make_unique<vesk::SimulatedChip>(vesk::ChipModel::AT89S52, *clock);
    EXPECT_TRUE(parts.chip->attachFile(file(QStringLiteral("chip.bin")).toStdString()));
    // The counting port sits between the parallel cable and the simulated cable, so every register
    // access the programmer makes passes the hook.
    parts.port = std::make_unique<HookedPort>(std::make_unique<vesk::SimulatedCable>(*parts.chip, *clock), access,
                                              std::move(hook));
    parts.programmer = std::make_unique<vesk::ParallelCable>(*parts.port, *clock);
    // Moved last: the chip and cable hold the clock by reference, and moving the unique_ptr leaves
    // the clock object in place.
    parts.clock = std::move(clock);
    auto hookup = std::make_unique<vesk::Hookup>(std::move(parts));
    vesk::Hookup& chip = *hookup;
    frame->setProgrammer(std::move(hookup));
    return chip;
}

std::uint8_t WorkspaceTest::controlRegister()
{
    // With a hooked port this read counts as an access too.
    return frame->programmer()->port()->read(vesk::ControlPort);
}
