/*
 * Tests the chip services (identify, erase, memory read, blank check) and the download as the
 * frame window runs them against WorkspaceTest's hookups. Each test picks a chip, a faulting chip
 * or a port with useChip, useHookedPort or useFailingPort. It then starts a job from a menu,
 * toolbar, editor or panel entry and calls finishChipWork before checking dialogs, prompts and the
 * simulated chip's memory. The Services table lets the refusal and no-answer tests repeat one body
 * for each of the four services, and nearly every test also checks that controlRegister() reads
 * 0xFF at its end.
 */
#include "workspace_fixture.h"

#include "dialogs/communication_failure_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/services_panel.h"
#include "dialogs/chip_type_dialog.h"
#include "chipsim/simulated_chip.h"
#include "../download/hex_text.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <future>
#include <functional>

namespace {

using ChipServices = WorkspaceTest;
using vesk::ChipModel;

// The only prompt a successful erase shows; the Ctrl+A test also checks that it is absent.
const QString EraseDone = QStringLiteral("Penghapusan ROM Selesai !.");
// The prompt a service gets when it is triggered while a download or another job is still running.
const QString DownloadBusy = QStringLiteral("Proses Download sedang berjalan. Tunggu sampai selesai.");

struct ServiceCase {
    const char* name;
    // Takes the frame instead of holding an action pointer, so the table can be built at namespace
    // scope before any frame exists and be resolved inside each test.
    std::function<QAction*(FrameWindow&)> item;
};

// The read entry uses the toolbar's readRomToolAction, while the other tests use readRomAction.
const ServiceCase Services[] = {
    {"identify", [](FrameWindow& f) { return f.identifyAction; }},
    {"erase", [](FrameWindow& f) { return f.eraseRomAction; }},
    {"read", [](FrameWindow& f) { return f.readRomToolAction; }},
    {"blank check", [](FrameWindow& f) { return f.blankCheckAction; }},
};

// True when every byte reads 0xFF; an empty memory also counts as erased.
bool allErased(const vesk::SimulatedChip& chip)
{
    return std::all_of(chip.memory().begin(), chip.memory().end(), [](std::uint8_t b) { return b == 0xFF; });
}

} // namespace

TEST_F(ChipServices, IdentificationNamesTheChipFromEveryEntryPoint)
{
    struct Case {
        ChipModel model;
        const char* caption;
    };
    for (const Case& c : {Case{ChipModel::AT89S51, "Type MCU : AT89S51"}, Case{ChipModel::AT89S52, "Type MCU : AT89S52"}}) {
        useChip(c.model);
        EditorWindow* editor = newEditor();
        const std::function<void()> entryPoints[] = {
            [&] { frame->identifyAction->trigger(); },
            [&] { editor->identifyAction->trigger(); },
            [&] { servicesPanel->identifyButton->click(); },
        };
        for (const auto& start : entryPoints) {
            // Clearing the caption and hiding the dialog before each entry point keeps a result
            // from the previous entry point from passing the checks.
            chipTypeDialog->typeLabel->clear();
            chipTypeDialog->hide();
            start();
            finishChipWork();
            EXPECT_EQ(chipTypeDialog->typeLabel->text(), c.caption);
            EXPECT_TRUE(chipTypeDialog->isVisible());
            EXPECT_EQ(controlRegister(), 0xFF);
        }
    }
}

TEST_F(ChipServices, EraseClearsTheChipThenReports)
{
    vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
    // A byte other than 0xFF at 0005 means allErased can only pass if the erase really ran.
    programmer.chip()->setMemory(0x0005, 0x12);
    EditorWindow* editor = newEditor();
    editor->eraseRomAction->trigger();
    finishChipWork();
    EXPECT_TRUE(allErased(*programmer.chip()));
    EXPECT_EQ(vesk::Prompts::shown(), QStringList({EraseDone}));
    EXPECT_EQ(controlRegister(), 0xFF);
}

TEST_F(ChipServices, CtrlAInTheEditorSelectsAndNeverErases)
{
    vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
    programmer.chip()->setMemory(0x0005, 0x12);
    EditorWindow* editor = newEditor();
    // Typed text gives select-all something to select, and the chip byte set above must stay 0x12
    // afterwards.
    QTest::keyClicks(editor->textEdit, "MOV A,#1");
    QTest::keyClick(editor->textEdit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->textEdit->textCursor().selectedText(), "MOV A,#1");
    EXPECT_EQ(programmer.chip()->memory()[5], 0x12);
    EXPECT_FALSE(vesk::Prompts::shown().contains(EraseDone));
}

TEST_F(ChipServices, MemoryReadFillsTheTable)
{
    struct Case {
        ChipModel model;
        int rows;
        const char* lastRowAddress;
        int progressEnd;
    };
    // Rows are 16 bytes plus one row before address 0000: 4096 / 16 + 1 = 257 and 8192 / 16 + 1 =
    // 513. progressEnd is the last address, 4095 or 8191.
    for (const Case& c : {Case{ChipModel::AT89S51, 257, "   0FF0", 4095}, Case{ChipModel::AT89S52, 513, "   1FF0", 8191}}) {
        vesk::Hookup& programmer = useChip(c.model);
        programmer.chip()->setMemory(0x0005, 0xA5);
        frame->readRomAction->trigger();
        finishChipWork();
        EXPECT_EQ(memoryTableDialog->rowCount(), c.rows);
        EXPECT_EQ(memoryTableDialog->cellText(1, 0), "   0000");
        // Column 0 holds the row's address, so the byte at 0005 lands in column 1 + 5 = 6, and
        // column 16 holds the row's last byte.
        EXPECT_EQ(memoryTableDialog->cellText(1, 6), " A5");
        EXPECT_EQ(memoryTableDialog->cellText(1, 7), " FF");
        EXPECT_EQ(memoryTableDialog->cellText(c.rows - 1, 0), c.lastRowAddress);
        EXPECT_EQ(memoryTableDialog->cellText(c.rows - 1, 16), " FF");
        EXPECT_TRUE(memoryTableDialog->isVisible());
        EXPECT_FALSE(progressDialog->isVisible());
        EXPECT_EQ(progressDialog->progressBar->value(), c.progressEnd);
        EXPECT_FALSE(progressDialog->addressLabel->isHidden());
        EXPECT_FALSE(progressDialog->writeLabel->isHidden());
        EXPECT_EQ(controlRegister(), 0xFF);
        memoryTableDialog->hide();
    }
}

TEST_F(ChipServices, BlankCheckJudgesTheChip)
{
    struct Case {
        const char* name;
        ChipModel model;
        int programmedAt; // -1: erased
        const char* caption;
        const char* address;
    };
    const Case cases[] = {
        {"erased 51", ChipModel::AT89S51, -1, "Memory masih Kosong.", "Alamat : 0FFF"},
        {"byte at 0005", ChipModel::AT89S52, 0x0005, "Memory masih terisi Program.", "Alamat : 0005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vesk::Hookup& programmer = useChip(c.model);
        // With -1 the chip stays erased; otherwise 0x00 is written, which differs from the erased
        // 0xFF.
        if (c.programmedAt >= 0)
            programmer.chip()->setMemory(c.programmedAt, 0x00);
        // clearSleeps empties the clock's record so that back() is this run's final sleep,
        // expected to be 3000 ms.
        auto& clock = static_cast<vesk::ModelClock&>(programmer.clock());
        clock.clearSleeps();
        frame->blankCheckAction->trigger();
        finishChipWork();
        EXPECT_EQ(progressDialog->captionLabel->text(), c.caption);
        // An erased AT89S51 reports its last address 0FFF (4096 bytes); a programmed chip reports
        // the programmed byte's address.
        EXPECT_EQ(progressDialog->addressLabel->text(), c.address);
        EXPECT_EQ(clock.sleeps().back(), 3000);
        EXPECT_FALSE(progressDialog->isVisible());
        EXPECT_EQ(controlRegister(), 0xFF);
    }
}

// No chip on the cable: every service shows the communication failure, leaves
// the progress dialog as it was and the port closed.
TEST_F(ChipServices, NoAnswerShowsTheCommunicationFailure)
{
    for (const ServiceCase& service : Services) {
        SCOPED_TRACE(service.name);
        useChip(ChipModel::AT89S52, "nochip");
        communicationFailureDialog->hide();
        // Every label is set to a value no service writes, and the visibility set here (address
        // shown, write hidden, read shown) matches the checks below. Any change by the failing
        // service would therefore show up.
        chipTypeDialog->typeLabel->setText("Type MCU : ");
        progressDialog->captionLabel->setText("sebelum");
        progressDialog->addressLabel->setText("Alamat : 1234");
        progressDialog->setLabelsVisible(true, false, true);
        vesk::Prompts::clearShown();

        service.item(*frame)->trigger();
        finishChipWork();

        EXPECT_TRUE(communicationFailureDialog->isVisible());
        EXPECT_EQ(controlRegister(), 0xFF);
        EXPECT_TRUE(vesk::Prompts::shown().isEmpty());
        EXPECT_FALSE(chipTypeDialog->isVisible());
        EXPECT_FALSE(progressDialog->isVisible());
        EXPECT_FALSE(memoryTableDialog->isVisible());
        EXPECT_EQ(progressDialog->captionLabel->text(), "sebelum");
        EXPECT_EQ(progressDialog->addressLabel->text(), "Alamat : 1234");
        EXPECT_FALSE(progressDialog->addressLabel->isHidden());
        EXPECT_TRUE(progressDialog->writeLabel->isHidden());
        EXPECT_FALSE(progressDialog->readLabel->isHidden());
    }
}

// While a download runs on the worker, and while another service runs, a
// service is refused with the download's message and never reaches the chip.
TEST_F(ChipServices, RefusedWhileADownloadRuns)
{
    vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
    // A 512-byte image keeps the download running while the four refusals are tried.
    const auto image = vesk::test::patternImage(512);
    frame->buildBuffer.text = QString::fromStdString(vesk::test::hexText(image));
    frame->programToMcu();
    for (const ServiceCase& service : Services) {
        SCOPED_TRACE(service.name);
        vesk::Prompts::clearShown();
        service.item(*frame)->trigger();
        // This is checked with no finishChipWork in between, so the refusal must come back
        // synchronously from trigger().
        EXPECT_EQ(vesk::Prompts::shown(), QStringList{DownloadBusy});
    }
    finishChipWork();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), programmer.chip()->memory().begin())) << "the download went on";
    EXPECT_FALSE(chipTypeDialog->isVisible());
    EXPECT_FALSE(memoryTableDialog->isVisible());

    vesk::Prompts::clearShown();
    // The identify started here is itself a running job, so the erase right after it gets the same
    // refusal; byte 0 keeping image[0] shows no erase ran.
    frame->identifyAction->trigger();
    frame->eraseRomAction->trigger();
    EXPECT_EQ(vesk::Prompts::shown(), QStringList{DownloadBusy});
    finishChipWork();
    EXPECT_TRUE(chipTypeDialog->isVisible());
    EXPECT_EQ(programmer.chip()->memory()[0], image[0]) << "no erase";
}

// "BATAL" in the middle of a download: the rows stop at the next byte, the chip
// keeps what was written before it (the page under way is finished, no later page
// is begun), and the window goes on working.
TEST_F(ChipServices, CancelMidDownloadKeepsTheBytesBefore)
{
    // The worker waits inside the rows until BATAL has been pressed.
    std::atomic<bool> held = false;
    // The hook passed to useHookedPort sets held and then blocks the worker on the shared future
    // until goOn fulfils the promise.
    std::promise<void> pressed;
    const auto goOn = [&pressed] { pressed.set_value(); };
    vesk::Hookup& programmer = useHookedPort(100000, [&held, proceed = pressed.get_future().share()] {
        held = true;
        proceed.wait();
    });
    const auto image = vesk::test::patternImage(8192);
    frame->buildBuffer.text = QString::fromStdString(vesk::test::hexText(image));
    frame->programToMcu();
    // Waits up to 20000 ms for the worker to sit in the hook with the dialog shown. goOn runs
    // whether or not that happened, so the worker is released before ASSERT_TRUE can end the test.
    const bool reached = QTest::qWaitFor([&held] { return held && progressDialog->isVisible(); }, 20000);
    if (reached)
        QTest::mouseClick(progressDialog->actionButton, Qt::LeftButton);
    goOn();
    ASSERT_TRUE(reached);
    finishChipWork();

    int written = 0;
    // Counts the leading rows that got a read-back, which is how far the download went before it
    // stopped.
    while (written < 8192 && !frame->imageTable.row(written).readBack.empty())
        ++written;
    ASSERT_GT(written, 40);
    ASSERT_LT(written, 8192) << "the download ended before the cancel";
    const auto& memory = programmer.chip()->memory();
    // Rounds up to whole 256-byte pages, because the page under way is finished. For example, 300
    // rows give (300 + 255) / 256 * 256 = 512 bytes of image, and everything after that stays
    // 0xFF.
    const int pagesEnd = (written + 255) / 256 * 256;
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + pagesEnd, memory.begin()));
    EXPECT_TRUE(std::all_of(memory.begin() + pagesEnd, memory.end(), [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(progressDialog->captionLabel->text(), "Proses Pengisian di batalkan !.");
    EXPECT_EQ(progressDialog->stepList->item(progressDialog->stepList->count() - 1)->text(), "Proses Pengisian di batalkan");
    EXPECT_FALSE(progressDialog->isVisible());
    EXPECT_FALSE(programmer.chip()->programmingEnabled());
    EXPECT_EQ(controlRegister(), 0xFF);

    // An identify after the cancel shows that the window and the port still work.
    frame->identifyAction->trigger();
    finishChipWork();
    EXPECT_EQ(chipTypeDialog->typeLabel->text(), "Type MCU : AT89S52");
}

// The port fails under a service: the job ends with the port's text and the
// progress dialog goes; under the download's rows: the download fails with that
// text as its caption. Either way the cable is let go and the next service runs.
TEST_F(ChipServices, APortFailureEndsItsJobAndTheWindowGoesOn)
{
    {
        SCOPED_TRACE("memory read");
        vesk::Hookup& hookup = useFailingPort(20000);
        frame->readRomAction->trigger();
        finishChipWork();
        // PortFailureText is the failing port's own message and becomes the only prompt.
        EXPECT_EQ(vesk::Prompts::shown(), QStringList{PortFailureText});
        EXPECT_FALSE(progressDialog->isVisible());
        EXPECT_FALSE(memoryTableDialog->isVisible());
        EXPECT_FALSE(hookup.chip()->programmingEnabled());
    }
    {
        SCOPED_TRACE("download rows");
        vesk::Hookup& hookup = useFailingPort(50000);
        vesk::Prompts::clearShown();
        frame->buildBuffer.text = QString::fromStdString(vesk::test::hexText(vesk::test::patternImage(4096)));
        frame->programToMcu();
        finishChipWork();
        // A read-back in row 0 shows that the failure came during the rows and not before them.
        EXPECT_FALSE(frame->imageTable.row(0).readBack.empty()) << "the rows had begun";
        EXPECT_EQ(progressDialog->captionLabel->text(), PortFailureText);
        EXPECT_EQ(progressDialog->stepList->item(progressDialog->stepList->count() - 1)->text(), "Proses Pengisian Gagal");
        // The failed download turns the button into Selesai, and clicking it closes the dialog.
        EXPECT_EQ(progressDialog->actionButton->text(), "Selesai");
        EXPECT_FALSE(hookup.chip()->programmingEnabled());
        QTest::mouseClick(progressDialog->actionButton, Qt::LeftButton);
        finishChipWork();
        EXPECT_FALSE(progressDialog->isVisible());
    }
    // Hiding the dialog first means the visibility check below proves this identify ran.
    chipTypeDialog->hide();
    frame->identifyAction->trigger();
    finishChipWork();
    EXPECT_TRUE(chipTypeDialog->isVisible());
    EXPECT_EQ(chipTypeDialog->typeLabel->text(), "Type MCU : AT89S52");
    EXPECT_EQ(controlRegister(), 0xFF);
}

// Closing the frame while a download runs asks first: "Ya" cancels the download
// and closes once it has let the chip go; any other answer leaves both running.
TEST_F(ChipServices, ClosingDuringADownloadAsksThenCancels)
{
    const struct {
        vesk::Prompts::Answer answer;
        bool closes;
    } cases[] = {{vesk::Prompts::Answer::Yes, true}, {vesk::Prompts::Answer::No, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closes ? "yes" : "no");
        frame->show();
        vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
        const auto image = vesk::test::patternImage(1024);
        frame->buildBuffer.text = QString::fromStdString(vesk::test::hexText(image));
        frame->programToMcu();
        vesk::Prompts::clearShown();
        // Queues the answer to the close prompt that close() is about to show.
        vesk::Prompts::setNextAnswer(c.answer);
        // close() returns false for both answers; with Ya the frame only goes away after
        // finishChipWork, once the download has been cancelled.
        EXPECT_FALSE(frame->close()) << "not while the download runs";
        EXPECT_EQ(vesk::Prompts::shown(), QStringList{"Proses download sedang berjalan. Batalkan dan keluar?"});
        EXPECT_TRUE(frame->isVisible());
        finishChipWork();

        EXPECT_EQ(frame->isVisible(), !c.closes);
        const auto& memory = programmer.chip()->memory();
        // The chip holds the whole image only when the answer was No and the download ran to its
        // end.
        EXPECT_EQ(std::equal(image.begin(), image.end(), memory.begin()), !c.closes);
        EXPECT_EQ(progressDialog->captionLabel->text(),
                  c.closes ? "Proses Pengisian di batalkan !." : "Proses Pengisian Selesai !");
        EXPECT_EQ(controlRegister(), 0xFF);
        progressDialog->hide();
    }
}

TEST_F(ChipServices, ProgramWithoutDataErasesNothingAndSaysSo)
{
    vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
    programmer.chip()->setMemory(0x0005, 0x12);
    // Two end-of-file records and no data records. An instructionCount of 0 then shows that not
    // even the erase reached the chip.
    frame->buildBuffer.text = QStringLiteral(":00000001FF\r\n:00000001FF\r\n");
    vesk::Prompts::clearShown();
    frame->programToMcu();
    finishChipWork();
    EXPECT_EQ(vesk::Prompts::shown(), QStringList({QStringLiteral("File HEX tidak berisi data.")}));
    EXPECT_EQ(programmer.chip()->memory()[5], 0x12);
    EXPECT_EQ(programmer.chip()->instructionCount(), 0u);
    EXPECT_FALSE(progressDialog->isVisible());
}
