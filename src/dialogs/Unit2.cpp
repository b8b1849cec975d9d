/*
 * Builds the progress dialog and implements the download view interface on it. The download and
 * chip service code calls the setters to change the caption text and colour, the three panel
 * labels, the progress range and value and the step list, and asks the dialog to show, hide and
 * repaint. The three labels sit over painted banner panels and widen to fit their text but never
 * shrink. hide calls flushWindowSystem after hiding, and refresh goes through paintNow. The single
 * button does nothing itself: its click is passed on as buttonClicked.
 */
#include "Unit2.h"

#include "banner.h"
#include "window_sync.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

TForm2* Form2 = nullptr;

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString text(const std::string& value) { return QString::fromStdString(value); }

// Like the labels the dialog stands for, a panel label grows to hold its text
// instead of cutting the address or byte off.
void setPanelText(QLabel* label, const std::string& value)
{
    label->setText(text(value));
    // Example: the Address label starts 117 px wide; a text needing 130 px widens it to 130, while
    // a later shorter text leaves it at 130, because the width is only ever raised.
    const int needed = label->sizeHint().width();
    if (needed > label->width())
        label->resize(needed, label->height());
}

// The area is a child of parent, which owns and deletes it.
BannerArea* panel(QWidget* parent, const BannerStyle& style, const QRect& geometry)
{
    auto* area = new BannerArea(style, parent);
    area->setGeometry(geometry);
    return area;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : StationDialog(QStringLiteral("VeskAtra Loader 5"), QSize(393, 218), StaysOnTop | NoTitleBar, parent)
{
    setObjectName(QStringLiteral("Form2"));
    SXSkinLabel1 = label(this, QStringLiteral("PROSES DOWNLOAD SEDANG BERLANGSUNG"), QRect(6, 5, 369, 16));
    SXSkinLabel1->setObjectName(QStringLiteral("SXSkinLabel1"));
    SXSkinLabel1->setAlignment(Qt::AlignCenter);
    setCaptionTone(Tone::Blue);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(8, 32, 369, 17);
    ProgressBar1->setRange(0, 100);
    // 23 of 0..100 is shown only until the first setProgress or setProgressRange call.
    ProgressBar1->setValue(23);
    ProgressBar1->setTextVisible(false);

    // The panels are created before the labels, so the labels, as later siblings, are stacked
    // above them.
    SXSkinPaintBox1 = panel(this, addressPanel(), QRect(7, 57, 129, 25));
    SXSkinPaintBox2 = panel(this, writePanel(), QRect(8, 89, 129, 25));
    SXSkinPaintBox3 = panel(this, readPanel(), QRect(8, 121, 129, 25));
    Address = label(this, QStringLiteral("Address : 0000"), QRect(12, 59, 117, 22));
    write = label(this, QStringLiteral("Write       : 00"), QRect(12, 91, 107, 22));
    read = label(this, QStringLiteral("Read      : 00"), QRect(13, 123, 107, 22));
    for (QLabel* field : {Address, write, read})
        field->setProperty("panelLabel", true);
    Address->setObjectName(QStringLiteral("Address"));
    write->setObjectName(QStringLiteral("write"));
    read->setObjectName(QStringLiteral("read"));

    GroupBox1 = new QGroupBox(QStringLiteral("Proses"), this);
    GroupBox1->setGeometry(152, 56, 225, 89);
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 21, 209, 60);
    // Every step line has the same height, so the list need not measure each item.
    ListBox1->setUniformItemSizes(true);

    SXSkinButton1 = handButton(this, QStringLiteral("BATAL"), QRect(112, 152, 161, 25));
    SXSkinButton1->setObjectName(QStringLiteral("SXSkinButton1"));
    // The click is only forwarded; whether it cancels or dismisses is up to whoever connects to
    // buttonClicked.
    connect(SXSkinButton1, &QPushButton::clicked, this, &TForm2::buttonClicked);
    Form2 = this;
}

// Changes only the text; the colour comes from setCaptionTone.
void TForm2::setCaption(const std::string& value) { SXSkinLabel1->setText(text(value)); }
void TForm2::setAddressText(const std::string& value) { setPanelText(Address, value); }
void TForm2::setWriteText(const std::string& value) { setPanelText(write, value); }
void TForm2::setReadText(const std::string& value) { setPanelText(read, value); }

void TForm2::setLabelsVisible(bool address, bool writeShown, bool readShown)
{
    Address->setVisible(address);
    write->setVisible(writeShown);
    read->setVisible(readShown);
}

void TForm2::setProgressRange(int minimum, int maximum) { ProgressBar1->setRange(minimum, maximum); }
void TForm2::setProgress(int position) { ProgressBar1->setValue(position); }
// Overridden to satisfy the view interface; it forwards to the dialog's own show.
void TForm2::show() { StationDialog::show(); }

void TForm2::hide()
{
    StationDialog::hide();
    // Hide first, then flush, so the hide is processed before the caller goes on.
    flushWindowSystem();
}

void TForm2::refresh() { paintNow(this); }

void TForm2::setCaptionTone(Tone tone)
{
    QPalette palette = SXSkinLabel1->palette();
    // Only Tone::Red gives red text; every other tone gives blue, the colour the constructor
    // starts with.
    palette.setColor(QPalette::WindowText, tone == Tone::Red ? Qt::red : Qt::blue);
    SXSkinLabel1->setPalette(palette);
}

void TForm2::addStep(const std::string& step) { ListBox1->addItem(text(step)); }
void TForm2::setButtonCaption(const std::string& caption) { SXSkinButton1->setText(text(caption)); }

void TForm2::setCaptionBackground(const QColor& colour)
{
    QPalette palette = SXSkinLabel1->palette();
    palette.setColor(QPalette::Window, colour);
    SXSkinLabel1->setPalette(palette);
}

// Empties the step list only; the caption, labels and progress bar keep their values.
void TForm2::clearSteps() { ListBox1->clear(); }
