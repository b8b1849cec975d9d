// The chip services the user starts by hand: identification, erase, memory read
// and blank check. They run on the chip worker; their results come back here (a
// port that fails under one is reported by the frame's chip work, frame_chip_work.cpp).
#include "frame_window.h"

#include "chip_view_relay.h"
#include "dialogs/communication_failure_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/chip_type_dialog.h"
#include "dialogs/prompts.h"
#include "link/chip_services.h"
#include "programmers/hookup.h"

#include <QLabel>

#include <memory>

bool FrameWindow::serviceMayStart()
{
    if (chipWorkRunning()) {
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
    auto identity = std::make_shared<vesk::ChipIdentity>();
    startChipWork([this, identity] { *identity = vesk::identifyChip(programmer_->programmer()); },
                  [this, identity] {
                      if (identity->outcome == vesk::ServiceOutcome::NoAnswer) {
                          showCommunicationFailure();
                          return;
                      }
                      chipTypeDialog->typeLabel->setText(QString::fromUtf8(vesk::ChipTypePrefix)
                                                         + QString::fromStdString(identity->chipType));
                      chipTypeDialog->show();
                  });
}

void FrameWindow::startService(std::function<vesk::ServiceOutcome()> service, std::function<void()> done)
{
    if (!serviceMayStart())
        return;
    auto outcome = std::make_shared<vesk::ServiceOutcome>(vesk::ServiceOutcome::NoAnswer);
    startChipWork([outcome, service = std::move(service)] { *outcome = service(); },
                  [this, outcome, done = std::move(done)] {
                      if (*outcome == vesk::ServiceOutcome::NoAnswer)
                          showCommunicationFailure();
                      else if (done)
                          done();
                  });
}

void FrameWindow::eraseRom()
{
    startService([this] { return vesk::eraseChip(programmer_->programmer()); },
                 [this] { vesk::Prompts::message(this, QString::fromUtf8(vesk::EraseDoneText)); });
}

void FrameWindow::readRomFromToolbar()
{
    // Saved as HEX, the bytes read are proposed beside the source in hand.
    memoryTableDialog->setSourceFile(currentFileName);
    startService([this] {
        return vesk::readMemory(programmer_->programmer(), chipViews_->progress(), chipViews_->table());
    });
}

void FrameWindow::blankCheck()
{
    startService([this] { return vesk::blankCheck(programmer_->programmer(), chipViews_->progress()).outcome; });
}
