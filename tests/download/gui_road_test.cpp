// The main road through the windows: type a program, save it, Compile through
// the real assembler, read the errors, fix them, Compile again and program the
// simulated chip from the build result dialog.
#include "dialogs/build_result_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/prompts.h"
#include "download/hex_records.h"
#include "link/prog51.h"
#include "programmers/programmer_entries.h"
#include "platform/paths.h"
#include "workspace/editor_window.h"
#include "workspace/frame_window.h"
#include "workspace/station_windows.h"
#include "../support/scoped_environment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QAction>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Waits on the event loop (the assembler is a real process) until the condition holds.
#define WAIT_FOR(condition) ASSERT_TRUE(QTest::qWaitFor([&] { return (condition); }, 20000)) << #condition

const QStringList WithThreeErrors = {
    "; three mistakes",  "        ORG 0",       "START:  MOV R1,R2", "        MOV A,#300",
    "\tSJMP NOWHERE",    "        SJMP START",  "        END",
};
// The same seven lines with each mistake corrected. They assemble to seven bytes starting at
// 0000H, and the tests expect F9 at address 0.
const QStringList Fixed = {
    "; no mistakes",     "        ORG 0",       "START:  MOV R1,A",  "        MOV A,#30",
    "\tSJMP NEXT",       "NEXT:   SJMP START",  "        END",
};

// Each test gets its own root directory as VESKATRA_ROOT, XDG data and config homes inside it, the
// simulated port, scripted prompts and a copy of the assembler. The station windows are created on
// top of that.
class ProgramRoad : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        environment.set("VESKATRA_ROOT", root.path().toUtf8());
        environment.set("XDG_DATA_HOME", root.filePath("data").toUtf8());
        environment.set("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
        environment.set("VESKATRA_PORT", "sim");
        // Scripted prompts do not wait for a user. clearShown empties what Prompts::shown returns,
        // so each test counts only its own prompts.
        Prompts::setScripted(true);
        Prompts::clearShown();
        ASSERT_TRUE(makePrivateDirectory(installDirectory()));
        // The compile runs the assembler from the install directory, so the build-tree binary is
        // copied there. AMissingAssemblerEndsTheBuildWithAStatusText deletes this copy.
        ASSERT_TRUE(fs::copy_file(fs::path(VESK_BIN_DIR) / "asem", installDirectory() / "asem"));

        frame = createStationWindows();
        frame->show();
        // Keyboard focus and mouse clicks only reach a window that is exposed, so the test waits
        // for that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    // The frame is destroyed while the environment and the temporary directory still exist.
    void TearDown() override { frame.reset(); }

    void useChip(SimFault fault = {})
    {
        ProgrammerOptions options;
        options.fault = fault;
        // The chip file sits in the test's root directory, so it goes away with it.
        options.chipFile = (fs::path(root.path().toStdString()) / "chip.bin");
        std::string error;
        auto programmer = openHookup(PortSelection{}, options, &error);
        ASSERT_TRUE(programmer) << error;
        frame->setProgrammer(std::move(programmer));
    }
    // Dereferences the frame's programmer, so it is valid only after useChip.
    SimulatedChip& chip() { return *frame->programmer()->chip(); }

    // Gives the editor the keyboard focus, as the user's click into it does.
    void focusEditor()
    {
        frame->activateWindow();
        editor->textEdit->setFocus();
        WAIT_FOR(editor->textEdit->hasFocus());
    }

    void type(const QStringList& lines)
    {
        focusEditor();
        // Selecting all and deleting empties the editor first. Each line then ends with Return, so
        // the text ends in an empty line.
        editor->textEdit->selectAll();
        QTest::keyClick(editor->textEdit, Qt::Key_Delete);
        for (const QString& line : lines) {
            QTest::keyClicks(editor->textEdit, line);
            QTest::keyClick(editor->textEdit, Qt::Key_Return);
        }
    }

    void save()
    {
        // A file name is queued for the scripted prompt only when the editor's file is not yet
        // sourcePath.
        if (editor->fileName != sourcePath())
            Prompts::setNextFileName(sourcePath());
        frame->saveAction->trigger();
        // The save is done once the frame names the source as its current file and the document is
        // no longer modified.
        WAIT_FOR(frame->currentFileName == sourcePath() && !editor->textEdit->document()->isModified());
    }

    void compile()
    {
        WAIT_FOR(frame->compileAction->isEnabled());
        frame->compileAction->trigger();
        // The dialog shows "Compile" while the assembler runs, so any other status text means the
        // build has ended.
        WAIT_FOR(buildResultDialog->isVisible() && buildResultDialog->statusLabel->text() != QLatin1String("Compile"));
    }

    // Types the fixed program, builds it and presses "Program ke MCU".
    void buildAndProgram()
    {
        editor = frame->createEditor();
        type(Fixed);
        save();
        compile();
        // The program button is only meaningful after a successful build.
        ASSERT_EQ(buildResultDialog->statusLabel->text(), QStringLiteral("Compail Berhasil"));
        QTest::mouseClick(buildResultDialog->programButton, Qt::LeftButton);
    }

    // Waits for the chip worker to end its work and the windows to show its end.
    void finishChipWork() { WAIT_FOR(!frame->chipWorkRunning()); }

    QString sourcePath() const { return root.filePath(sourceName); }

    std::vector<HexRecord> hexCopy() const
    {
        // The assembler writes its hex output to "HEX File" beside the source, named after the
        // source's base name.
        std::ifstream in(root.filePath("HEX File/road.HEX").toStdString(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto records = readHexRecords(text);
        // Unreadable or missing output gives an empty list, which the byte checks then see as zero
        // records.
        return records ? *records : std::vector<HexRecord>{};
    }

    QStringList steps() const
    {
        QStringList lines;
        for (int row = 0; row < progressDialog->stepList->count(); ++row)
            lines.append(progressDialog->stepList->item(row)->text());
        return lines;
    }

    QTemporaryDir root;
    test::ScopedEnvironment environment;
    // Tests change this name to save under another path. sourcePath follows it.
    QString sourceName = QStringLiteral("road.test.v51");
    std::unique_ptr<FrameWindow> frame;
    // The editor that type, save and focusEditor work on.
    EditorWindow* editor = nullptr;
};

TEST_F(ProgramRoad, ErrorsThenAFixedProgramOnTheChip)
{
    useChip();
    editor = frame->createEditor();
    type(WithThreeErrors);
    save();
    compile();
    EXPECT_EQ(buildResultDialog->statusLabel->text(), QStringLiteral("Di temukan 3 Kesalahan."));
    EXPECT_EQ(buildResultDialog->fileLabel->toolTip(), sourcePath()); // the label may elide it
    ASSERT_TRUE(buildResultDialog->showButton->isVisible());
    EXPECT_EQ(buildResultDialog->showButton->text(), QStringLiteral("OK"));

    // OK closes the dialog and opens the editor's error panel, which becomes visible once the
    // editor has the focus.
    QTest::mouseClick(buildResultDialog->showButton, Qt::LeftButton);
    EXPECT_FALSE(buildResultDialog->isVisible());
    focusEditor();
    WAIT_FOR(editor->errorPanel->isVisible());
    ASSERT_EQ(editor->errorList->count(), 3);
    EXPECT_EQ(editor->errorList->item(0)->text(), QStringLiteral("Nomor 3 : Operand Tidak dikenali."));
    EXPECT_EQ(editor->errorList->item(1)->text(),
              QStringLiteral("Nomor 4 : Nilai data melebihi batas ( Maksimum FF atau 255 desimal )"));
    EXPECT_EQ(editor->errorList->item(2)->text(), QStringLiteral("Nomor 5 : Label tidak ditemukan pada Program."));

    QListWidgetItem* third = editor->errorList->item(2);
    QTest::mouseClick(editor->errorList->viewport(), Qt::LeftButton, {},
                      editor->errorList->visualItemRect(third).center());
    const QTextCursor selection = editor->textEdit->textCursor();
    EXPECT_EQ(editor->textEdit->document()->findBlock(selection.selectionStart()).blockNumber(), 4);
    EXPECT_TRUE(selection.selectedText().startsWith(QStringLiteral("SJMP NOWHERE")));
    EXPECT_TRUE(editor->textEdit->hasFocus());

    type(Fixed);
    save();
    compile();
    EXPECT_EQ(buildResultDialog->statusLabel->text(), QStringLiteral("Compail Berhasil"));
    EXPECT_TRUE(buildResultDialog->programButton->isVisible());
    EXPECT_TRUE(buildResultDialog->doneButton->isVisible());

    QTest::mouseClick(buildResultDialog->programButton, Qt::LeftButton);
    // Pressing the program button closes the build result dialog and opens the progress dialog.
    WAIT_FOR(!buildResultDialog->isVisible() && progressDialog->isVisible());
    finishChipWork();
    EXPECT_EQ(progressDialog->captionLabel->text(), QStringLiteral("Proses Pengisian Selesai !"));
    EXPECT_EQ(steps(), (QStringList{"Menghapus Data pada MCU", "Mengisi Program dan Ferivikasi",
                                    "Proses Pengisian Berhasil"}));
    EXPECT_EQ(progressDialog->actionButton->text(), QStringLiteral("Selesai"));

    const auto records = hexCopy();
    int bytes = 0;
    for (const auto& record : records) {
        for (std::size_t i = 0; i < record.bytes.size(); ++i, ++bytes)
            EXPECT_EQ(chip().memory()[record.address + i], record.bytes[i]);
    }
    // The fixed program is seven bytes from 0000H. The byte after them still reads FF, as left by
    // the erase.
    EXPECT_EQ(bytes, 7);
    EXPECT_EQ(chip().memory()[bytes], 0xFF);

    // Selesai dismisses the progress dialog, and its button reads BATAL again.
    QTest::mouseClick(progressDialog->actionButton, Qt::LeftButton);
    finishChipWork();
    EXPECT_FALSE(progressDialog->isVisible());
    EXPECT_EQ(progressDialog->actionButton->text(), QStringLiteral("BATAL"));
}

TEST_F(ProgramRoad, AStuckByteFailsAtItsRow)
{
    // The stuck byte at 0002H is row 2. It reads back FF, and row 3 is never verified.
    useChip(SimFault{SimFault::Kind::StuckByte, 0x0002});
    buildAndProgram();
    finishChipWork();
    EXPECT_EQ(progressDialog->captionLabel->text(), QStringLiteral("Proses Pengisian Gagal !."));
    EXPECT_EQ(progressDialog->captionLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(progressDialog->addressLabel->text(), QStringLiteral(" Address : 0002"));
    EXPECT_EQ(progressDialog->readLabel->text(), QStringLiteral(" Read      : FF"));
    EXPECT_EQ(steps().last(), QStringLiteral("Proses Pengisian Gagal"));
    EXPECT_EQ(frame->imageTable.row(2).readBack, "FF");
    EXPECT_TRUE(frame->imageTable.row(3).readBack.empty());
}

TEST_F(ProgramRoad, CancelBeforeTheFirstTickLeavesTheChipErased)
{
    useChip();
    for (int address = 0; address < 16; ++address)
        chip().setMemory(address, 0x00);
    buildAndProgram();
    // The worker must still be busy here, so the click lands before any row.
    ASSERT_TRUE(frame->chipWorkRunning());
    // Pressed at once: the worker is still loading, starting or handing over.
    progressDialog->actionButton->click();
    finishChipWork();

    EXPECT_TRUE(frame->imageTable.row(0).readBack.empty()) << "no row was written";
    EXPECT_FALSE(progressDialog->isVisible());
    EXPECT_EQ(progressDialog->captionLabel->text(), QStringLiteral("Proses Pengisian di batalkan !."));
    EXPECT_EQ(steps().last(), QStringLiteral("Proses Pengisian di batalkan"));
    for (int address = 0; address < 16; ++address)
        EXPECT_EQ(chip().memory()[address], 0xFF) << address;
}

TEST_F(ProgramRoad, ChipServicesAreRefusedWhileADownloadRuns)
{
    useChip();
    buildAndProgram();
    ASSERT_TRUE(frame->chipWorkRunning());
    Prompts::clearShown();
    // The erase request is refused while the download runs, and the refusal is a single prompt.
    frame->eraseRomAction->trigger();
    EXPECT_EQ(Prompts::shown().size(), 1) << "the refusal";
    finishChipWork();
    EXPECT_EQ(progressDialog->captionLabel->text(), QStringLiteral("Proses Pengisian Selesai !"));
    // F9 is the first byte of the fixed program, so the download completed as if no erase had been
    // asked for.
    EXPECT_EQ(chip().memory()[0], 0xF9) << "the download went on undisturbed";
}

TEST_F(ProgramRoad, TheBuildKeepsToItsSourceWhenAnotherWindowTakesTheFocus)
{
    useChip();
    ASSERT_TRUE(QDir(root.path()).mkdir("other"));
    editor = frame->createEditor();
    sourceName = QStringLiteral("other/second.v51");
    type(WithThreeErrors);
    save();
    EditorWindow* second = editor;

    editor = frame->createEditor();
    sourceName = QStringLiteral("first.v51");
    type(Fixed);
    save();
    WAIT_FOR(frame->compileAction->isEnabled());
    frame->compileAction->trigger();
    // The listing is read only after the user has clicked into the other window.
    frame->listingPollTimer->stop();
    editor = second;
    focusEditor();
    WAIT_FOR(frame->currentFileName == root.filePath("other/second.v51"));
    frame->listingPollTimer->start();
    WAIT_FOR(buildResultDialog->isVisible() && buildResultDialog->statusLabel->text() != QLatin1String("Compile"));

    EXPECT_EQ(buildResultDialog->statusLabel->text(), QStringLiteral("Compail Berhasil"));
    // The build result names the file that was compiled, not the one that had the focus when the
    // listing was read.
    EXPECT_EQ(buildResultDialog->fileLabel->toolTip(), root.filePath("first.v51")); // the label may elide it
    EXPECT_TRUE(QFile::exists(root.filePath("HEX File/first.HEX")));
    EXPECT_TRUE(QFile::exists(root.filePath("Listing File/first.LST")));
    // Nothing is written beside the second source, so the build's output directories follow
    // first.v51 alone.
    EXPECT_FALSE(QDir(root.filePath("other/HEX File")).exists());
}

// The assembler reads a copy in the install directory, yet the $INCLUDE files it
// finds are those beside the source; an error inside one is listed at the
// $INCLUDE line, the line of the source the user can go to.
TEST_F(ProgramRoad, IncludeFilesBesideTheSourceTakePartInTheBuild)
{
    // Writes a file under the root with the given bytes, truncating any earlier content.
    const auto write = [this](const QString& name, const QByteArray& text) {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    };
    write("board.inc", "LED     BIT P1.7\r\n");
    write(sourceName, "; the board's pins\r\n$INCLUDE (board.inc)\r\n        ORG 0\r\n        SETB LED\r\n"
                      "        END\r\n");
    // The source is opened from disk, so its editor is the last one the frame lists.
    frame->openPath(sourcePath());
    editor = frame->editors().constLast();
    focusEditor();
    compile();
    ASSERT_EQ(buildResultDialog->statusLabel->text(), QStringLiteral("Compail Berhasil"));
    const auto records = hexCopy();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].address, 0);
    // The bit that board.inc defines reaches the build through SETB LED, which assembles to these
    // two bytes at 0000H.
    EXPECT_EQ(records[0].bytes, (std::vector<std::uint8_t>{0xD2, 0x97}));
    QTest::mouseClick(buildResultDialog->doneButton, Qt::LeftButton);

    // The include now holds an out-of-range value on its second line, and the source itself is
    // unchanged.
    write("board.inc", "LED     BIT P1.7\r\n        MOV A,#300\r\n");
    compile();
    EXPECT_EQ(buildResultDialog->statusLabel->text(), QStringLiteral("Di temukan 1 Kesalahan."));
    QTest::mouseClick(buildResultDialog->showButton, Qt::LeftButton);
    focusEditor();
    WAIT_FOR(editor->errorPanel->isVisible());
    ASSERT_EQ(editor->errorList->count(), 1);
    EXPECT_EQ(editor->errorList->item(0)->text(),
              QStringLiteral("Nomor 2 : Nilai data melebihi batas ( Maksimum FF atau 255 desimal )"));
}

TEST_F(ProgramRoad, AMissingAssemblerEndsTheBuildWithAStatusText)
{
    useChip();
    editor = frame->createEditor();
    type(Fixed);
    save();
    // Deleting the copied assembler makes the compile's process fail to start.
    ASSERT_TRUE(fs::remove(installDirectory() / "asem"));
    compile();
    EXPECT_EQ(buildResultDialog->statusLabel->text(), QStringLiteral("Assembler tidak dapat dijalankan."));
    EXPECT_TRUE(buildResultDialog->doneButton->isVisible()) << "Selesai dismisses it";
    // A failed start stops the listing poll and enables Compile again, so the user can retry.
    EXPECT_FALSE(frame->listingPollTimer->isActive());
    EXPECT_TRUE(frame->compileAction->isEnabled());
}

} // namespace
} // namespace vesk
