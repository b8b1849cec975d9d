#include "workspace_fixture.h"

#include "workspace/station_settings.h"
#include "workspace/station_windows.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

#include <limits>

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
    for (QTimer* timer : {frame->installationTimer, frame->listingPollTimer, frame->downloadTimer, frame->toolbarTimer})
        timer->stop();
    frame->show();
    frame->activateWindow();
    QApplication::processEvents();
    vesk::Prompts::clearShown();
}

void WorkspaceTest::TearDown()
{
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
    editor->tickTimer->setInterval(std::numeric_limits<int>::max());
}

void WorkspaceTest::tick()
{
    frame->toolbarTick();
    for (EditorWindow* editor : frame->editors())
        editor->tick();
}

void WorkspaceTest::focus(EditorWindow* editor)
{
    frame->activateWindow();
    editor->textEdit->setFocus();
    QApplication::processEvents();
}

void WorkspaceTest::settle()
{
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
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

vesk::Hookup& WorkspaceTest::useChip(vesk::ChipModel model, const char* fault)
{
    vesk::ProgrammerOptions options;
    options.simulatedChip = model;
    options.fault = vesk::parseSimFault(fault).value();
    options.chipFile = file(QStringLiteral("chip.bin")).toStdString();
    std::string error;
    auto programmer = vesk::openHookup(vesk::PortSelection{}, options, &error);
    EXPECT_TRUE(programmer) << error;
    vesk::Hookup& chip = *programmer;
    frame->setProgrammer(std::move(programmer));
    return chip;
}

std::uint8_t WorkspaceTest::controlRegister()
{
    return frame->programmer()->port()->read(vesk::ControlPort);
}
