#include "workspace_fixture.h"

#include "dialogs/Unit1.h"
#include "dialogs/Unit10.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

#include <limits>

void WorkspaceTest::SetUpTestSuite()
{
    static QTemporaryDir root;
    qputenv("VESKATRA_ROOT", root.path().toUtf8());
    // Start-up registers file types under these; keep them out of the user's home.
    qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
    qputenv("VESKATRA_PORT", "sim");
    vesk::Prompts::setScripted(true);
    if (!Form1) {
        new TForm1;
        new TForm2;
        new TForm3;
        new TForm4;
        new TForm5;
        new TForm6;
        new TForm10;
    }
}

void WorkspaceTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    for (QWidget* dialog : std::initializer_list<QWidget*>{Form1, Form2, Form3, Form4, Form5, Form6, Form10})
        dialog->hide();
    frame = std::make_unique<TFrameForm>();
    frame->connectDialogs();
    for (QTimer* timer : {frame->Timer1, frame->Timer2, frame->Timer3, frame->Timer4})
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

TEditForm* WorkspaceTest::newEditor()
{
    frame->ToolButton3->trigger();
    TEditForm* editor = frame->editors().constLast();
    parkTimer(editor);
    focus(editor);
    return editor;
}

TEditForm* WorkspaceTest::openEditor(const QString& path)
{
    const qsizetype before = frame->editors().size();
    vesk::Prompts::setNextFileName(path);
    frame->ToolButton4->trigger();
    if (frame->editors().size() == before)
        return nullptr;
    TEditForm* editor = frame->editors().constLast();
    parkTimer(editor);
    focus(editor);
    return editor;
}

// The tests run the ticks themselves; a focused window's timer still starts,
// but never comes due during a test.
void WorkspaceTest::parkTimer(TEditForm* editor)
{
    editor->Timer1->stop();
    editor->Timer1->setInterval(std::numeric_limits<int>::max());
}

void WorkspaceTest::tick()
{
    frame->Timer4Timer();
    for (TEditForm* editor : frame->editors())
        editor->Timer1Timer();
}

void WorkspaceTest::focus(TEditForm* editor)
{
    frame->activateWindow();
    editor->Editor->setFocus();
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

vesk::Programmer& WorkspaceTest::useChip(vesk::ChipModel model, const char* fault)
{
    vesk::ProgrammerOptions options;
    options.simulatedChip = model;
    options.fault = vesk::parseSimFault(fault).value();
    options.chipFile = file(QStringLiteral("chip.bin")).toStdString();
    std::string error;
    auto programmer = vesk::Programmer::open(vesk::PortSelection{}, options, &error);
    EXPECT_TRUE(programmer) << error;
    vesk::Programmer& chip = *programmer;
    frame->setProgrammer(std::move(programmer));
    return chip;
}

std::uint8_t WorkspaceTest::controlRegister()
{
    return frame->programmer()->port().read(vesk::ControlPort);
}
