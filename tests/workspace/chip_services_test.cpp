#include "workspace_fixture.h"

#include "dialogs/Unit10.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit5.h"
#include "target/simulated_chip.h"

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
    std::function<QAction*(TFrameForm&)> item;
};

const ServiceCase Services[] = {
    {"identify", [](TFrameForm& f) { return f.CekSignature1; }},
    {"erase", [](TFrameForm& f) { return f.HapusROM1; }},
    {"read", [](TFrameForm& f) { return f.ToolButton9; }},
    {"blank check", [](TFrameForm& f) { return f.BlankChek1; }},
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
        TEditForm* editor = newEditor();
        const std::function<void()> entryPoints[] = {
            [&] { frame->CekSignature1->trigger(); },
            [&] { editor->CekSignature1->trigger(); },
            [&] { Form4->SXSkinButton4->click(); },
        };
        for (const auto& start : entryPoints) {
            Form5->typeLabel->clear();
            Form5->hide();
            start();
            EXPECT_EQ(Form5->typeLabel->text(), c.caption);
            EXPECT_TRUE(Form5->isVisible());
            EXPECT_EQ(controlRegister(), 0xFF);
        }
    }
}

TEST_F(ChipServices, EraseClearsTheChipThenReports)
{
    vesk::Programmer& programmer = useChip(ChipModel::AT89S52);
    programmer.chip()->setMemory(0x0005, 0x12);
    TEditForm* editor = newEditor();
    editor->Ersae1->trigger();
    EXPECT_TRUE(allErased(*programmer.chip()));
    EXPECT_EQ(vesk::Prompts::shown(), QStringList({EraseDone}));
    EXPECT_EQ(controlRegister(), 0xFF);
}

TEST_F(ChipServices, CtrlAInTheEditorSelectsAndNeverErases)
{
    vesk::Programmer& programmer = useChip(ChipModel::AT89S52);
    programmer.chip()->setMemory(0x0005, 0x12);
    TEditForm* editor = newEditor();
    QTest::keyClicks(editor->Editor, "MOV A,#1");
    QTest::keyClick(editor->Editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->Editor->textCursor().selectedText(), "MOV A,#1");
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
        vesk::Programmer& programmer = useChip(c.model);
        programmer.chip()->setMemory(0x0005, 0xA5);
        frame->BacaROM1->trigger();
        EXPECT_EQ(Form3->rowCount(), c.rows);
        EXPECT_EQ(Form3->cellText(1, 0), "   0000");
        EXPECT_EQ(Form3->cellText(1, 6), " A5");
        EXPECT_EQ(Form3->cellText(1, 7), " FF");
        EXPECT_EQ(Form3->cellText(c.rows - 1, 0), c.lastRowAddress);
        EXPECT_EQ(Form3->cellText(c.rows - 1, 16), " FF");
        EXPECT_TRUE(Form3->isVisible());
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_EQ(Form2->ProgressBar1->value(), c.progressEnd);
        EXPECT_FALSE(Form2->Address->isHidden());
        EXPECT_FALSE(Form2->write->isHidden());
        EXPECT_EQ(controlRegister(), 0xFF);
        Form3->hide();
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
        vesk::Programmer& programmer = useChip(c.model);
        if (c.programmedAt >= 0)
            programmer.chip()->setMemory(c.programmedAt, 0x00);
        auto& clock = static_cast<vesk::ModelClock&>(programmer.clock());
        clock.clearSleeps();
        frame->BlankChek1->trigger();
        EXPECT_EQ(Form2->SXSkinLabel1->text(), c.caption);
        EXPECT_EQ(Form2->Address->text(), c.address);
        EXPECT_EQ(clock.sleeps().back(), 3000);
        EXPECT_FALSE(Form2->isVisible());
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
        Form10->hide();
        Form5->typeLabel->setText("Type MCU : ");
        Form2->SXSkinLabel1->setText("sebelum");
        Form2->Address->setText("Alamat : 1234");
        Form2->setLabelsVisible(true, false, true);
        vesk::Prompts::clearShown();

        service.item(*frame)->trigger();

        EXPECT_TRUE(Form10->isVisible());
        EXPECT_EQ(controlRegister(), 0xFF);
        EXPECT_TRUE(vesk::Prompts::shown().isEmpty());
        EXPECT_FALSE(Form5->isVisible());
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_FALSE(Form3->isVisible());
        EXPECT_EQ(Form2->SXSkinLabel1->text(), "sebelum");
        EXPECT_EQ(Form2->Address->text(), "Alamat : 1234");
        EXPECT_FALSE(Form2->Address->isHidden());
        EXPECT_TRUE(Form2->write->isHidden());
        EXPECT_FALSE(Form2->read->isHidden());
    }
}

TEST_F(ChipServices, RefusedWhileADownloadRuns)
{
    for (const ServiceCase& service : Services) {
        SCOPED_TRACE(service.name);
        vesk::Programmer& programmer = useChip(ChipModel::AT89S52);
        frame->setDownloadRunning(true);
        vesk::Prompts::clearShown();
        service.item(*frame)->trigger();
        EXPECT_EQ(vesk::Prompts::shown().size(), 1);
        EXPECT_EQ(programmer.chip()->instructionCount(), 0u);
        frame->setDownloadRunning(false);
    }
}
