// The chip services and the download when an Arduino as ISP is the programmer. Each runs
// whole, from opening the port to closing it, and blocks the GUI thread meanwhile as the
// cable's services do; a failure shows the client's text saying what to check.
#include "frame_window.h"

#include "dialogs/chip_type_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/prompts.h"
#include "link/chip_services.h"
#include "programmers/arduino_chip_services.h"
#include "programmers/arduino_download.h"
#include "programmers/arduino_programmer.h"

#include <QLabel>

bool FrameWindow::serveOnArduino(ChipService service)
{
    if (!arduino_)
        return false;
    vesk::ArduinoIsp& isp = arduino_->client();
    vesk::ArduinoIspStatus status = vesk::ArduinoIspStatus::Ok;
    switch (service) {
    case ChipService::Identify: {
        const vesk::ArduinoIdentity identity = vesk::identifyOverArduino(isp);
        status = identity.status;
        if (status == vesk::ArduinoIspStatus::Ok) {
            chipTypeDialog->typeLabel->setText(QStringLiteral("Type MCU : ") + QString::fromStdString(identity.chipType));
            chipTypeDialog->show();
        }
        break;
    }
    case ChipService::Erase:
        status = vesk::eraseOverArduino(isp);
        if (status == vesk::ArduinoIspStatus::Ok)
            vesk::Prompts::message(this, QString::fromUtf8(vesk::EraseDoneText));
        break;
    case ChipService::ReadMemory:
        status = vesk::readMemoryOverArduino(isp, *progressDialog, *memoryTableDialog);
        break;
    case ChipService::BlankCheck:
        status = vesk::blankCheckWithProgress(isp, *progressDialog).status;
        break;
    }
    if (status != vesk::ArduinoIspStatus::Ok)
        vesk::Prompts::message(this, QString::fromUtf8(vesk::arduinoIspStatusText(status)));
    return true;
}

void FrameWindow::downloadOnArduino()
{
    progressDialog->setButtonCaption("BATAL");
    progressDialog->setCaptionTone(vesk::DownloadView::Tone::Blue);
    progressDialog->show();
    progressDialog->refresh();
    setDownloadRunning(true);
    const vesk::ArduinoDownloadResult result = vesk::downloadOverArduino(arduino_->client(), imageTable, *progressDialog);
    setDownloadRunning(false);
    if (!result.problem.empty())
        vesk::Prompts::message(progressDialog, QString::fromStdString(result.problem));
}
