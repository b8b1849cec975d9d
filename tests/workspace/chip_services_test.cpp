#include "workspace_fixture.h"

#include "dialogs/communication_failure_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/services_panel.h"
#include "dialogs/chip_type_dialog.h"
#include "chipsim/simulated_chip.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using ChipServices = WorkspaceTest;
using vesk::ChipModel;

const QString EraseDone = QStringLiteral("Penghapusan ROM Selesai !.");

struct ServiceCase {
    const char* name;
    std::function<QAction*(FrameWindow&)> item;
};

const ServiceCase Services[] = {
    {"identify", [](FrameWindow& f) { return f.identifyAction; }},
    {"erase", [](FrameWindow& f) { return f.eraseRomAction; }},
    {"read", [](FrameWindow& f) { return f.readRomToolAction; }},
    {"blank check", [](FrameWindow& f) { return f.blankCheckAction; }},
};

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
            chipTypeDialog->typeLabel->clear();
            chipTypeDialog->hide();
            start();
            EXPECT_EQ(chipTypeDialog->typeLabel->text(), c.caption);
            EXPECT_TRUE(chipTypeDialog->isVisible());
            EXPECT_EQ(controlRegister(), 0xFF);
        }
    }
}

TEST_F(ChipServices, EraseClearsTheChipThenReports)
{
    vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
    programmer.chip()->setMemory(0x0005, 0x12);
    EditorWindow* editor = newEditor();
    editor->eraseRomAction->trigger();
    EXPECT_TRUE(allErased(*programmer.chip()));
    EXPECT_EQ(vesk::Prompts::shown(), QStringList({EraseDone}));
    EXPECT_EQ(controlRegister(), 0xFF);
}

TEST_F(ChipServices, CtrlAInTheEditorSelectsAndNeverErases)
{
    vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
    programmer.chip()->setMemory(0x0005, 0x12);
    EditorWindow* editor = newEditor();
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
    for (const Case& c : {Case{ChipModel::AT89S51, 257, "   0FF0", 4095}, Case{ChipModel::AT89S52, 513, "   1FF0", 8191}}) {
        vesk::Hookup& programmer = useChip(c.model);
        programmer.chip()->setMemory(0x0005, 0xA5);
        frame->readRomAction->trigger();
        EXPECT_EQ(memoryTableDialog->rowCount(), c.rows);
        EXPECT_EQ(memoryTableDialog->cellText(1, 0), "   0000");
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
        if (c.programmedAt >= 0)
            programmer.chip()->setMemory(c.programmedAt, 0x00);
        auto& clock = static_cast<vesk::ModelClock&>(programmer.clock());
        clock.clearSleeps();
        frame->blankCheckAction->trigger();
        EXPECT_EQ(progressDialog->captionLabel->text(), c.caption);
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
        chipTypeDialog->typeLabel->setText("Type MCU : ");
        progressDialog->captionLabel->setText("sebelum");
        progressDialog->addressLabel->setText("Alamat : 1234");
        progressDialog->setLabelsVisible(true, false, true);
        vesk::Prompts::clearShown();

        service.item(*frame)->trigger();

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

TEST_F(ChipServices, RefusedWhileADownloadRuns)
{
    for (const ServiceCase& service : Services) {
        SCOPED_TRACE(service.name);
        vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
        frame->setDownloadRunning(true);
        vesk::Prompts::clearShown();
        service.item(*frame)->trigger();
        EXPECT_EQ(vesk::Prompts::shown().size(), 1);
        EXPECT_EQ(programmer.chip()->instructionCount(), 0u);
        frame->setDownloadRunning(false);
    }
}

TEST_F(ChipServices, ProgramWithoutDataErasesNothingAndSaysSo)
{
    vesk::Hookup& programmer = useChip(ChipModel::AT89S52);
    programmer.chip()->setMemory(0x0005, 0x12);
    frame->buildBuffer.text = QStringLiteral(":00000001FF\r\n:00000001FF\r\n");
    vesk::Prompts::clearShown();
    frame->programToMcu();
    EXPECT_EQ(vesk::Prompts::shown(), QStringList({QStringLiteral("File HEX tidak berisi data.")}));
    EXPECT_EQ(programmer.chip()->memory()[5], 0x12);
    EXPECT_EQ(programmer.chip()->instructionCount(), 0u);
    EXPECT_FALSE(progressDialog->isVisible());
}
