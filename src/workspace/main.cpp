// The program entry: the title, the long-lived windows in their fixed order,
// the message loop.
#include "dialogs/Unit1.h"
#include "dialogs/Unit10.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit6.h"
#include "dialogs/Unit7.h"
#include "dialogs/Unit9.h"
#include "dialogs/look.h"
#include "workspace/MDIFrame.h"
#include "setup/Unit8.h"
#include "workspace/bench_hooks.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VeskAtra Loader 5"));
    applyStationLook(app);

    // Each window's constructor sets its global instance.
    new TFrameForm;
    new TForm1(FrameForm);
    new TForm2(FrameForm);
    new TForm3(FrameForm);
    new TForm4(FrameForm);
    new TForm5(FrameForm);
    new TForm6(FrameForm);
    new TForm7(FrameForm);
    new TForm8(FrameForm);
    new TForm9(FrameForm);
    new TForm10(FrameForm);
    FrameForm->connectDialogs();
    FrameForm->show();
    vesk::applyBenchHooks(*FrameForm);
    return app.exec();
}
