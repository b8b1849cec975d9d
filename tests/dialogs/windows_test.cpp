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

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

class Windows : public testing::Test {
protected:
    void SetUp() override { hideStationWindows(); }
    void TearDown() override { hideStationWindows(); }
};

// ---- services panel ----

struct ServiceButton {
    const char* caption;
    QPushButton* TForm4::*button;
    void (TForm4::*signal)();
    bool panelStaysOpen;
};

TEST_F(Windows, ServicesPanelHidesBeforeTheLongServicesOnly)
{
    const ServiceButton buttons[] = {
        {"Hapus ROM", &TForm4::SXSkinButton1, &TForm4::eraseRequested, true},
        {"Baca ROM", &TForm4::SXSkinButton2, &TForm4::readRequested, false},
        {"Cek Blank Data", &TForm4::SXSkinButton3, &TForm4::blankCheckRequested, false},
        {"Cek Type MCU", &TForm4::SXSkinButton4, &TForm4::identifyRequested, true},
    };
    for (const ServiceButton& service : buttons) {
        SCOPED_TRACE(service.caption);
        QPushButton* button = Form4->*service.button;
        EXPECT_EQ(button->text(), QString::fromUtf8(service.caption));
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        Form4->show();
        int emitted = 0;
        bool visibleWhenEmitted = true;
        auto connection = QObject::connect(Form4, service.signal, [&] {
            ++emitted;
            visibleWhenEmitted = Form4->isVisible();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QObject::disconnect(connection);
        EXPECT_EQ(emitted, 1);
        EXPECT_EQ(visibleWhenEmitted, service.panelStaysOpen);
        EXPECT_EQ(Form4->isVisible(), service.panelStaysOpen);
    }
}

TEST_F(Windows, ReadingRomPaintsTheProgressCaptionBlueFirst)
{
    Form2->setCaptionBackground(Qt::red);
    QColor colourWhenEmitted;
    auto connection = QObject::connect(Form4, &TForm4::readRequested, [&] {
        colourWhenEmitted = Form2->SXSkinLabel1->palette().color(QPalette::Window);
    });
    Form4->show();
    QTest::mouseClick(Form4->SXSkinButton2, Qt::LeftButton);
    QObject::disconnect(connection);
    EXPECT_EQ(colourWhenEmitted, QColor(Qt::blue));
    // The caption text keeps its own colour.
    EXPECT_EQ(Form2->SXSkinLabel1->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(Windows, ServicesPanelSelesaiOnlyHides)
{
    QSignalSpy erase(Form4, &TForm4::eraseRequested), read(Form4, &TForm4::readRequested),
        blank(Form4, &TForm4::blankCheckRequested), identify(Form4, &TForm4::identifyRequested);
    Form4->show();
    QTest::mouseClick(Form4->SXSkinButton5, Qt::LeftButton);
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_EQ(erase.count() + read.count() + blank.count() + identify.count(), 0);
}

// ---- lock bits ----

TEST_F(Windows, LockBitSelesaiAsksForLockEvenWithoutChangeAndKeepsTheChoice)
{
    EXPECT_FALSE(Form6->lock1->isChecked() || Form6->lock2->isChecked() || Form6->lock3->isChecked());
    bool visibleWhenEmitted = false;
    int emitted = 0;
    auto connection = QObject::connect(Form6, &TForm6::lockRequested, [&] {
        ++emitted;
        visibleWhenEmitted = Form6->isVisible();
    });
    Form6->show();
    QTest::mouseClick(Form6->SXSkinButton1, Qt::LeftButton);
    EXPECT_EQ(emitted, 1);
    EXPECT_TRUE(visibleWhenEmitted);
    EXPECT_FALSE(Form6->isVisible());

    Form6->show();
    Form6->lock2->setChecked(true);
    QTest::mouseClick(Form6->SXSkinButton1, Qt::LeftButton);
    Form6->show();
    QTest::mouseClick(Form6->SXSkinButton1, Qt::LeftButton);
    QObject::disconnect(connection);
    EXPECT_EQ(emitted, 3);
    EXPECT_TRUE(Form6->lock2->isChecked());
    EXPECT_FALSE(Form6->lock1->isChecked() || Form6->lock3->isChecked());
    Form6->lock2->setChecked(false);
}

// ---- windows nothing shows ----

TEST_F(Windows, NoActionShowsTheFolderOrAboutWindow)
{
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form2, Form3, Form4, Form5, Form6, Form10}) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            window->show();
            button->show();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_FALSE(Form7->isVisible()) << qPrintable(button->text());
            EXPECT_FALSE(Form9->isVisible()) << qPrintable(button->text());
        }
    }
}

TEST_F(Windows, ClosingButtonsOnlyHide)
{
    struct Closer {
        QWidget* window;
        QPushButton* button;
        const char* caption;
    };
    const Closer closers[] = {
        {Form1, Form1->SXSkinButton2, "Selesai"}, {Form3, Form3->SXSkinButton1, "Selesai"},
        {Form5, Form5->SXSkinButton1, "Selesai"}, {Form7, Form7->SXSkinButton1, "Oke"},
        {Form7, Form7->SXSkinButton2, "Batal"},   {Form9, Form9->SXSkinButton1, "Tutup"},
        {Form10, Form10->SXSkinButton1, "Oke"},
    };
    for (const Closer& closer : closers) {
        SCOPED_TRACE(closer.caption);
        EXPECT_EQ(closer.button->text(), QString::fromUtf8(closer.caption));
        closer.window->show();
        closer.button->show();
        QTest::mouseClick(closer.button, Qt::LeftButton);
        EXPECT_FALSE(closer.window->isVisible());
    }
    // A window closed by its close control is hidden, not destroyed.
    Form10->show();
    Form10->close();
    EXPECT_FALSE(Form10->isVisible());
    EXPECT_EQ(Form10->SXSkinLabel1->text(), QStringLiteral("Komunikasi Gagal. Micro Controller tidak Mersepon."));
}

TEST_F(Windows, EscapeClosesNoStationWindow)
{
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form2, Form4, Form6, Form10}) {
        window->show();
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
        window->hide();
    }
}

TEST_F(Windows, CaptionsSizesAndStayOnTop)
{
    struct Window {
        QWidget* window;
        const char* caption;
        QSize client;
        bool onTop;
    };
    const Window windows[] = {
        {Form1, "VeskAtra", {292, 153}, true},          {Form2, "VeskAtra Loader 5", {393, 218}, true},
        {Form3, "VeskAtra Loader 5", {480, 441}, false}, {Form4, "", {197, 300}, true},
        {Form5, "VeskAtra Loader 5", {260, 111}, true},  {Form6, "", {222, 209}, true},
        {Form7, "", {225, 396}, false},                  {Form9, "Programmer", {548, 237}, false},
        {Form10, "VeskAtra", {321, 95}, true},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.window->objectName().toStdString());
        EXPECT_EQ(w.window->windowTitle(), QString::fromUtf8(w.caption));
        EXPECT_EQ(w.window->size(), w.client);
        EXPECT_EQ(bool(w.window->windowFlags() & Qt::WindowStaysOnTopHint), w.onTop);
        EXPECT_FALSE(w.window->isVisible());
    }
    EXPECT_TRUE(Form2->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NE(Form3->minimumSize(), Form3->maximumSize()); // the memory table is resizable
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());
}

TEST_F(Windows, ShownAtTheCentreOfTheMainWindow)
{
    QMainWindow frame;
    frame.setGeometry(120, 80, 749, 549);
    frame.show();
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form4, Form10}) {
        window->show();
        EXPECT_LE((window->geometry().center() - frame.frameGeometry().center()).manhattanLength(), 2)
            << window->objectName().toStdString();
        window->hide();
    }
}

// ---- memory table ----

TEST_F(Windows, MemoryTableHeaderWidthsAndNumbering)
{
    EXPECT_EQ(Form3->rowCount(), 200);
    EXPECT_EQ(Form3->StringGrid1->columnCount(), 17);
    const QStringList header = {" Address", " 00", " 01", " 02", " 03", " 04", " 05", " 06", " 07",
                                " 08",      " 09", " 0A", " 0B", " 0C", " 0D", " 0E", " 0F"};
    const int widths[17] = {50, 23, 23, 23, 23, 25, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23};
    for (int column = 0; column < 17; ++column) {
        EXPECT_EQ(Form3->cellText(0, column), header[column]) << column;
        EXPECT_EQ(Form3->StringGrid1->columnWidth(column), widths[column]) << column;
    }
    EXPECT_EQ(Form3->StringGrid1->verticalHeader()->defaultSectionSize(), 18);
    EXPECT_EQ(Form3->StringGrid1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Form3->StringGrid1->viewport()->cursor().shape(), Qt::IBeamCursor);
    // The address column is fixed: header-coloured and not selectable, in new rows too.
    for (int row : {0, 198}) {
        const QTableWidgetItem* address = Form3->StringGrid1->item(row, 0);
        ASSERT_NE(address, nullptr) << row;
        EXPECT_EQ(address->background().color(), QColor(235, 254, 241)) << row;
        EXPECT_FALSE(address->flags() & Qt::ItemIsSelectable) << row;
    }

    // Data row 1 holds addresses 0000..000F; rows are written before they are counted.
    Form3->setCell(1, 0, "   0000");
    Form3->setCell(1, 16, " 0F");
    Form3->setRowCount(2);
    Form3->setCell(513 - 1, 1, " 5A");
    Form3->setRowCount(513);
    EXPECT_EQ(Form3->rowCount(), 513);
    EXPECT_EQ(Form3->StringGrid1->item(511, 0)->background().color(), QColor(235, 254, 241));
    EXPECT_EQ(Form3->cellText(1, 0), QStringLiteral("   0000"));
    EXPECT_EQ(Form3->cellText(1, 16), QStringLiteral(" 0F"));
    EXPECT_EQ(Form3->cellText(512, 1), QStringLiteral(" 5A"));
    EXPECT_EQ(Form3->cellText(0, 1), QStringLiteral(" 00"));

    // Fewer rows keep the header; the grid is not cleared between reads.
    Form3->setRowCount(2);
    EXPECT_EQ(Form3->rowCount(), 2);
    EXPECT_EQ(Form3->cellText(1, 16), QStringLiteral(" 0F"));
    Form3->setCell(1, 1, " FF");
    EXPECT_EQ(Form3->cellText(1, 16), QStringLiteral(" 0F"));
    Form3->setRowCount(200);
}

// ---- build result dialog ----

TEST_F(Windows, BuildResultStates)
{
    struct State {
        const char* name;
        std::function<void()> enter;
        QString status;
        bool program, third, done;
        Qt::CursorShape cursor;
    };
    const QString file = QStringLiteral("/home/siswa/blink.V51");
    const State states[] = {
        {"building", [&] { Form1->showBuilding(file); }, "Compile", false, false, false, Qt::WaitCursor},
        {"success", [&] { Form1->showSuccess(file); }, "Compail Berhasil", true, false, true, Qt::ArrowCursor},
        {"errors", [&] { Form1->showErrors(file, 3); }, "Di temukan 3 Kesalahan.", false, true, false,
         Qt::ArrowCursor},
        {"cannot run", [&] { Form1->setStatusText(QStringLiteral("Assembler tidak dapat dijalankan.")); },
         "Assembler tidak dapat dijalankan.", false, false, true, Qt::ArrowCursor},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        Form1->hide();
        state.enter();
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_EQ(Form1->SXSkinLabel1->text(), state.status);
        EXPECT_EQ(Form1->SXSkinLabel2->text(), file);
        EXPECT_EQ(Form1->SXSkinButton1->isVisible(), state.program);
        EXPECT_EQ(Form1->SXSkinButton3->isVisible(), state.third);
        EXPECT_EQ(Form1->SXSkinButton2->isVisible(), state.done);
        EXPECT_EQ(Form1->cursor().shape(), state.cursor);
    }
    EXPECT_EQ(Form1->SXSkinButton3->text(), QStringLiteral("OK"));

    QSignalSpy program(Form1, &TForm1::programRequested), ok(Form1, &TForm1::okRequested);
    Form1->showSuccess(file);
    QTest::mouseClick(Form1->SXSkinButton1, Qt::LeftButton);
    Form1->showErrors(file, 1);
    QTest::mouseClick(Form1->SXSkinButton3, Qt::LeftButton);
    EXPECT_EQ(program.count(), 1);
    EXPECT_EQ(ok.count(), 1);
    EXPECT_TRUE(Form1->isVisible()); // the frame's build code hides it when it is done
}

// ---- progress dialog ----

TEST_F(Windows, ProgressDialogAsCreatedAndAsDriven)
{
    TForm2* const shared = Form2;
    TForm2 fresh;
    Form2 = shared; // the fresh dialog must not take the shared one's place
    EXPECT_EQ(fresh.SXSkinLabel1->text(), QStringLiteral("PROSES DOWNLOAD SEDANG BERLANGSUNG"));
    EXPECT_EQ(fresh.ProgressBar1->minimum(), 0);
    EXPECT_EQ(fresh.ProgressBar1->maximum(), 100);
    EXPECT_EQ(fresh.ProgressBar1->value(), 23);
    EXPECT_EQ(fresh.Address->text(), QStringLiteral("Address : 0000"));
    EXPECT_EQ(fresh.write->text(), QStringLiteral("Write       : 00"));
    EXPECT_EQ(fresh.read->text(), QStringLiteral("Read      : 00"));
    EXPECT_EQ(fresh.SXSkinButton1->text(), QStringLiteral("BATAL"));
    EXPECT_EQ(fresh.ListBox1->count(), 0);

    vesk::DownloadView& view = fresh;
    view.show();
    view.setCaption(" Proses Download Sedang Berlangsung.");
    view.setProgressRange(0, 12);
    view.setProgress(7);
    view.setLabelsVisible(true, false, true);
    view.addStep("Menghapus Data pada MCU");
    view.addStep("Mengisi Program dan Ferivikasi");
    view.setCaptionTone(vesk::DownloadView::Tone::Red);
    view.setButtonCaption("Selesai");
    view.refresh();
    EXPECT_EQ(fresh.SXSkinLabel1->text(), QStringLiteral(" Proses Download Sedang Berlangsung."));
    EXPECT_EQ(fresh.ProgressBar1->maximum(), 12);
    EXPECT_EQ(fresh.ProgressBar1->value(), 7);
    EXPECT_TRUE(fresh.Address->isVisible());
    EXPECT_FALSE(fresh.write->isVisible());
    EXPECT_EQ(fresh.ListBox1->count(), 2);
    EXPECT_EQ(fresh.ListBox1->item(1)->text(), QStringLiteral("Mengisi Program dan Ferivikasi"));
    EXPECT_EQ(fresh.SXSkinLabel1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(fresh.SXSkinButton1->text(), QStringLiteral("Selesai"));

    // A long address text is shown whole, not cut at the label's first width.
    view.setAddressText(" Address : 0BCA");
    EXPECT_GE(fresh.Address->width(), fresh.Address->sizeHint().width());
    EXPECT_EQ(fresh.Address->pos(), QPoint(12, 59));

    QSignalSpy clicked(&fresh, &TForm2::buttonClicked);
    QTest::mouseClick(fresh.SXSkinButton1, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(fresh.isVisible()); // the download logic decides what the button does
    fresh.clearSteps();
    EXPECT_EQ(fresh.ListBox1->count(), 0);
    view.hide();
    EXPECT_FALSE(fresh.isVisible());
}

// The services block the event loop and bring the progress dialog on screen
// meanwhile: no timer tick (a download row, an editor tick) may run inside.
TEST_F(Windows, PaintingWhileBlockedRunsNoTimer)
{
    int ticks = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    vesk::DownloadView& view = *Form2;
    view.show();
    view.setCaption("Memory masih Kosong.");
    view.refresh();
    view.hide();
    Form4->show();
    QTest::mouseClick(Form4->SXSkinButton2, Qt::LeftButton);
    Form4->show();
    QTest::mouseClick(Form4->SXSkinButton3, Qt::LeftButton);
    EXPECT_EQ(ticks, 0);
}

TEST_F(Windows, ChipTypeDialogKeepsItsText)
{
    EXPECT_EQ(Form5->typeLabel->text(), QStringLiteral("Type MCU : "));
    Form5->typeLabel->setText(QStringLiteral("Type MCU : AT89S52"));
    Form5->show();
    QTest::mouseClick(Form5->SXSkinButton1, Qt::LeftButton);
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(Form5->typeLabel->text(), QStringLiteral("Type MCU : AT89S52"));
    Form5->typeLabel->setText(QStringLiteral("Type MCU : "));
}

} // namespace
