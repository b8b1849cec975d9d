// The station with an Arduino as ISP chosen in its programmer window: the simulated board
// behind its pseudo-terminal, a real Qt serial port on it, in model time, driven by the
// chip services and the download through the programmer seam.
#include "workspace_fixture.h"
#include "arduino_rig.h"
#include "borrowed_line.h"

#include "dialogs/chip_type_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/programmer_window.h"
#include "dialogs/progress_dialog.h"
#include "link/arduino_programmer.h"
#include "programmers/hookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>

namespace {

using vesk::test::ArduinoRig;

QString text(std::string_view value)
{
    return QString::fromUtf8(value);
}

class ArduinoStation : public WorkspaceTest {
protected:
    void TearDown() override
    {
        WorkspaceTest::TearDown();
        vesk::setSerialLineMaker({});
    }

    // Puts a simulated board on a pty; the station's Arduino programmer talks to it.
    ArduinoRig& plugIn(std::string_view fault = {}, vesk::ChipModel chip = vesk::ChipModel::AT89S52)
    {
        vesk::ArduinoIspBoardSettings settings;
        settings.chip = chip;
        settings.faults = *vesk::parseArduinoSimFault(fault);
        // The frame lets go of a board before it goes.
        frame->setProgrammer(nullptr);
        rig.emplace(settings);
        vesk::setSerialLineMaker([this] { return vesk::test::borrowedLine(rig->channel, rig->clock); });
        return *rig;
    }

    // Pengaturan > Programmer ..., Arduino sebagai ISP on the port, then a button.
    void chooseArduino(const QString& port, QPushButton* (*button)(ProgrammerWindow&))
    {
        EditorWindow* editor = newEditor();
        editor->programmerAction->trigger();
        ASSERT_TRUE(programmerWindow->isVisible());
        programmerWindow->arduinoOption->click();
        programmerWindow->serialPortEdit->setText(port);
        button(*programmerWindow)->click();
        finishChipWork();
    }
    static QPushButton* tryButton(ProgrammerWindow& window) { return window.tryButton; }
    static QPushButton* saveButton(ProgrammerWindow& window) { return window.saveButton; }

    // "Program ke MCU" with this HEX text in the build buffer, run to its end.
    void programHex(const QString& hex)
    {
        progressDialog->clearSteps();
        frame->buildBuffer.text = hex;
        frame->programToMcu();
        finishChipWork();
    }
    // A chip service from the frame's toolbar or menu, run to its end.
    void serve(QAction* action)
    {
        action->trigger();
        finishChipWork();
    }

    QStringList steps() const
    {
        QStringList lines;
        for (int i = 0; i < progressDialog->stepList->count(); ++i)
            lines << progressDialog->stepList->item(i)->text();
        return lines;
    }

    // Whatever happened, the port is closed and the chip runs.
    void expectLetGo()
    {
        EXPECT_FALSE(rig->port.isOpen());
        EXPECT_FALSE(rig->board().programmingMode());
    }

    std::optional<ArduinoRig> rig;
};

const QString Program = QStringLiteral(":0800000002000B7F05DFFE2268\n:03000B0075907F6E\n:00000001FF\n");

TEST_F(ArduinoStation, ChosenTriedAndUsedForEveryService)
{
    ArduinoRig& board = plugIn();
    const QString port = QString::fromStdString(board.path());
    chooseArduino(port, tryButton);
    EXPECT_EQ(programmerWindow->trialLabel->text(), "Type MCU : AT89S52");
    EXPECT_EQ(frame->statusPanels[1]->text(), "Arduino " + port);
    programmerWindow->saveButton->click();
    EXPECT_FALSE(programmerWindow->isVisible());
    ASSERT_NE(frame->programmer(), nullptr);
    EXPECT_NE(dynamic_cast<vesk::ArduinoProgrammer*>(&frame->programmer()->programmer()), nullptr);

    // Download: erase, write, verify; the chip holds the image, the table its read-back.
    board.chip().setMemory(0x0100, 0x12);
    programHex(Program);
    EXPECT_EQ(progressDialog->captionLabel->text().trimmed(), "Proses Pengisian Selesai !");
    EXPECT_EQ(steps(), (QStringList{"Menghapus Data pada MCU", "Mengisi Program dan Ferivikasi", "Proses Pengisian Berhasil"}));
    EXPECT_EQ(progressDialog->actionButton->text(), "Selesai");
    const std::vector<std::uint8_t> expected = {0x02, 0x00, 0x0B, 0x7F, 0x05, 0xDF, 0xFE, 0x22, 0xFF, 0xFF, 0xFF, 0x75, 0x90, 0x7F};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), board.chip().memory().begin()));
    EXPECT_EQ(board.chip().memory()[0x0100], 0xFF) << "erased first";
    EXPECT_EQ(frame->imageTable.row(10).readBack, "7F");
    EXPECT_TRUE(vesk::Prompts::shown().isEmpty()) << vesk::Prompts::shown().join('\n').toStdString();
    expectLetGo();
    progressDialog->actionButton->click();
    finishChipWork();
    EXPECT_FALSE(progressDialog->isVisible());
    EXPECT_EQ(progressDialog->actionButton->text(), "BATAL");

    // Memory read into the table.
    serve(frame->readRomAction);
    EXPECT_EQ(memoryTableDialog->rowCount(), 513);
    EXPECT_EQ(memoryTableDialog->cellText(1, 0), "   0000");
    EXPECT_EQ(memoryTableDialog->cellText(1, 1), " 02");
    EXPECT_EQ(memoryTableDialog->cellText(1, 14), " 7F");
    EXPECT_EQ(memoryTableDialog->cellText(512, 0), "   1FF0");
    EXPECT_TRUE(memoryTableDialog->isVisible());
    memoryTableDialog->hide();
    expectLetGo();

    // Blank check finds the program at 0000, then nothing once erased.
    serve(frame->blankCheckAction);
    EXPECT_EQ(progressDialog->captionLabel->text().trimmed(), "Memory masih terisi Program.");
    EXPECT_EQ(progressDialog->addressLabel->text().trimmed(), "Alamat : 0000");
    serve(frame->eraseRomAction);
    EXPECT_EQ(vesk::Prompts::shown(), QStringList{"Penghapusan ROM Selesai !."});
    serve(frame->blankCheckAction);
    EXPECT_EQ(progressDialog->captionLabel->text().trimmed(), "Memory masih Kosong.");
    EXPECT_EQ(progressDialog->addressLabel->text().trimmed(), "Alamat : 1FFF");
    EXPECT_FALSE(progressDialog->isVisible());

    // Identification.
    serve(frame->identifyAction);
    EXPECT_EQ(chipTypeDialog->typeLabel->text(), "Type MCU : AT89S52");
    chipTypeDialog->hide();
    expectLetGo();
}

TEST_F(ArduinoStation, EachFaultEndsInItsMessageWithThePortClosed)
{
    struct Case {
        const char* fault;
        std::string_view message;
        bool absentPort = false;
    };
    const Case cases[] = {
        {"", vesk::ArduinoIspPortNotFoundText, true},
        {"no-sketch", vesk::ArduinoIspNoSyncText},
        {"nochip", vesk::ArduinoIspNoChipEchoText},
        {"hangup-after=15", vesk::ArduinoIspHungUpText},
        {"drop-byte=90", vesk::ArduinoIspOutOfSyncText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A board for each of the download and a chip service (the memory read).
        for (const bool download : {true, false}) {
            ArduinoRig& board = plugIn(c.fault);
            vesk::ProgrammerChoice choice;
            choice.kind = vesk::ProgrammerChoice::Kind::Arduino;
            choice.serialPort = c.absentPort ? "/dev/pts/no-such-board" : board.path();
            QString problem;
            ASSERT_TRUE(frame->useProgrammer(choice, &problem)) << problem.toStdString();
            vesk::Prompts::clearShown();
            memoryTableDialog->hide();

            if (download) {
                // The download's failure says why in its caption, as for any port that fails.
                programHex(Program);
                EXPECT_EQ(progressDialog->captionLabel->text().trimmed(), text(c.message));
                EXPECT_EQ(steps().last(), "Proses Pengisian Gagal");
                EXPECT_FALSE(steps().contains("Proses Pengisian Berhasil"));
                EXPECT_FALSE(frame->chipWorkRunning());
                EXPECT_TRUE(vesk::Prompts::shown().isEmpty()) << vesk::Prompts::shown().join('\n').toStdString();
                progressDialog->actionButton->click();
                finishChipWork();
            } else {
                serve(frame->readRomAction);
                EXPECT_FALSE(memoryTableDialog->isVisible());
                EXPECT_FALSE(progressDialog->isVisible());
                EXPECT_EQ(vesk::Prompts::shown(), QStringList{text(c.message)});
            }
            EXPECT_FALSE(board.port.isOpen());
        }
    }
}

TEST_F(ArduinoStation, TryingABoardThatDoesNotAnswerShowsWhyInTheWindow)
{
    plugIn("no-sketch");
    chooseArduino(QString::fromStdString(rig->path()), tryButton);
    EXPECT_EQ(programmerWindow->trialLabel->text(), text(vesk::ArduinoIspNoSyncText));
    EXPECT_TRUE(programmerWindow->isVisible());
    EXPECT_FALSE(rig->port.isOpen());

    // "Batal" goes back to the simulated chip the window was opened with.
    programmerWindow->cancelButton->click();
    EXPECT_EQ(frame->statusPanels[1]->text(), "SIM");
    ASSERT_NE(frame->programmer(), nullptr);
    EXPECT_TRUE(frame->programmer()->simulated());
}

} // namespace
