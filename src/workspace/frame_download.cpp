// The download: "Program ke MCU", the download tick and the progress dialog's button.
#include "MDIFrame.h"

void TFrameForm::ProgramToMcuClick()
{
}

void TFrameForm::Timer3Timer()
{
}

void TFrameForm::ProgressButtonClick()
{
}
