// The programmer the station drives: the choice applied, the status bar's name for it and
// the programmer window's "Coba", "Simpan" and "Batal".
#include "frame_window.h"

#include "dialogs/programmer_window.h"
#include "dialogs/prompts.h"
#include "link/chip_services.h"
#include "programmers/hookup.h"
#include "setup/port_access.h"
#include "setup/startup.h"

#include <QLabel>
#include <QStandardPaths>

#include <filesystem>
#include <memory>

namespace {

// The programmer a choice names, ready for its first job; null with the reason. A cable
// runs one empty job first, so its port is known to open and be claimed; an Arduino is
// left alone until a job opens its port, which resets the board.
std::unique_ptr<vesk::Hookup> openChoice(const vesk::ProgrammerChoice& choice, QString* problem)
{
    using Kind = vesk::ProgrammerChoice::Kind;
    std::error_code ec;
    if (choice.kind == Kind::Parallel && !std::filesystem::exists(choice.parallelPort, ec)) {
        *problem = vesk::missingParallelPortMessage(choice.parallelPort);
        return nullptr;
    }
    if (choice.kind == Kind::Arduino && choice.serialPort.empty()) {
        *problem = QStringLiteral("Isi port serial Arduino, misalnya /dev/ttyACM0.");
        return nullptr;
    }
    vesk::ProgrammerOptions options;
    // The user watches the simulated chip's pauses pass.
    options.realSleeps = true;
    std::string error;
    auto programmer = choice.kind == Kind::Arduino
                          ? vesk::findProgrammerEntry(choice.entryName())->open({}, choice.options(options), &error)
                          : vesk::portOpener(choice.portSelection(), options)(&error);
    if (!programmer) {
        *problem = choice.kind == Kind::Parallel
                       ? QStringLiteral("Port paralel %1 tidak dapat dibuka: %2")
                             .arg(QString::fromStdString(choice.parallelPort), QString::fromStdString(error))
                       : vesk::simulatedChipFailedMessage(error);
        return nullptr;
    }
    return programmer;
}

} // namespace

bool FrameWindow::useProgrammer(const vesk::ProgrammerChoice& choice, QString* problem)
{
    if (choice == programmerChoice_ && programmer_)
        return true;
    if (chipWorkRunning()) {
        *problem = DownloadBusyText;
        return false;
    }
    // The port in use goes first: the same device cannot be claimed twice.
    std::unique_ptr<vesk::Hookup> previous = std::move(programmer_);
    download_.reset();
    previous.reset();
    auto programmer = openChoice(choice, problem);
    if (!programmer) {
        showProgrammerName();
        return false;
    }
    setProgrammer(std::move(programmer), choice);
    return true;
}

void FrameWindow::showProgrammerName()
{
    statusPanels[1]->setText(programmer_ ? programmerChoice_.statusText() : QString());
}

void FrameWindow::showProgrammerWindow()
{
    if (!programmerWindow)
        return;
    // Made after the frame, reached only from here.
    connect(programmerWindow, &ProgrammerWindow::trialRequested, this, &FrameWindow::tryProgrammer, Qt::UniqueConnection);
    connect(programmerWindow, &ProgrammerWindow::choiceAccepted, this, &FrameWindow::keepProgrammer, Qt::UniqueConnection);
    connect(programmerWindow, &ProgrammerWindow::cancelled, this, &FrameWindow::programmerWindowCancelled,
            Qt::UniqueConnection);
    choiceBeforeWindow_ = programmerChoice_;
    programmerWindow->showChoice(programmerChoice_);
    programmerWindow->show();
    programmerWindow->raise();
    programmerWindow->activateWindow();
}

void FrameWindow::tryProgrammer(const vesk::ProgrammerChoice& choice)
{
    QString problem;
    if (!useProgrammer(choice, &problem)) {
        programmerWindow->showTrialResult(problem);
        return;
    }
    // On the chip worker, as every job on the programmer.
    auto text = std::make_shared<QString>();
    startChipWork([this, text] { *text = readChipTypeText(); },
                  [text] {
                      if (programmerWindow)
                          programmerWindow->showTrialResult(*text);
                  });
}

void FrameWindow::keepProgrammer(const vesk::ProgrammerChoice& choice)
{
    QString problem;
    if (!useProgrammer(choice, &problem)) {
        programmerWindow->showTrialResult(problem);
        return;
    }
    programmerWindow->hide();
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!vesk::saveProgrammerChoice(configHome, choice, &problem))
        vesk::Prompts::error(this, problem);
}

void FrameWindow::programmerWindowCancelled()
{
    QString problem;
    if (!(programmerChoice_ == choiceBeforeWindow_))
        useProgrammer(choiceBeforeWindow_, &problem);
}

QString FrameWindow::readChipTypeText()
{
    if (!programmer_)
        return QString::fromUtf8(vesk::NoAnswerText);
    vesk::ChipIdentity identity;
    try {
        identity = vesk::identifyChip(programmer_->programmer());
    } catch (const vesk::PortError& failure) {
        return QString::fromUtf8(failure.what());
    }
    if (identity.outcome == vesk::ServiceOutcome::NoAnswer)
        return QString::fromUtf8(vesk::NoAnswerText);
    return QString::fromUtf8(vesk::ChipTypePrefix) + QString::fromStdString(identity.chipType);
}
