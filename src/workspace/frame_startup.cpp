// Start-up of the frame window: the port and the programming lines' idle state.
#include "MDIFrame.h"

#include "dialogs/prompts.h"
#include "link/programmer.h"
#include "platform/port_selection.h"

#include <QLabel>

void TFrameForm::FormCreate()
{
    const auto selection = vesk::portSelectionFromEnvironment();
    if (!selection) {
        vesk::Prompts::error(this, QStringLiteral("VESKATRA_PORT tidak dikenal."));
        return;
    }
    vesk::ProgrammerOptions options;
    // The user watches the simulated chip's pauses pass.
    options.realSleeps = true;
    std::string reason;
    auto programmer = vesk::Programmer::open(*selection, options, &reason);
    if (!programmer) {
        vesk::Prompts::error(this, QStringLiteral("Port tidak dapat dibuka: ") + QString::fromStdString(reason));
        return;
    }
    programmer->link().Release();
    setProgrammer(std::move(programmer));
}

void TFrameForm::Timer1Timer()
{
}
