#include "dialogs/qt_translation.h"

#include <QApplication>
#include <gtest/gtest.h>

// GUI tests drive real windows, so one QApplication lives for the whole run.
// The offscreen platform keeps them independent of a display; Qt's own texts
// are in Indonesian as in the program.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vesk::installQtTranslation(app);
    return RUN_ALL_TESTS();
}
