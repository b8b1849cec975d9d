// The build: the Compile press, the listing poll and the build result's "OK".
#include "MDIFrame.h"

void TFrameForm::CompilebuttonClick()
{
}

void TFrameForm::Timer2Timer()
{
}

void TFrameForm::BuildResultOkClick()
{
}
