#include "station_windows.h"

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
#include "dialogs/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class StationWindows : public testing::Environment {
public:
    void SetUp() override
    {
        vesk::Prompts::setScripted(true);
        applyStationLook(*qApp);
        new TForm1;
        new TForm2;
        new TForm3;
        new TForm4;
        new TForm5;
        new TForm6;
        new TForm7;
        new TForm9;
        new TForm10;
    }
};

const testing::Environment* const registered = testing::AddGlobalTestEnvironment(new StationWindows);

} // namespace

void hideStationWindows()
{
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form2, Form3, Form4, Form5, Form6, Form7,
                                                           Form9, Form10})
        window->hide();
}
