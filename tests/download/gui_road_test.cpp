// The main road through the windows: type a program, save it, Compile through
// the real assembler, read the errors, fix them, Compile again and program the
// simulated chip from the build result dialog.
#include "dialogs/Unit1.h"
#include "dialogs/Unit10.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit9.h"
#include "dialogs/prompts.h"
#include "download/hex_records.h"
#include "link/programmer.h"
#include "platform/paths.h"
#include "workspace/MDIEdit.h"
#include "workspace/MDIFrame.h"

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
const QStringList Fixed = {
    "; no mistakes",     "        ORG 0",       "START:  MOV R1,A",  "        MOV A,#30",
    "\tSJMP NEXT",       "NEXT:   SJMP START",  "        END",
};

class ProgramRoad : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        qputenv("VESKATRA_ROOT", root.path().toUtf8());
        qputenv("VESKATRA_PORT", "sim");
        Prompts::setScripted(true);
        Prompts::clearShown();
        ASSERT_TRUE(makePrivateDirectory(installDirectory()));
        ASSERT_TRUE(fs::copy_file(fs::path(VESK_BIN_DIR) / "asem", installDirectory() / "asem"));

        frame = new TFrameForm;
        new TForm1(frame);
        new TForm2(frame);
        new TForm3(frame);
        new TForm4(frame);
        new TForm5(frame);
        new TForm6(frame);
        new TForm7(frame);
        new TForm9(frame);
        new TForm10(frame);
        frame->connectDialogs();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }

    void TearDown() override { delete frame; }

    void useChip(SimFault fault = {})
    {
        ProgrammerOptions options;
        options.fault = fault;
        options.chipFile = (fs::path(root.path().toStdString()) / "chip.bin");
        std::string error;
        auto programmer = Programmer::open(PortSelection{}, options, &error);
        ASSERT_TRUE(programmer) << error;
        frame->setProgrammer(std::move(programmer));
    }
    SimulatedChip& chip() { return *frame->programmer()->chip(); }

    // Gives the editor the keyboard focus, as the user's click into it does.
    void focusEditor()
    {
        frame->activateWindow();
        editor->Editor->setFocus();
        WAIT_FOR(editor->Editor->hasFocus());
    }

    void type(const QStringList& lines)
    {
        focusEditor();
        editor->Editor->selectAll();
        QTest::keyClick(editor->Editor, Qt::Key_Delete);
        for (const QString& line : lines) {
            QTest::keyClicks(editor->Editor, line);
            QTest::keyClick(editor->Editor, Qt::Key_Return);
        }
    }

    void save()
    {
        if (editor->FileName != sourcePath())
            Prompts::setNextFileName(sourcePath());
        frame->Savebutton->trigger();
        WAIT_FOR(frame->CurrentFileName == sourcePath() && !editor->Editor->document()->isModified());
    }

    void compile()
    {
        WAIT_FOR(frame->Compilebutton->isEnabled());
        frame->Compilebutton->trigger();
        WAIT_FOR(Form1->isVisible() && Form1->SXSkinLabel1->text() != QLatin1String("Compile"));
    }

    // Types the fixed program, builds it and presses "Program ke MCU".
    void buildAndProgram()
    {
        editor = frame->createEditor();
        type(Fixed);
        save();
        compile();
        ASSERT_EQ(Form1->SXSkinLabel1->text(), QStringLiteral("Compail Berhasil"));
        QTest::mouseClick(Form1->SXSkinButton1, Qt::LeftButton);
    }

    QString sourcePath() const { return root.filePath(sourceName); }

    std::vector<HexRecord> hexCopy() const
    {
        std::ifstream in(root.filePath("HEX File/road.HEX").toStdString(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto records = readHexRecords(text);
        return records ? *records : std::vector<HexRecord>{};
    }

    QStringList steps() const
    {
        QStringList lines;
        for (int row = 0; row < Form2->ListBox1->count(); ++row)
            lines.append(Form2->ListBox1->item(row)->text());
        return lines;
    }

    QTemporaryDir root;
    QString sourceName = QStringLiteral("road.test.v51");
    TFrameForm* frame = nullptr;
    TEditForm* editor = nullptr;
};

TEST_F(ProgramRoad, ErrorsThenAFixedProgramOnTheChip)
{
    useChip();
    editor = frame->createEditor();
    type(WithThreeErrors);
    save();
    compile();
    EXPECT_EQ(Form1->SXSkinLabel1->text(), QStringLiteral("Di temukan 3 Kesalahan."));
    EXPECT_EQ(Form1->SXSkinLabel2->text(), sourcePath());
    ASSERT_TRUE(Form1->SXSkinButton3->isVisible());
    EXPECT_EQ(Form1->SXSkinButton3->text(), QStringLiteral("OK"));

    QTest::mouseClick(Form1->SXSkinButton3, Qt::LeftButton);
    EXPECT_FALSE(Form1->isVisible());
    focusEditor();
    WAIT_FOR(editor->Panel1->isVisible());
    ASSERT_EQ(editor->ListBox1->count(), 3);
    EXPECT_EQ(editor->ListBox1->item(0)->text(), QStringLiteral("Nomor 3 : Operand Tidak dikenali."));
    EXPECT_EQ(editor->ListBox1->item(1)->text(),
              QStringLiteral("Nomor 4 : Nilai data melebihi batas ( Maksimum FF atau 255 desimal )"));
    EXPECT_EQ(editor->ListBox1->item(2)->text(), QStringLiteral("Nomor 5 : Label tidak ditemukan pada Program."));

    QListWidgetItem* third = editor->ListBox1->item(2);
    QTest::mouseClick(editor->ListBox1->viewport(), Qt::LeftButton, {},
                      editor->ListBox1->visualItemRect(third).center());
    const QTextCursor selection = editor->Editor->textCursor();
    EXPECT_EQ(editor->Editor->document()->findBlock(selection.selectionStart()).blockNumber(), 4);
    EXPECT_TRUE(selection.selectedText().startsWith(QStringLiteral("SJMP NOWHERE")));
    EXPECT_TRUE(editor->Editor->hasFocus());

    type(Fixed);
    save();
    compile();
    EXPECT_EQ(Form1->SXSkinLabel1->text(), QStringLiteral("Compail Berhasil"));
    EXPECT_TRUE(Form1->SXSkinButton1->isVisible());
    EXPECT_TRUE(Form1->SXSkinButton2->isVisible());

    QTest::mouseClick(Form1->SXSkinButton1, Qt::LeftButton);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(Form2->isVisible());
    WAIT_FOR(Form2->SXSkinLabel1->text() == QLatin1String("Proses Pengisian Selesai !"));
    EXPECT_EQ(steps(), (QStringList{"Menghapus Data pada MCU", "Mengisi Program dan Ferivikasi",
                                    "Proses Pengisian Berhasil"}));
    EXPECT_EQ(Form2->SXSkinButton1->text(), QStringLiteral("Selesai"));

    const auto records = hexCopy();
    int bytes = 0;
    for (const auto& record : records) {
        for (std::size_t i = 0; i < record.bytes.size(); ++i, ++bytes)
            EXPECT_EQ(hexByte(chip().memory()[record.address + i]), record.bytes[i]);
    }
    EXPECT_EQ(bytes, 7);
    EXPECT_EQ(chip().memory()[bytes], 0xFF);

    QTest::mouseClick(Form2->SXSkinButton1, Qt::LeftButton);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->SXSkinButton1->text(), QStringLiteral("BATAL"));
}

TEST_F(ProgramRoad, AStuckByteFailsAtItsRow)
{
    useChip(SimFault{SimFault::Kind::StuckByte, 0x0002});
    buildAndProgram();
    WAIT_FOR(Form2->SXSkinLabel1->text() == QLatin1String("Proses Pengisian Gagal !."));
    EXPECT_EQ(Form2->SXSkinLabel1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Form2->Address->text(), QStringLiteral(" Address : 0002"));
    EXPECT_EQ(Form2->read->text(), QStringLiteral(" Read      : FF"));
    EXPECT_EQ(steps().last(), QStringLiteral("Proses Pengisian Gagal"));
    EXPECT_EQ(frame->StringGrid1.row(2).readBack, "FF");
    EXPECT_TRUE(frame->StringGrid1.row(3).readBack.empty());
    EXPECT_FALSE(frame->Timer3->isActive());
}

TEST_F(ProgramRoad, CancelBeforeTheFirstTickLeavesTheChipErased)
{
    useChip();
    for (int address = 0; address < 16; ++address)
        chip().setMemory(address, 0x00);
    buildAndProgram();
    ASSERT_TRUE(frame->Timer3->isActive());
    ASSERT_TRUE(frame->StringGrid1.row(0).readBack.empty()) << "no tick yet";
    QTest::mouseClick(Form2->SXSkinButton1, Qt::LeftButton);

    EXPECT_FALSE(frame->Timer3->isActive());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->SXSkinLabel1->text(), QStringLiteral("Proses Pengisian di batalkan !."));
    EXPECT_EQ(steps().last(), QStringLiteral("Proses Pengisian di batalkan"));
    for (int address = 0; address < 16; ++address)
        EXPECT_EQ(chip().memory()[address], 0xFF) << address;
}

TEST_F(ProgramRoad, ChipServicesAreRefusedWhileADownloadRuns)
{
    useChip();
    buildAndProgram();
    ASSERT_TRUE(frame->Timer3->isActive());
    Prompts::clearShown();
    frame->HapusROM1->trigger();
    EXPECT_EQ(Prompts::shown().size(), 1) << "the refusal";
    WAIT_FOR(Form2->SXSkinLabel1->text() == QLatin1String("Proses Pengisian Selesai !"));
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
    TEditForm* second = editor;

    editor = frame->createEditor();
    sourceName = QStringLiteral("first.v51");
    type(Fixed);
    save();
    WAIT_FOR(frame->Compilebutton->isEnabled());
    frame->Compilebutton->trigger();
    // The listing is read only after the user has clicked into the other window.
    frame->Timer2->stop();
    editor = second;
    focusEditor();
    WAIT_FOR(frame->CurrentFileName == root.filePath("other/second.v51"));
    frame->Timer2->start();
    WAIT_FOR(Form1->isVisible() && Form1->SXSkinLabel1->text() != QLatin1String("Compile"));

    EXPECT_EQ(Form1->SXSkinLabel1->text(), QStringLiteral("Compail Berhasil"));
    EXPECT_EQ(Form1->SXSkinLabel2->text(), root.filePath("first.v51"));
    EXPECT_TRUE(QFile::exists(root.filePath("HEX File/first.HEX")));
    EXPECT_TRUE(QFile::exists(root.filePath("Listing File/first.LST")));
    EXPECT_FALSE(QDir(root.filePath("other/HEX File")).exists());
}

TEST_F(ProgramRoad, AMissingAssemblerEndsTheBuildWithAStatusText)
{
    useChip();
    editor = frame->createEditor();
    type(Fixed);
    save();
    ASSERT_TRUE(fs::remove(installDirectory() / "asem"));
    compile();
    EXPECT_EQ(Form1->SXSkinLabel1->text(), QStringLiteral("Assembler tidak dapat dijalankan."));
    EXPECT_TRUE(Form1->SXSkinButton2->isVisible()) << "Selesai dismisses it";
    EXPECT_FALSE(frame->Timer2->isActive());
    EXPECT_TRUE(frame->Compilebutton->isEnabled());
}

} // namespace
} // namespace vesk
