// The chip services the user starts by hand: identification, erase, memory read
// and blank check. They block the GUI thread from the first port access to the last.
#include "MDIFrame.h"

#include "dialogs/Unit10.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit5.h"
#include "dialogs/prompts.h"
#include "link/chip_services.h"
#include "link/programmer.h"

#include <QLabel>

namespace {

const QString DownloadBusyText = QStringLiteral("Proses Download sedang berjalan. Tunggu sampai selesai.");
const QString EraseDoneText = QStringLiteral("Penghapusan ROM Selesai !.");

} // namespace

bool TFrameForm::serviceMayStart()
{
    if (downloadRunning_) {
        vesk::Prompts::message(this, DownloadBusyText);
        return false;
    }
    if (!programmer_) {
        showCommunicationFailure();
        return false;
    }
    return true;
}

// The chip did not answer ProgramEnable: the service has let the target go and
// closed the port, and reports nothing it did not read.
void TFrameForm::showCommunicationFailure()
{
    Form10->show();
}

void TFrameForm::CekSignature1Click()
{
    if (!serviceMayStart())
        return;
    const vesk::ChipIdentity identity = vesk::identifyChip(programmer_->link());
    if (identity.outcome == vesk::ServiceOutcome::NoAnswer) {
        showCommunicationFailure();
        return;
    }
    Form5->typeLabel->setText(QStringLiteral("Type MCU : ") + QString::fromStdString(identity.chipType));
    Form5->show();
}

void TFrameForm::HapusROM1Click()
{
    if (!serviceMayStart())
        return;
    if (vesk::eraseChip(programmer_->link()) == vesk::ServiceOutcome::NoAnswer) {
        showCommunicationFailure();
        return;
    }
    vesk::Prompts::message(this, EraseDoneText);
}

void TFrameForm::ToolButton9Click()
{
    if (!serviceMayStart())
        return;
    if (vesk::readMemory(programmer_->link(), *Form2, *Form3) == vesk::ServiceOutcome::NoAnswer)
        showCommunicationFailure();
}

void TFrameForm::BlankChek1Click()
{
    if (!serviceMayStart())
        return;
    if (vesk::blankCheck(programmer_->link(), *Form2).outcome == vesk::ServiceOutcome::NoAnswer)
        showCommunicationFailure();
}
