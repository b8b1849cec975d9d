/*
 * Builds the fixed-layout progress window and implements the download view by forwarding each call
 * to one widget. Those widgets are the caption, the bar, the three panel labels, the step list and
 * the action button. A click on the button is only re-emitted as buttonClicked, so the receiver
 * gives it its meaning. The constructor registers the window in progressDialog, and other dialogs,
 * such as the services panel, reach it there.
 */
#include "progress_dialog.h"

#include "banner.h"
#include "look.h"
#include "station_texts.h"
#include "window_sync.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

// A QPointer, so it becomes null by itself when the dialog is destroyed.
QPointer<ProgressDialog> progressDialog;

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// Like the labels the dialog stands for, a panel label grows to hold its text
// instead of cutting the address or byte off.
void setPanelText(QLabel* label, const std::string& value)
{
    label->setText(text(value));
    // The label only ever widens. A shorter text keeps the current width; e.g. a 117-pixel label
    // whose text needs 130 pixels grows to 130.
    const int needed = label->sizeHint().width();
    if (needed > label->width())
        label->resize(needed, label->height());
}

BannerArea* panel(QWidget* parent, const BannerStyle& style, const QRect& geometry)
{
    auto* area = new BannerArea(style, parent);
    area->setGeometry(geometry);
    return area;
}

} // namespace

ProgressDialog::ProgressDialog(QWidget* parent)
    : StationDialog(vesk::StationTitle, QSize(393, 218), StaysOnTop | NoTitleBar, parent)
{
    setObjectName(QStringLiteral("Form2"));
    captionLabel = label(this, QStringLiteral("PROSES DOWNLOAD SEDANG BERLANGSUNG"), QRect(6, 5, 369, 16));
    captionLabel->setObjectName(QStringLiteral("SXSkinLabel1"));
    setLookRole(captionLabel, "caption");
    captionLabel->setAlignment(Qt::AlignCenter);
    setCaptionTone(Tone::Blue);

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setGeometry(8, 32, 369, 17);
    progressBar->setRange(0, 100);
    // A starting value until the download sets its own range and position.
    progressBar->setValue(23);
    progressBar->setTextVisible(false);

    // The panels are created before the labels over them, so as later siblings the labels paint on
    // top.
    addressArea = panel(this, addressPanel(), QRect(7, 57, 129, 25));
    addressArea->setObjectName(QStringLiteral("SXSkinPaintBox1"));
    writeArea = panel(this, writePanel(), QRect(8, 89, 129, 25));
    writeArea->setObjectName(QStringLiteral("SXSkinPaintBox2"));
    readArea = panel(this, readPanel(), QRect(8, 121, 129, 25));
    readArea->setObjectName(QStringLiteral("SXSkinPaintBox3"));
    addressLabel = label(this, QStringLiteral("Address : 0000"), QRect(12, 59, 117, 22));
    writeLabel = label(this, QStringLiteral("Write       : 00"), QRect(12, 91, 107, 22));
    readLabel = label(this, QStringLiteral("Read      : 00"), QRect(13, 123, 107, 22));
    for (QLabel* field : {addressLabel, writeLabel, readLabel})
        setLookRole(field, "panelText");
    addressLabel->setObjectName(QStringLiteral("Address"));
    writeLabel->setObjectName(QStringLiteral("write"));
    readLabel->setObjectName(QStringLiteral("read"));

    stepGroup = new QGroupBox(QStringLiteral("Proses"), this);
    stepGroup->setObjectName(QStringLiteral("GroupBox1"));
    stepGroup->setGeometry(152, 56, 225, 89);
    stepList = new QListWidget(stepGroup);
    stepList->setObjectName(QStringLiteral("ListBox1"));
    stepList->setGeometry(8, 21, 209, 60);
    stepList->setUniformItemSizes(true);

    // The button's text changes through setButtonCaption.
    actionButton = handButton(this, QString::fromUtf8(vesk::CancelButtonText), QRect(112, 152, 161, 25));
    actionButton->setObjectName(QStringLiteral("SXSkinButton1"));
    setLookRole(actionButton, "action");
    connect(actionButton, &QPushButton::clicked, this, &ProgressDialog::buttonClicked);
    progressDialog = this;
}

void ProgressDialog::setCaption(const std::string& value) { captionLabel->setText(text(value)); }
void ProgressDialog::setAddressText(const std::string& value) { setPanelText(addressLabel, value); }
void ProgressDialog::setWriteText(const std::string& value) { setPanelText(writeLabel, value); }
void ProgressDialog::setReadText(const std::string& value) { setPanelText(readLabel, value); }

void ProgressDialog::setLabelsVisible(bool address, bool writeShown, bool readShown)
{
    addressLabel->setVisible(address);
    writeLabel->setVisible(writeShown);
    readLabel->setVisible(readShown);
}

void ProgressDialog::setProgressRange(int minimum, int maximum) { progressBar->setRange(minimum, maximum); }
void ProgressDialog::setProgress(int position) { progressBar->setValue(position); }
// Both forward to StationDialog, so calls through the view interface reach the dialog's own show
// and hide.
void ProgressDialog::show() { StationDialog::show(); }

void ProgressDialog::hide() { StationDialog::hide(); }

void ProgressDialog::refresh() { paintNow(this); }

void ProgressDialog::setCaptionTone(Tone tone)
{
    QPalette palette = captionLabel->palette();
    // Red gives red text; every other tone gives blue.
    palette.setColor(QPalette::WindowText, tone == Tone::Red ? Qt::red : Qt::blue);
    captionLabel->setPalette(palette);
}

void ProgressDialog::addStep(const std::string& step) { stepList->addItem(text(step)); }
void ProgressDialog::setButtonCaption(const std::string& caption) { actionButton->setText(text(caption)); }

void ProgressDialog::setCaptionBackground(const QColor& colour)
{
    QPalette palette = captionLabel->palette();
    // Only the Window role changes, so the text colour set by setCaptionTone stays.
    palette.setColor(QPalette::Window, colour);
    captionLabel->setPalette(palette);
}

// Clears the step lines only; the caption, the labels and the bar keep their state.
void ProgressDialog::clearSteps() { stepList->clear(); }
