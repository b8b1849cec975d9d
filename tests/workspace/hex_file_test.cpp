// HEX files on disk: "Program file HEX ..." takes a file down the built image's
// road to the chip, and the memory table saves what "Baca ROM" read as a HEX file.
#include "workspace_fixture.h"

#include "dialogs/memory_hex_file.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/progress_dialog.h"
#include "chipsim/simulated_chip.h"
#include "platform/file_read.h"
#include "../download/hex_text.h"
#include "../support/command_run.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace {

using HexFiles = WorkspaceTest;
using vesk::ChipModel;

constexpr int RowBytes = 16;

QStringList steps()
{
    QStringList lines;
    for (int row = 0; row < progressDialog->stepList->count(); ++row)
        lines.append(progressDialog->stepList->item(row)->text());
    return lines;
}

bool erased(const std::vector<std::uint8_t>& memory, std::size_t from, std::size_t to)
{
    return std::all_of(memory.begin() + std::ptrdiff_t(from), memory.begin() + std::ptrdiff_t(to),
                       [](std::uint8_t byte) { return byte == 0xFF; });
}

} // namespace

// From the frame's Layanan menu and from the editor window's Layanan MCU menu
// alike: the file's bytes end up in the chip, which was erased around them.
TEST_F(HexFiles, AFileIsProgrammedFromEitherMenu)
{
    const struct {
        const char* name;
        std::function<QAction*()> item;
        int address;
    } entries[] = {
        {"frame", [this] { return frame->programHexFileAction; }, 0x0123},
        {"editor window", [this] { return newEditor()->programHexFileAction; }, 0x0456},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
        const auto image = vesk::test::patternImage(300);
        const QString path = file(QStringLiteral("image.ihx"), QByteArray::fromStdString(vesk::test::hexText(image, entry.address)));
        vesk::Prompts::clearShown();
        vesk::Prompts::setNextFileName(path);
        entry.item()->trigger();
        finishChipWork();

        EXPECT_TRUE(vesk::Prompts::shown().isEmpty());
        EXPECT_EQ(progressDialog->captionLabel->text(), QStringLiteral("Proses Pengisian Selesai !"));
        EXPECT_EQ(steps(), (QStringList{"Menghapus Data pada MCU", "Mengisi Program dan Ferivikasi",
                                        "Proses Pengisian Berhasil"}));
        const auto& memory = programmer.chip()->memory();
        EXPECT_TRUE(std::equal(image.begin(), image.end(), memory.begin() + entry.address));
        EXPECT_TRUE(erased(memory, 0, std::size_t(entry.address)));
        EXPECT_TRUE(erased(memory, std::size_t(entry.address) + image.size(), memory.size()));
        progressDialog->hide();
    }
}

// What is no sound HEX file, holds no data or is no file to read is refused
// before the chip is reached: nothing erased, not even an instruction sent.
TEST_F(HexFiles, UnsoundUnreadableOrEmptyFilesNeverReachTheChip)
{
    const QString errorFile = QStringLiteral("Error File");
    const QString noData = QStringLiteral("File HEX tidak berisi data.");
    const auto unreadable = [](const QString& path, const char* reason) {
        return QStringLiteral("Tidak dapat membuka file \"%1\": %2").arg(path, QString::fromUtf8(reason));
    };
    const struct {
        const char* name;
        std::function<QString()> make;
        std::function<QString(const QString&)> message;
    } cases[] = {
        {"a wrong checksum", [this] { return file("checksum.hex", ":0100000055AB\n:00000001FF\n"); },
         [&](const QString&) { return errorFile; }},
        {"no end record", [this] { return file("open.hex", ":0100000055AA\n"); }, [&](const QString&) { return errorFile; }},
        {"no bytes at all", [this] { return file("empty.hex", ""); }, [&](const QString&) { return noData; }},
        {"only the end record", [this] { return file("end.hex", ":00000001FF\n"); }, [&](const QString&) { return noData; }},
        {"a folder", [this] { QDir(dir.path()).mkdir("folder.hex"); return file("folder.hex"); },
         [&](const QString& path) { return unreadable(path, "ini sebuah folder, bukan file"); }},
        {"a FIFO without writer",
         [this] {
             const QString path = file("fifo.hex");
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         },
         [&](const QString& path) { return unreadable(path, "bukan file biasa (perangkat, FIFO atau soket)"); }},
        {"over the HEX file limit",
         [this] { return file("big.hex", QByteArray(qsizetype(vesk::HexFileLimit) + 1, '\n')); },
         [&](const QString& path) { return unreadable(path, "file lebih besar dari 1 MB"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
        programmer.chip()->setMemory(0x0005, 0x12);
        const QString path = c.make();
        vesk::Prompts::clearShown();
        vesk::Prompts::setNextFileName(path);
        frame->programHexFileAction->trigger();
        finishChipWork();

        EXPECT_EQ(vesk::Prompts::shown(), QStringList{c.message(path)});
        EXPECT_EQ(programmer.chip()->instructionCount(), 0u);
        EXPECT_EQ(programmer.chip()->memory()[5], 0x12);
        EXPECT_FALSE(progressDialog->isVisible());
    }
}

// A file reaching past the chip fails as a built image does, with the same
// reason, before the erase: the chip keeps what it held.
TEST_F(HexFiles, AFileThatDoesNotFitIsRefusedBeforeTheEraseAsABuiltImageIs)
{
    const std::string text = vesk::test::hexText(vesk::test::patternImage(20), 0x0FF0);
    const QString path = file(QStringLiteral("long.hex"), QByteArray::fromStdString(text));
    const struct {
        const char* name;
        std::function<void()> program;
    } roads[] = {
        {"built image",
         [&] {
             progressDialog->clearSteps(); // as Compile does
             frame->buildBuffer.text = QString::fromStdString(text);
             frame->programToMcu();
         }},
        {"HEX file",
         [&] {
             vesk::Prompts::setNextFileName(path);
             frame->programHexFileAction->trigger();
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        vesk::Hookup& programmer = useChip(ChipModel::AT89S51);
        programmer.chip()->setMemory(0x0000, 0x12);
        road.program();
        finishChipWork();

        EXPECT_EQ(progressDialog->captionLabel->text(), QStringLiteral("Proses Pengisian Gagal !."));
        EXPECT_EQ(steps(), QStringList{"Program tidak muat di AT89S51: alamat 1000H di luar 0000H-0FFFH (4 KB)."});
        EXPECT_EQ(programmer.chip()->memory()[0], 0x12) << "erased";
        EXPECT_TRUE(erased(programmer.chip()->memory(), 1, 0x1000)) << "written";
        progressDialog->hide();
    }
}

// "Baca ROM", then "Simpan ke HEX ...": srec_cat reads the file back to the chip's
// bytes. Rows of only FFH are left out unless "Simpan juga baris FFH" is checked
// (srec_cat fills the holes they leave with 00H and ends after the last row written).
TEST_F(HexFiles, AMemoryReadIsSavedAsAHexFileOfTheChipsBytes)
{
    vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
    const std::uint8_t firstRow[RowBytes] = {'M', 'O', 'V', ' ', 'A', ',', '#', '1',
                                             0x00, 0x1F, 0x7F, 0x80, 0xFF, '~', 0x0A, 'z'};
    for (int i = 0; i < RowBytes; ++i)
        programmer.chip()->setMemory(std::size_t(i), firstRow[i]);
    const auto middle = vesk::test::patternImage(40);
    for (std::size_t i = 0; i < middle.size(); ++i)
        programmer.chip()->setMemory(0x0800 + i, middle[i]);
    programmer.chip()->setMemory(0x1FE7, 0xFE); // in the last row but one: the last row is erased
    frame->readRomAction->trigger();
    finishChipWork();
    ASSERT_TRUE(memoryTableDialog->isVisible());
    EXPECT_EQ(memoryTableDialog->cellText(1, MemoryTableDialog::AsciiColumn), QStringLiteral("MOV A,#1.....~.z"));
    EXPECT_EQ(memoryTableDialog->cellText(2, MemoryTableDialog::AsciiColumn), QStringLiteral("................"));

    const QString srecCat = QStandardPaths::findExecutable(QStringLiteral("srec_cat"));
    if (srecCat.isEmpty())
        GTEST_SKIP() << "srec_cat is not installed";
    const auto& chip = programmer.chip()->memory();
    const struct {
        bool keepErasedRows;
        const char* name;  // as the file dialog gives it
        const char* saved; // without a suffix, ".hex" is added
        int dataRecords;
    } cases[] = {{false, "sparse", "sparse.hex", 1 + 3 + 1}, {true, "whole.ihx", "whole.ihx", 512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memoryTableDialog->keepErasedRowsBox->setChecked(c.keepErasedRows);
        vesk::Prompts::clearShown();
        vesk::Prompts::setNextFileName(file(c.name));
        memoryTableDialog->saveHexButton->click();
        EXPECT_TRUE(vesk::Prompts::shown().isEmpty()) << vesk::Prompts::shown().join('\n').toStdString();
        const QString saved = file(c.saved);
        const QByteArray text = contents(saved);
        EXPECT_EQ(text.count(":10"), c.dataRecords);
        EXPECT_TRUE(text.endsWith(":00000001FF\n"));

        const vesk::test::CommandRun binary = vesk::test::runProgram(srecCat, {saved, "-intel", "-o", "-", "-binary"});
        ASSERT_EQ(binary.status, 0) << binary.out;
        std::string expected(chip.begin(), chip.end());
        if (!c.keepErasedRows) {
            for (std::size_t row = 0; row < expected.size(); row += RowBytes) {
                if (erased(chip, row, row + RowBytes))
                    std::fill_n(expected.begin() + std::ptrdiff_t(row), RowBytes, '\0');
            }
            expected.resize(0x1FF0);
        }
        EXPECT_TRUE(binary.out == expected) << "srec_cat gave " << binary.out.size() << " bytes";
    }
}

// Saving with nothing read says so; a file that cannot be written is named with
// the reason and leaves nothing behind; a cancelled dialog writes nothing.
TEST_F(HexFiles, SavingTheMemoryTableFailsClearly)
{
    memoryTableDialog->saveHexButton->click();
    EXPECT_EQ(vesk::Prompts::shown(), QStringList{"Belum ada data ROM untuk disimpan. Jalankan Baca ROM dahulu."});

    useChip(ChipModel::AT89S51);
    frame->readRomAction->trigger();
    finishChipWork();
    const QString missing = file("no such folder/rom.hex");
    vesk::Prompts::clearShown();
    vesk::Prompts::setNextFileName(missing);
    memoryTableDialog->saveHexButton->click();
    ASSERT_EQ(vesk::Prompts::shown().size(), 1);
    EXPECT_TRUE(vesk::Prompts::shown().front().startsWith(QStringLiteral("Tidak dapat menyimpan file \"%1\": ").arg(missing)))
        << vesk::Prompts::shown().front().toStdString();

    vesk::Prompts::clearShown();
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    memoryTableDialog->saveHexButton->click(); // no name queued: the user cancels
    EXPECT_TRUE(vesk::Prompts::shown().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
}

TEST(MemoryHexFile, ProposedBesideTheSourceElseInTheHomeFolder)
{
    QTemporaryDir folder;
    const struct {
        QString source;
        QString proposed;
    } cases[] = {
        {folder.filePath("blink.test.v51"), folder.filePath("blink.test-rom.hex")},
        {QStringLiteral("Veskatra"), QDir::home().filePath("rom.hex")}, // an untitled window
        {folder.filePath("gone/blink.v51"), QDir::home().filePath("rom.hex")},
        {QString(), QDir::home().filePath("rom.hex")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vesk::proposedMemoryHexPath(c.source), c.proposed) << c.source.toStdString();
}
