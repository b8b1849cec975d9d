// The chip services the user starts by hand: identification, erase, memory read
// and blank check. They block the GUI thread from the first port access to the last.
#include "frame_window.h"

#include "dialogs/communication_failure_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/chip_type_dialog.h"
#include "dialogs/prompts.h"
#include "link/chip_services.h"
#include "platform/port_backend.h"
#include "programmers/hookup.h"

#include <QLabel>

namespace {

const QString DownloadBusyText = QStringLiteral("Proses Download sedang berjalan. Tunggu sampai selesai.");

// Runs a chip service; a port that fails under it (the service has ended its job) is
// reported with its reason, and the progress dialog it may have shown goes away.
template <typename Service>
void reportingPortFailure(QWidget* parent, Service service)
{
    try {
        service();
    } catch (const vesk::PortError& failure) {
        progressDialog->hide();
        vesk::Prompts::message(parent, QString::fromUtf8(failure.what()));
    }
}

} // namespace

bool FrameWindow::serviceMayStart()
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
void FrameWindow::showCommunicationFailure()
{
    communicationFailureDialog->show();
}

void FrameWindow::identifyChip()
{
    if (!serviceMayStart())
        return;
    reportingPortFailure(this, [this] {
        const vesk::ChipIdentity identity = vesk::identifyChip(programmer_->programmer());
        if (identity.outcome == vesk::ServiceOutcome::NoAnswer) {
            showCommunicationFailure();
            return;
        }
        chipTypeDialog->typeLabel->setText(QString::fromUtf8(vesk::ChipTypePrefix) + QString::fromStdString(identity.chipType));
        chipTypeDialog->show();
    });
}

void FrameWindow::eraseRom()
{
    if (!serviceMayStart())
        return;
    reportingPortFailure(this, [this] {
        if (vesk::eraseChip(programmer_->programmer()) == vesk::ServiceOutcome::NoAnswer) {
            showCommunicationFailure();
            return;
        }
        vesk::Prompts::message(this, QString::fromUtf8(vesk::EraseDoneText));
    });
}

void FrameWindow::readRomFromToolbar()
{
    if (!serviceMayStart())
        return;
    reportingPortFailure(this, [this] {
        if (vesk::readMemory(programmer_->programmer(), *progressDialog, *memoryTableDialog)
            == vesk::ServiceOutcome::NoAnswer)
            showCommunicationFailure();
    });
}

void FrameWindow::blankCheck()
{
    if (!serviceMayStart())
        return;
    reportingPortFailure(this, [this] {
        if (vesk::blankCheck(programmer_->programmer(), *progressDialog).outcome == vesk::ServiceOutcome::NoAnswer)
            showCommunicationFailure();
    });
}
