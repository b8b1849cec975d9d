/*
 * Drives the station's shared dialogs with simulated clicks and keys, and checks what each one
 * shows, emits and whether it stays open. The dialogs are global objects created once for the
 * whole run, so the fixture hides all of them before and after every test. Tests that change a
 * dialog's text, check state or row count put it back before returning, so later tests see it as
 * created.
 */
#include "station_windows.h"

#include "dialogs/build_result_dialog.h"
#include "dialogs/communication_failure_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/memory_table_dialog.h"
#include "dialogs/services_panel.h"
#include "dialogs/chip_type_dialog.h"
#include "dialogs/lock_bit_window.h"
#include "dialogs/folder_window.h"
#include "dialogs/about_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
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
#include <QWindow>

namespace {

class Windows : public testing::Test {
protected:
    void SetUp() override { hideStationWindows(); }
    void TearDown() override { hideStationWindows(); }
};

// ---- services panel ----

struct ServiceButton {
    const char* caption;
    // A member pointer to the panel's button, so one loop can click each service's button.
    QPushButton* ServicesPanel::*button;
    // The signal that the click must emit exactly once.
    void (ServicesPanel::*signal)();
    // Whether the panel is still shown both when the signal fires and after the click returns.
    bool panelStaysOpen;
};

// Erase and identify leave the panel open. Read and blank check hide it before their request is
// emitted.
TEST_F(Windows, ServicesPanelHidesBeforeTheLongServicesOnly)
{
    const ServiceButton buttons[] = {
        {"Hapus ROM", &ServicesPanel::eraseButton, &ServicesPanel::eraseRequested, true},
        {"Baca ROM", &ServicesPanel::readButton, &ServicesPanel::readRequested, false},
        {"Cek Blank Data", &ServicesPanel::blankCheckButton, &ServicesPanel::blankCheckRequested, false},
        {"Cek Type MCU", &ServicesPanel::identifyButton, &ServicesPanel::identifyRequested, true},
    };
    for (const ServiceButton& service : buttons) {
        SCOPED_TRACE(service.caption);
        QPushButton* button = servicesPanel->*service.button;
        EXPECT_EQ(button->text(), QString::fromUtf8(service.caption));
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        servicesPanel->show();
        int emitted = 0;
        bool visibleWhenEmitted = true;
        // Recording visibility inside the handler tells hiding before the request apart from
        // hiding after it.
        auto connection = QObject::connect(servicesPanel, service.signal, [&] {
            ++emitted;
            visibleWhenEmitted = servicesPanel->isVisible();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // The lambda captures this iteration's locals by reference, so it is disconnected before
        // they go out of scope.
        QObject::disconnect(connection);
        EXPECT_EQ(emitted, 1);
        EXPECT_EQ(visibleWhenEmitted, service.panelStaysOpen);
        EXPECT_EQ(servicesPanel->isVisible(), service.panelStaysOpen);
    }
}

TEST_F(Windows, ReadingRomPaintsTheProgressCaptionBlueFirst)
{
    // Starting from red means a blue result can only come from the read path, not from the dialog
    // as created.
    progressDialog->setCaptionBackground(Qt::red);
    QColor colourWhenEmitted;
    auto connection = QObject::connect(servicesPanel, &ServicesPanel::readRequested, [&] {
        colourWhenEmitted = progressDialog->captionLabel->palette().color(QPalette::Window);
    });
    servicesPanel->show();
    QTest::mouseClick(servicesPanel->readButton, Qt::LeftButton);
    QObject::disconnect(connection);
    EXPECT_EQ(colourWhenEmitted, QColor(Qt::blue));
    // The caption text keeps its own colour.
    EXPECT_EQ(progressDialog->captionLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(Windows, ServicesPanelSelesaiOnlyHides)
{
    // The spies count all four service requests together, so Done must emit none of them and only
    // hide the panel.
    QSignalSpy erase(servicesPanel, &ServicesPanel::eraseRequested), read(servicesPanel, &ServicesPanel::readRequested),
        blank(servicesPanel, &ServicesPanel::blankCheckRequested), identify(servicesPanel, &ServicesPanel::identifyRequested);
    servicesPanel->show();
    QTest::mouseClick(servicesPanel->doneButton, Qt::LeftButton);
    EXPECT_FALSE(servicesPanel->isVisible());
    EXPECT_EQ(erase.count() + read.count() + blank.count() + identify.count(), 0);
}

// ---- lock bits ----

TEST_F(Windows, LockBitSelesaiAsksForLockEvenWithoutChangeAndKeepsTheChoice)
{
    // The shared window must start with no lock bit checked, both as created and as earlier tests
    // leave it.
    EXPECT_FALSE(lockBitWindow->lock1->isChecked() || lockBitWindow->lock2->isChecked() || lockBitWindow->lock3->isChecked());
    bool visibleWhenEmitted = false;
    int emitted = 0;
    auto connection = QObject::connect(lockBitWindow, &LockBitWindow::lockRequested, [&] {
        ++emitted;
        visibleWhenEmitted = lockBitWindow->isVisible();
    });
    lockBitWindow->show();
    QTest::mouseClick(lockBitWindow->doneButton, Qt::LeftButton);
    EXPECT_EQ(emitted, 1);
    // The request fires while the window is still shown, and the window hides only afterwards.
    EXPECT_TRUE(visibleWhenEmitted);
    EXPECT_FALSE(lockBitWindow->isVisible());

    lockBitWindow->show();
    lockBitWindow->lock2->setChecked(true);
    QTest::mouseClick(lockBitWindow->doneButton, Qt::LeftButton);
    lockBitWindow->show();
    QTest::mouseClick(lockBitWindow->doneButton, Qt::LeftButton);
    QObject::disconnect(connection);
    // Three clicks, with and without a changed box, give three requests: one request per click.
    EXPECT_EQ(emitted, 3);
    // The checked box survives hiding and showing again.
    EXPECT_TRUE(lockBitWindow->lock2->isChecked());
    EXPECT_FALSE(lockBitWindow->lock1->isChecked() || lockBitWindow->lock3->isChecked());
    // Unchecked so the shared window returns to its created state.
    lockBitWindow->lock2->setChecked(false);
}

// ---- windows nothing shows ----

TEST_F(Windows, NoActionShowsTheFolderOrAboutWindow)
{
    // Every button of these seven windows is clicked. The window and the button are shown again
    // before each click, because an earlier click may have hidden either of them.
    for (QWidget* window : std::initializer_list<QWidget*>{buildResultDialog, progressDialog, memoryTableDialog, servicesPanel, chipTypeDialog, lockBitWindow, communicationFailureDialog}) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            window->show();
            button->show();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_FALSE(folderWindow->isVisible()) << qPrintable(button->text());
            EXPECT_FALSE(aboutWindow->isVisible()) << qPrintable(button->text());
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
    // Each closing button with the caption it must carry.
    const Closer closers[] = {
        {buildResultDialog, buildResultDialog->doneButton, "Selesai"}, {memoryTableDialog, memoryTableDialog->doneButton, "Selesai"},
        {chipTypeDialog, chipTypeDialog->doneButton, "Selesai"}, {folderWindow, folderWindow->okButton, "Oke"},
        {folderWindow, folderWindow->cancelButton, "Batal"},   {aboutWindow, aboutWindow->closeButton, "Tutup"},
        {communicationFailureDialog, communicationFailureDialog->okButton, "Oke"},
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
    communicationFailureDialog->show();
    // close() is called on the dialog itself rather than through a button. Reading its label
    // afterwards works only if close() left the object alive.
    communicationFailureDialog->close();
    EXPECT_FALSE(communicationFailureDialog->isVisible());
    EXPECT_EQ(communicationFailureDialog->messageLabel->text(), QStringLiteral("Komunikasi Gagal. Micro Controller tidak Mersepon."));
}

TEST_F(Windows, EscapeClosesNoStationWindow)
{
    // Escape must leave each of these windows open. The object name in the failure message tells
    // which window closed.
    for (QWidget* window : std::initializer_list<QWidget*>{buildResultDialog, progressDialog, servicesPanel, lockBitWindow, communicationFailureDialog}) {
        window->show();
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
        window->hide();
    }
}

// Checks the title, client size and stay-on-top flag of every station window, and that creation
// shows none of them.
TEST_F(Windows, CaptionsSizesAndStayOnTop)
{
    struct Window {
        QWidget* window;
        const char* caption;
        QSize client;
        bool onTop;
    };
    const Window windows[] = {
        {buildResultDialog, "VeskAtra", {292, 153}, true},          {progressDialog, "VeskAtra Loader 5", {393, 218}, true},
        {memoryTableDialog, "VeskAtra Loader 5", {600, 441}, false}, {servicesPanel, "", {197, 300}, true},
        {chipTypeDialog, "VeskAtra Loader 5", {260, 111}, true},  {lockBitWindow, "", {222, 209}, true},
        {folderWindow, "", {225, 396}, false},                  {aboutWindow, "Programmer", {548, 237}, false},
        {communicationFailureDialog, "VeskAtra", {321, 95}, true},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.window->objectName().toStdString());
        EXPECT_EQ(w.window->windowTitle(), QString::fromUtf8(w.caption));
        // size() is the client area, without any window-manager frame.
        EXPECT_EQ(w.window->size(), w.client);
        EXPECT_EQ(bool(w.window->windowFlags() & Qt::WindowStaysOnTopHint), w.onTop);
        EXPECT_FALSE(w.window->isVisible());
    }
    EXPECT_TRUE(progressDialog->windowFlags() & Qt::FramelessWindowHint);
    // Unequal minimum and maximum sizes make the table resizable. Equal sizes pin the build result
    // dialog at its size.
    EXPECT_NE(memoryTableDialog->minimumSize(), memoryTableDialog->maximumSize()); // the memory table is resizable
    EXPECT_EQ(buildResultDialog->minimumSize(), buildResultDialog->maximumSize());
}

TEST_F(Windows, ShownAtTheCentreOfTheMainWindow)
{
    QMainWindow frame;
    // Sets the main window's geometry directly, so the expected centre is known.
    frame.setGeometry(120, 80, 749, 549);
    frame.show();
    for (QWidget* window : std::initializer_list<QWidget*>{buildResultDialog, servicesPanel, communicationFailureDialog}) {
        window->show();
        // A tolerance of 2 pixels' Manhattan distance allows for rounding when halving an odd
        // width or height, such as the 749 here.
        EXPECT_LE((window->geometry().center() - frame.frameGeometry().center()).manhattanLength(), 2)
            << window->objectName().toStdString();
        window->hide();
    }
}

// ---- memory table ----

TEST_F(Windows, MemoryTableHeaderWidthsAndNumbering)
{
    // Row 0 is the header row, so the 200 created rows hold 199 data rows.
    EXPECT_EQ(memoryTableDialog->rowCount(), 200);
    EXPECT_EQ(memoryTableDialog->grid->columnCount(), 18);
    const QStringList header = {" Address", " 00", " 01", " 02", " 03", " 04", " 05", " 06", " 07",
                                " 08",      " 09", " 0A", " 0B", " 0C", " 0D", " 0E", " 0F", " ASCII"};
    // Widths of columns 0 to 16. Column 5, " 04", is 25 pixels and all other byte columns are 23.
    const int widths[17] = {50, 23, 23, 23, 23, 25, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23};
    for (int column = 0; column < 17; ++column) {
        EXPECT_EQ(memoryTableDialog->cellText(0, column), header[column]) << column;
        EXPECT_EQ(memoryTableDialog->grid->columnWidth(column), widths[column]) << column;
    }
    // The ASCII column's width is not compared here. The next test checks it against the text the
    // column holds.
    EXPECT_EQ(memoryTableDialog->cellText(0, 17), QStringLiteral(" ASCII"));
    EXPECT_EQ(memoryTableDialog->grid->verticalHeader()->defaultSectionSize(), 18);
    EXPECT_EQ(memoryTableDialog->grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memoryTableDialog->grid->viewport()->cursor().shape(), Qt::IBeamCursor);
    // The address column is fixed: header-coloured and not selectable, in new rows too.
    for (int row : {0, 198}) {
        const QTableWidgetItem* address = memoryTableDialog->grid->item(row, 0);
        ASSERT_NE(address, nullptr) << row;
        EXPECT_EQ(address->background().color(), QColor(235, 254, 241)) << row;
        EXPECT_FALSE(address->flags() & Qt::ItemIsSelectable) << row;
    }

    // Data row 1 holds addresses 0000..000F; rows are written before they are counted.
    memoryTableDialog->setCell(1, 0, "   0000");
    memoryTableDialog->setCell(1, 16, " 0F");
    memoryTableDialog->setRowCount(2);
    memoryTableDialog->setCell(513 - 1, 1, " 5A");
    memoryTableDialog->setRowCount(513);
    EXPECT_EQ(memoryTableDialog->rowCount(), 513);
    // Rows added by growing the table get the header-coloured address cell too.
    EXPECT_EQ(memoryTableDialog->grid->item(511, 0)->background().color(), QColor(235, 254, 241));
    EXPECT_EQ(memoryTableDialog->cellText(1, 0), QStringLiteral("   0000"));
    EXPECT_EQ(memoryTableDialog->cellText(1, 16), QStringLiteral(" 0F"));
    EXPECT_EQ(memoryTableDialog->cellText(512, 1), QStringLiteral(" 5A"));
    EXPECT_EQ(memoryTableDialog->cellText(0, 1), QStringLiteral(" 00"));

    // Fewer rows keep the header; the grid is not cleared between reads.
    memoryTableDialog->setRowCount(2);
    EXPECT_EQ(memoryTableDialog->rowCount(), 2);
    EXPECT_EQ(memoryTableDialog->cellText(1, 16), QStringLiteral(" 0F"));
    // Writing byte 00 of row 1 must not disturb its byte 0F.
    memoryTableDialog->setCell(1, 1, " FF");
    EXPECT_EQ(memoryTableDialog->cellText(1, 16), QStringLiteral(" 0F"));
    // Restores the created row count for later tests.
    memoryTableDialog->setRowCount(200);
}

// ---- build result dialog ----

// Each byte cell's character follows it into the row's text: 20H..7EH as
// themselves, control bytes, 7FH and above as '.'; in one fixed-width column that
// the window shows whole, beside the bytes.
TEST_F(Windows, MemoryTableShowsEachRowAsText)
{
    // The bytes cover both printable edges, 0x20 and 0x7E; the control bytes 0x00, 0x1F, 0x0D and
    // 0x0A; and 0x7F, 0x80 and 0xFF. Each of the control bytes and the three high bytes becomes
    // '.'. A real '.' (0x2E) is included and looks the same as a replaced byte.
    const std::uint8_t bytes[16] = {0x48, 0x69, 0x20, 0x7E, 0x00, 0x1F, 0x7F, 0x80,
                                    0xFF, 0x41, 0x2E, 0x30, 0x39, 0x0D, 0x0A, 0x5A};
    // As many rows as an AT89S52 read, so the vertical scroll bar takes its room.
    memoryTableDialog->setRowCount(513);
    for (int column = 1; column <= 16; ++column)
        memoryTableDialog->setCell(2, column, QStringLiteral(" %1").arg(bytes[column - 1], 2, 16, QLatin1Char('0')).toUpper().toStdString());
    EXPECT_EQ(memoryTableDialog->cellText(2, 17), QStringLiteral("Hi ~.....A.09..Z"));
    // Column 4 holds the fourth byte, so 0x21 replaces the '~' with '!' in the fourth character of
    // the text.
    memoryTableDialog->setCell(2, 4, " 21");
    EXPECT_EQ(memoryTableDialog->cellText(2, 17), QStringLiteral("Hi !.....A.09..Z")) << "a new read replaces the character";

    // Row 1's ASCII cell exists although only row 2 was written, so its font can be inspected.
    const QTableWidgetItem* ascii = memoryTableDialog->grid->item(1, 17);
    ASSERT_NE(ascii, nullptr);
    EXPECT_TRUE(QFontInfo(ascii->font()).fixedPitch());
    EXPECT_GE(memoryTableDialog->grid->columnWidth(17), QFontMetrics(ascii->font()).horizontalAdvance(ascii->text()));
    EXPECT_EQ(memoryTableDialog->grid->horizontalHeader()->sectionResizeMode(17), QHeaderView::Fixed);
    memoryTableDialog->show();
    // Processing events lets the shown dialog lay out its viewport. The header length, which is
    // the sum of the column widths, must then fit inside the viewport.
    QApplication::processEvents();
    EXPECT_LE(memoryTableDialog->grid->horizontalHeader()->length(), memoryTableDialog->grid->viewport()->width())
        << "the text column is cut off";
}

TEST_F(Windows, BuildResultStates)
{
    struct State {
        const char* name;
        std::function<void()> enter;
        QString status;
        // Whether the program, OK (showButton) and done buttons are each visible.
        bool program, third, done;
        Qt::CursorShape cursor;
    };
    const QString file = QStringLiteral("/home/siswa/blink.V51");
    const State states[] = {
        {"success", [&] { buildResultDialog->showSuccess(file); }, "Compail Berhasil", true, false, true, Qt::ArrowCursor},
        {"errors", [&] { buildResultDialog->showErrors(file, 3); }, "Di temukan 3 Kesalahan.", false, true, false,
         Qt::ArrowCursor},
        {"cannot run", [&] { buildResultDialog->setStatusText(QStringLiteral("Assembler tidak dapat dijalankan.")); },
         "Assembler tidak dapat dijalankan.", false, false, true, Qt::ArrowCursor},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        buildResultDialog->hide();
        // A wait cursor is set first, so the expected arrow shows that each state method resets
        // the cursor.
        buildResultDialog->setCursor(Qt::WaitCursor); // as the frame's Compile leaves it
        state.enter();
        EXPECT_TRUE(buildResultDialog->isVisible());
        EXPECT_EQ(buildResultDialog->statusLabel->text(), state.status);
        // In "cannot run" the file label still holds the path set by the "errors" state, because
        // setStatusText changes only the status. The order of the rows therefore matters.
        EXPECT_EQ(buildResultDialog->fileLabel->text(), file);
        EXPECT_EQ(buildResultDialog->programButton->isVisible(), state.program);
        EXPECT_EQ(buildResultDialog->showButton->isVisible(), state.third);
        EXPECT_EQ(buildResultDialog->doneButton->isVisible(), state.done);
        EXPECT_EQ(buildResultDialog->cursor().shape(), state.cursor);
    }
    EXPECT_EQ(buildResultDialog->showButton->text(), QStringLiteral("OK"));

    // The spies check that each click emits its own request once and does not hide the dialog.
    QSignalSpy program(buildResultDialog, &BuildResultDialog::programRequested), ok(buildResultDialog, &BuildResultDialog::okRequested);
    buildResultDialog->showSuccess(file);
    QTest::mouseClick(buildResultDialog->programButton, Qt::LeftButton);
    buildResultDialog->showErrors(file, 1);
    QTest::mouseClick(buildResultDialog->showButton, Qt::LeftButton);
    EXPECT_EQ(program.count(), 1);
    EXPECT_EQ(ok.count(), 1);
    EXPECT_TRUE(buildResultDialog->isVisible()); // the frame's build code hides it when it is done
}

// ---- progress dialog ----

TEST_F(Windows, ProgressDialogAsCreatedAndAsDriven)
{
    // Constructing another ProgressDialog must not leave the global pointing at it. The global is
    // reassigned, so the fixture and later tests keep using the shared dialog.
    ProgressDialog* const shared = progressDialog;
    ProgressDialog fresh;
    progressDialog = shared; // the fresh dialog must not take the shared one's place
    EXPECT_EQ(fresh.captionLabel->text(), QStringLiteral("PROSES DOWNLOAD SEDANG BERLANGSUNG"));
    EXPECT_EQ(fresh.progressBar->minimum(), 0);
    EXPECT_EQ(fresh.progressBar->maximum(), 100);
    // The created value is 23 within the range 0 to 100, not an empty bar.
    EXPECT_EQ(fresh.progressBar->value(), 23);
    EXPECT_EQ(fresh.addressLabel->text(), QStringLiteral("Address : 0000"));
    EXPECT_EQ(fresh.writeLabel->text(), QStringLiteral("Write       : 00"));
    EXPECT_EQ(fresh.readLabel->text(), QStringLiteral("Read      : 00"));
    EXPECT_EQ(fresh.actionButton->text(), QStringLiteral("BATAL"));
    EXPECT_EQ(fresh.stepList->count(), 0);

    // Driven only through the DownloadView interface, as the download logic drives it.
    vesk::DownloadView& view = fresh;
    view.show();
    view.setCaption(" Proses Download Sedang Berlangsung.");
    view.setProgressRange(0, 12);
    view.setProgress(7);
    // The address label is shown and the write label is hidden, as the checks below confirm.
    view.setLabelsVisible(true, false, true);
    view.addStep("Menghapus Data pada MCU");
    view.addStep("Mengisi Program dan Ferivikasi");
    view.setCaptionTone(vesk::DownloadView::Tone::Red);
    view.setButtonCaption("Selesai");
    // refresh is called before any widget is read, so every setter above has reached the screen.
    view.refresh();
    EXPECT_EQ(fresh.captionLabel->text(), QStringLiteral(" Proses Download Sedang Berlangsung."));
    EXPECT_EQ(fresh.progressBar->maximum(), 12);
    EXPECT_EQ(fresh.progressBar->value(), 7);
    EXPECT_TRUE(fresh.addressLabel->isVisible());
    EXPECT_FALSE(fresh.writeLabel->isVisible());
    EXPECT_EQ(fresh.stepList->count(), 2);
    EXPECT_EQ(fresh.stepList->item(1)->text(), QStringLiteral("Mengisi Program dan Ferivikasi"));
    EXPECT_EQ(fresh.captionLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(fresh.actionButton->text(), QStringLiteral("Selesai"));

    // A long address text is shown whole, not cut at the label's first width.
    view.setAddressText(" Address : 0BCA");
    // The label grows to its size hint for the longer text but keeps its place at (12, 59).
    EXPECT_GE(fresh.addressLabel->width(), fresh.addressLabel->sizeHint().width());
    EXPECT_EQ(fresh.addressLabel->pos(), QPoint(12, 59));

    QSignalSpy clicked(&fresh, &ProgressDialog::buttonClicked);
    QTest::mouseClick(fresh.actionButton, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    // Clicking the button only emits buttonClicked and does not hide the dialog.
    EXPECT_TRUE(fresh.isVisible()); // the download logic decides what the button does
    fresh.clearSteps();
    EXPECT_EQ(fresh.stepList->count(), 0);
    view.hide();
    EXPECT_FALSE(fresh.isVisible());
}

// The services block the event loop and bring the progress dialog on screen
// meanwhile: no timer tick (a download row, an editor tick) may run inside.
TEST_F(Windows, PaintingWhileBlockedRunsNoTimer)
{
    int ticks = 0;
    QTimer timer;
    // An interval of 0 fires on every pass of the event loop. The test never returns to the loop
    // itself, so any tick counted must come from inside the calls below.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    vesk::DownloadView& view = *progressDialog;
    view.show();
    view.setCaption("Memory masih Kosong.");
    view.refresh();
    view.hide();
    servicesPanel->show();
    QTest::mouseClick(servicesPanel->readButton, Qt::LeftButton);
    servicesPanel->show();
    QTest::mouseClick(servicesPanel->blankCheckButton, Qt::LeftButton);
    EXPECT_EQ(ticks, 0);
}

TEST_F(Windows, ChipTypeDialogKeepsItsText)
{
    // The label starts with the prefix and no chip name.
    EXPECT_EQ(chipTypeDialog->typeLabel->text(), QStringLiteral("Type MCU : "));
    chipTypeDialog->typeLabel->setText(QStringLiteral("Type MCU : AT89S52"));
    chipTypeDialog->show();
    QTest::mouseClick(chipTypeDialog->doneButton, Qt::LeftButton);
    EXPECT_FALSE(chipTypeDialog->isVisible());
    EXPECT_EQ(chipTypeDialog->typeLabel->text(), QStringLiteral("Type MCU : AT89S52"));
    // Resets the label for later tests.
    chipTypeDialog->typeLabel->setText(QStringLiteral("Type MCU : "));
}

} // namespace

// The status and the file name are shown whole or elided, never cut at both ends.
TEST_F(Windows, BuildResultTextsFitTheirLabels)
{
    const QString longPath = QStringLiteral("/home/siswa/kuliah/semester3/mikrokontroler/praktikum/minggu05/lampu_berjalan.V51");
    // The long file name stays in the label while the status is replaced by a longer text.
    buildResultDialog->showSuccess(longPath);
    buildResultDialog->setStatusText(QStringLiteral("Assembler tidak dapat dijalankan."));
    for (QLabel* label : {buildResultDialog->statusLabel, buildResultDialog->fileLabel}) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Each text fits its label's width, so neither text is clipped at the label's edge.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        const QRect shown(label->mapTo(buildResultDialog, QPoint(0, 0)), label->size());
        // Each label's rectangle, mapped into the dialog, lies inside the dialog, so the dialog
        // does not cut the label at either end.
        EXPECT_TRUE(buildResultDialog->rect().contains(shown));
    }
    EXPECT_EQ(buildResultDialog->statusLabel->text(), "Assembler tidak dapat dijalankan.");
    EXPECT_TRUE(buildResultDialog->fileLabel->text().startsWith("/home/"));
    EXPECT_TRUE(buildResultDialog->fileLabel->text().endsWith("/lampu_berjalan.V51"));
    // The ellipsis shows the folder middle was elided. The tooltip still carries the full path.
    EXPECT_TRUE(buildResultDialog->fileLabel->text().contains(QChar(0x2026)));
    EXPECT_EQ(buildResultDialog->fileLabel->toolTip(), longPath);
    EXPECT_TRUE(buildResultDialog->rect().contains(buildResultDialog->doneButton->geometry()));

    // A short status gives the dialog its own size back.
    buildResultDialog->showSuccess(QStringLiteral("/home/siswa/blink.V51"));
    // The dialog returns to its created client size of 292 by 153.
    EXPECT_EQ(buildResultDialog->size(), QSize(292, 153));
    EXPECT_EQ(buildResultDialog->fileLabel->text(), "/home/siswa/blink.V51");
    buildResultDialog->hide();
}

// X11 window managers would put the program's name into an empty title.
TEST_F(Windows, UntitledWindowsShowAnEmptyTitle)
{
    for (QWidget* window : std::initializer_list<QWidget*>{servicesPanel, lockBitWindow}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        // A native window handle exists only once the widget has been shown.
        ASSERT_TRUE(window->windowHandle());
        EXPECT_TRUE(window->windowHandle()->title().trimmed().isEmpty());
        // The platform title is whitespace, not empty, while windowTitle() itself stays empty.
        EXPECT_FALSE(window->windowHandle()->title().isEmpty());
        EXPECT_TRUE(window->windowTitle().isEmpty());
        window->hide();
    }
}
