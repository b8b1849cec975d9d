/*
 * Tests how editor windows open, save, rename and close source files through the workspace
 * fixture, whose prompts are scripted: queued file names and answers take the place of dialogs,
 * and shown() records each message. Loading accepts any line end, and saving writes CR LF while
 * keeping bytes that are not valid UTF-8. Unreadable or unwritable paths show one message and keep
 * the window's name and text. Close asks only when the text is modified, and key combinations
 * reach only the focused window.
 */
#include "workspace_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using EditorFiles = WorkspaceTest;
using vesk::Prompts::Answer;

// The caption as shown: "[*]" becomes "*" while the text has unsaved changes.
QString caption(const EditorWindow* editor)
{
    // With no unsaved changes the placeholder is dropped, so an unmodified window's caption is
    // just the name.
    return editor->windowTitle().replace(QStringLiteral("[*]"), editor->isWindowModified() ? QStringLiteral("*") : QString());
}

bool modified(const EditorWindow* editor)
{
    // Reads the document's own modified flag, not the window's.
    return editor->textEdit->document()->isModified();
}

} // namespace

TEST_F(EditorFiles, NewWindowSavesUnderTheUntitledNameWithTheDefaultExtension)
{
    EditorWindow* editor = newEditor();
    // An untitled window already carries a default file name before any save.
    EXPECT_EQ(caption(editor), "VeskAtra");
    EXPECT_EQ(editor->fileName, "Veskatra");
    QTest::keyClicks(editor->textEdit, "MOV A,#1");
    QTest::keyClick(editor->textEdit, Qt::Key_Return);
    QTest::keyClicks(editor->textEdit, "END");
    EXPECT_TRUE(modified(editor));

    // The queued name has no extension, so the save adds .V51.
    vesk::Prompts::setNextFileName(file("Veskatra"));
    editor->saveAction->trigger();
    EXPECT_EQ(editor->fileName, file("Veskatra.V51"));
    EXPECT_EQ(caption(editor), "Veskatra.V51");
    // The one Enter became CR LF; no break follows END, so none is written after it.
    EXPECT_EQ(contents(file("Veskatra.V51")), "MOV A,#1\r\nEND");
    EXPECT_FALSE(modified(editor));
    EXPECT_FALSE(frame->saveAction->isEnabled());

    // From now on Save writes without asking and replaces the file.
    QTest::keyClick(editor->textEdit, Qt::Key_Return);
    editor->saveAction->trigger();
    // The break typed after END is now saved as well.
    EXPECT_EQ(contents(file("Veskatra.V51")), "MOV A,#1\r\nEND\r\n");
}

TEST_F(EditorFiles, OpenLoadsAnyLineEndsAndSaveWritesCrLf)
{
    // The file mixes LF, CR LF and a lone CR, and ends with a break.
    const QString path = file("blink.asm", "ORG 0\nLOOP: CPL P1.0\r\n\tSJMP LOOP\rEND\n");
    EditorWindow* editor = openEditor(path);
    ASSERT_TRUE(editor);
    EXPECT_EQ(caption(editor), "blink.asm");
    EXPECT_EQ(editor->fileName, path);
    EXPECT_EQ(frame->currentFileName, path);
    // Four breaks make five blocks, the last one empty.
    EXPECT_EQ(editor->textEdit->document()->blockCount(), 5);
    EXPECT_EQ(editor->textEdit->textCursor().position(), 0);
    EXPECT_FALSE(modified(editor));

    editor->textEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->textEdit, "; akhir");
    editor->saveAction->trigger();
    // Every break, whatever its kind, is written as CR LF; the typed text goes into the empty last
    // block and gets no break.
    EXPECT_EQ(contents(path), "ORG 0\r\nLOOP: CPL P1.0\r\n\tSJMP LOOP\r\nEND\r\n; akhir");
}

TEST_F(EditorFiles, SaveAsRenamesTheWindowAndCancelChangesNothing)
{
    EditorWindow* editor = openEditor(file("a.V51", "NOP\r\n"));
    QTest::keyClicks(editor->textEdit, "; x");

    editor->saveAsAction->trigger(); // no file name queued: the user cancels
    EXPECT_EQ(editor->fileName, file("a.V51"));
    EXPECT_TRUE(modified(editor));

    vesk::Prompts::setNextFileName(file("b.Asm"));
    editor->saveAsAction->trigger();
    EXPECT_EQ(editor->fileName, file("b.Asm"));
    EXPECT_EQ(caption(editor), "b.Asm");
    // The typed text went in at the start of the old contents; the old file is left as it was.
    EXPECT_EQ(contents(file("b.Asm")), "; xNOP\r\n");
    EXPECT_EQ(contents(file("a.V51")), "NOP\r\n");
}

// The close question's answers, and Yes whose save does not complete.
TEST_F(EditorFiles, CloseQuestionAnswers)
{
    struct Case {
        const char* name;
        bool hasFile;
        Answer answer;
        bool staysOpen;
        QByteArray fileAfter;
    };
    // Cancel keeps the window and the file; No closes without saving; Yes saves, then closes. For
    // an untitled window Yes opens Save As, and with no name queued that is cancelled, so the
    // window stays open.
    const Case cases[] = {
        {"Cancel", true, Answer::Cancel, true, "NOP\r\n"},
        {"No", true, Answer::No, false, "NOP\r\n"},
        {"Yes", true, Answer::Yes, false, "INC A\r\nNOP\r\n"},
        {"Yes, Save As cancelled", false, Answer::Yes, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes close.V51 again with the same starting bytes.
        const QString path = file("close.V51", "NOP\r\n");
        EditorWindow* editor = c.hasFile ? openEditor(path) : newEditor();
        QTest::keyClicks(editor->textEdit, "INC A");
        QTest::keyClick(editor->textEdit, Qt::Key_Return);
        vesk::Prompts::clearShown();
        vesk::Prompts::setNextAnswer(c.answer);
        editor->closeAction->trigger();
        settle();
        // The question names the file's path, or the default name for an untitled window.
        EXPECT_EQ(vesk::Prompts::shown().value(0),
                  QStringLiteral("Simpan file Anda ke %1 ?").arg(c.hasFile ? path : QStringLiteral("Veskatra")));
        EXPECT_EQ(frame->editors().contains(editor), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_TRUE(modified(editor));
            // The typed line comes first; inside the document the break is a plain newline.
            EXPECT_TRUE(editor->textEdit->toPlainText().startsWith("INC A\n"));
        }
        if (c.hasFile) {
            EXPECT_EQ(contents(path), c.fileAfter);
        }
        // Clearing the modified flag lets each remaining window close without a question, so the
        // next case starts with no window open.
        for (EditorWindow* open : frame->editors())
            open->textEdit->document()->setModified(false);
        for (EditorWindow* open : frame->editors())
            open->closeAction->trigger();
        settle();
    }
}

TEST_F(EditorFiles, UnmodifiedWindowClosesWithoutAQuestion)
{
    EditorWindow* editor = openEditor(file("quiet.V51", "NOP\r\n"));
    editor->closeAction->trigger();
    settle();
    EXPECT_TRUE(frame->editors().isEmpty());
    EXPECT_TRUE(vesk::Prompts::shown().isEmpty());
}

TEST_F(EditorFiles, WindowOpenedFromAnotherOutlivesIt)
{
    EditorWindow* a = newEditor();
    vesk::Prompts::setNextFileName(file("b.V51", "NOP\r\n"));
    // Open, answered with a queued name, makes a new window instead of loading into a, and the new
    // window is the last one in the frame's list.
    a->openAction->trigger();
    EditorWindow* b = frame->editors().constLast();
    ASSERT_NE(a, b);
    a->closeAction->trigger();
    settle();
    EXPECT_EQ(frame->editors(), QList<EditorWindow*>({b}));
    // The file's CR LF reads as one break, which leaves an empty last line.
    EXPECT_EQ(b->textEdit->toPlainText(), "NOP\n");
}

TEST_F(EditorFiles, UnreadableFileLeavesAnEmptyWindowCarryingItsName)
{
    // Four paths, each made unreadable in a different way below.
    QList<QString> unreadable = {file("folder.V51"), file("fifo.V51"), file("zero.V51"), file("huge.V51")};
    QDir(dir.path()).mkdir("folder.V51");
    // Neither read nor waited on: a FIFO without writer, an endless device, a file over 64 MB.
    ASSERT_EQ(::mkfifo(QFile::encodeName(unreadable[1]).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", unreadable[2]));
    // truncate extends the file with zero bytes to (64 << 20) + 1 = 67,108,865 bytes, one byte
    // over 64 MB.
    ASSERT_EQ(::truncate(QFile::encodeName(file("huge.V51", "NOP\r\n")).constData(), (qint64(64) << 20) + 1), 0);
    if (geteuid() != 0) { // permissions do not bind the superuser
        unreadable << file("secret.V51", "NOP\r\n");
        // Write-only permission takes away the owner's right to read.
        QFile::setPermissions(unreadable.last(), QFileDevice::WriteOwner);
    }
    for (const QString& path : unreadable) {
        SCOPED_TRACE(path.toStdString());
        vesk::Prompts::clearShown();
        EditorWindow* editor = openEditor(path);
        ASSERT_TRUE(editor);
        // Each failure shows exactly one message that names the path, yet the window still opens,
        // empty, with the path as its file name and caption.
        ASSERT_EQ(vesk::Prompts::shown().size(), 1);
        EXPECT_TRUE(vesk::Prompts::shown().constFirst().contains(path));
        EXPECT_TRUE(editor->textEdit->toPlainText().isEmpty());
        EXPECT_EQ(editor->fileName, path);
        EXPECT_EQ(caption(editor), QFileInfo(path).fileName());
        EXPECT_EQ(frame->currentFileName, path);
    }
}

TEST_F(EditorFiles, FailedSaveShowsTheReasonAndKeepsTheText)
{
    QList<QString> unwritable = {file("folder.V51")};
    QDir(dir.path()).mkdir("folder.V51");
    if (geteuid() != 0) {
        unwritable << file("readonly.V51", "NOP\r\n");
        // Read-only permission blocks writing; like the unreadable case, it is added only for a
        // user other than the superuser.
        QFile::setPermissions(unwritable.last(), QFileDevice::ReadOwner);
    }
    for (const QString& path : unwritable) {
        SCOPED_TRACE(path.toStdString());
        EditorWindow* editor = newEditor();
        QTest::keyClicks(editor->textEdit, "SJMP $");
        vesk::Prompts::clearShown();
        vesk::Prompts::setNextFileName(path);
        editor->saveAction->trigger();
        ASSERT_EQ(vesk::Prompts::shown().size(), 1);
        EXPECT_TRUE(vesk::Prompts::shown().constFirst().contains(path));
        // The text and its modified flag survive the failed write.
        EXPECT_EQ(editor->textEdit->toPlainText(), "SJMP $");
        EXPECT_TRUE(modified(editor));
        tick();
        // After the tick Save stays enabled and Compile off, since nothing was saved.
        EXPECT_TRUE(frame->saveAction->isEnabled());
        EXPECT_FALSE(frame->compileAction->isEnabled());
    }
}

TEST_F(EditorFiles, NonUtf8FileKeepsItsOtherBytes)
{
    // Bytes that do not form valid UTF-8 fill the first and last lines around a plain middle line,
    // and only the middle line is edited.
    const QByteArray original("; caf\xE9 \x80 \xA0|\x81\x9D\r\nMOV A,#1\r\n; \xFF\xFE end\r\n");
    const QString path = file("latin.V51", original);
    EditorWindow* editor = openEditor(path);
    QTextCursor second(editor->textEdit->document()->findBlockByNumber(1));
    second.movePosition(QTextCursor::EndOfBlock);
    second.deletePreviousChar();
    second.insertText("2");
    editor->saveAction->trigger();
    QByteArray expected = original;
    expected.replace("#1", "#2");
    // Every other byte is written back exactly as it was read.
    EXPECT_EQ(contents(path), expected);
}

TEST_F(EditorFiles, FiftyThousandLinesOpenScrollAndTick)
{
    QByteArray big;
    for (int line = 1; line <= 50000; ++line)
        big += "L" + QByteArray::number(line) + ": MOV A,#" + QByteArray::number(line % 256) + "\r\n";
    EditorWindow* editor = openEditor(file("big.V51", big));
    ASSERT_EQ(editor->textEdit->document()->blockCount(), 50001);
    editor->textEdit->verticalScrollBar()->setValue(editor->textEdit->verticalScrollBar()->maximum());
    editor->textEdit->moveCursor(QTextCursor::End);
    editor->textEdit->moveCursor(QTextCursor::Up);
    QApplication::processEvents();
    tick();
    EXPECT_EQ(frame->statusPanels[0]->text(), "Nomor 50000 : 1");
    // The file is saved and unmodified, so Compile is enabled.
    EXPECT_TRUE(frame->compileAction->isEnabled());

    frame->errorList = QStringList{"Nomor 50000 : x"};
    frame->mailbox.write(vesk::CommandWord::Transfer);
    tick();
    const qsizetype start = big.indexOf("L50000:");
    editor->errorList->setCurrentRow(0);
    editor->errorEntryClicked();
    EXPECT_EQ(editor->textEdit->textCursor().selectedText(), QString::fromLatin1(big.mid(start, big.size() - start - 2)));
    editor->saveAction->trigger();
    // Saving the unchanged text writes the same bytes back.
    EXPECT_EQ(contents(file("big.V51")), big);
}

TEST_F(EditorFiles, CancelledOpenCreatesNoWindow)
{
    // An empty name, as from a cancelled dialog, gives no window.
    EXPECT_EQ(openEditor(QString()), nullptr);
    EXPECT_TRUE(frame->editors().isEmpty());
}

// Key combinations act on the window whose text has the focus, and only there.
TEST_F(EditorFiles, KeyCombinationsReachTheFocusedWindowOnly)
{
    EditorWindow* a = openEditor(file("a.V51", "NOP\r\n"));
    EditorWindow* b = openEditor(file("b.V51", "NOP\r\n"));
    QTest::keyClicks(a->textEdit, "A");
    QTest::keyClicks(b->textEdit, "B");
    focus(b);
    // Ctrl+S in b saves only b; a keeps its change unsaved.
    QTest::keyClick(b->textEdit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(contents(file("b.V51")), "BNOP\r\n");
    EXPECT_EQ(contents(file("a.V51")), "NOP\r\n");
    EXPECT_TRUE(modified(a));

    vesk::Prompts::setNextFileName(file("c.V51"));
    // Ctrl+Alt+S is Save As, and the queued name renames b.
    QTest::keyClick(b->textEdit, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(b->fileName, file("c.V51"));
    QTest::keyClick(b->textEdit, Qt::Key_N, Qt::ControlModifier);
    // Ctrl+N in the focused window opens a third window.
    EXPECT_EQ(frame->editors().size(), 3);
}
