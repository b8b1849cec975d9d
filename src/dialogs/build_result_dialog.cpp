/*
 * Builds the fixed-layout build result dialog and switches it between its states. Each public
 * entry stores the file name, then calls enterState, which sets the status text, lets
 * fitStatusText widen the dialog to fit it, picks which of the three buttons are visible and shows
 * the window. fitStatusText always sizes from the base constants, so a shorter status shrinks the
 * dialog back. It re-elides the file name last, because elision depends on the label's width.
 * Clicks on two buttons leave as signals; Selesai only hides the dialog.
 */
#include "build_result_dialog.h"

#include "path_elide.h"
#include "look.h"
#include "station_texts.h"
#include "assembly/build_texts.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

QPointer<BuildResultDialog> buildResultDialog;

namespace {

constexpr int ClientWidth = 292;
constexpr int ClientHeight = 153;
constexpr int StatusWidth = 275;
constexpr int StatusHeight = 33;
constexpr int FileBoxWidth = 276;
constexpr int FileLabelWidth = FileBoxWidth - 16;
constexpr int StatusPadding = 8;
// Left edges of the three buttons before any widening; fitStatusText moves each one by half the
// extra width, so the row stays centred under the wider panels.
constexpr int ButtonLefts[] = {4, 109, 200}; // "Program ke MCU", "Tampilkan"/"OK", "Selesai"

} // namespace

BuildResultDialog::BuildResultDialog(QWidget* parent)
    : StationDialog(vesk::ShortTitle, QSize(ClientWidth, ClientHeight), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form1"));
    statusPanel_ = new QFrame(this);
    statusPanel_->setObjectName(QStringLiteral("statusPanel"));
    setLookRole(statusPanel_, "statusPanel");
    statusPanel_->setGeometry(6, 2, StatusWidth, StatusHeight);
    statusLabel = label(statusPanel_, QString(), QRect(0, 0, StatusWidth, StatusHeight));
    statusLabel->setObjectName(QStringLiteral("SXSkinLabel1"));
    setLookRole(statusLabel, "status");
    statusLabel->setAlignment(Qt::AlignCenter);

    fileGroup = new QGroupBox(QStringLiteral("Nama File"), this);
    fileGroup->setObjectName(QStringLiteral("GroupBox1"));
    fileGroup->setGeometry(5, 37, FileBoxWidth, 49);
    fileLabel = label(fileGroup, QString(), QRect(8, 20, FileLabelWidth, 29));
    fileLabel->setObjectName(QStringLiteral("SXSkinLabel2"));
    setLookRole(fileLabel, "fileName");
    fileLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    programButton = handButton(this, QStringLiteral("Program ke MCU"), QRect(ButtonLefts[0], 93, 97, 25));
    programButton->setObjectName(QStringLiteral("SXSkinButton1"));
    showButton = handButton(this, QStringLiteral("Tampilkan"), QRect(ButtonLefts[1], 93, 84, 25));
    showButton->setObjectName(QStringLiteral("SXSkinButton3"));
    doneButton = handButton(this, vesk::DoneText, QRect(ButtonLefts[2], 93, 81, 25));
    doneButton->setObjectName(QStringLiteral("SXSkinButton2"));

    connect(programButton, &QPushButton::clicked, this, &BuildResultDialog::programRequested);
    connect(showButton, &QPushButton::clicked, this, &BuildResultDialog::okRequested);
    connect(doneButton, &QPushButton::clicked, this, &BuildResultDialog::doneButtonClicked);
    buildResultDialog = this;
}

void BuildResultDialog::doneButtonClicked() { hide(); }

void BuildResultDialog::setFileName(const QString& path)
{
    fileName_ = path;
    showFileName();
}

void BuildResultDialog::showFileName()
{
    // Polishing first applies the style sheet's font to the label, so the metrics used for elision
    // are the ones it will draw with.
    fileLabel->ensurePolished();
    fileLabel->setText(vesk::elidePath(fileName_, fileLabel->fontMetrics(), fileLabel->width()));
    fileLabel->setToolTip(fileName_);
}

void BuildResultDialog::showSuccess(const QString& file)
{
    setFileName(file);
    // Success shows Program ke MCU and Selesai and hides the third button.
    enterState(QString::fromUtf8(vesk::BuildSucceededText), Qt::ArrowCursor, true, false, true);
}

void BuildResultDialog::showErrors(const QString& file, int count)
{
    setFileName(file);
    // The error state reuses the Tampilkan button, retitled OK, as its only visible button.
    showButton->setText(QStringLiteral("OK"));
    enterState(QString::fromStdString(vesk::errorCountText(count)),
               Qt::ArrowCursor, false, true, false);
}

void BuildResultDialog::setStatusText(const QString& text)
{
    enterState(text, Qt::ArrowCursor, false, false, true);
}

void BuildResultDialog::enterState(const QString& status, Qt::CursorShape cursor, bool program, bool third, bool done)
{
    statusLabel->setText(status);
    fitStatusText();
    setCursor(cursor);
    programButton->setVisible(program);
    showButton->setVisible(third);
    doneButton->setVisible(done);
    repaint();
    show();
}

// The status face's free stand-in is wider than the original, so a long status
// ("Assembler tidak dapat dijalankan.") would lose both ends in the fixed panel.
void BuildResultDialog::fitStatusText()
{
    statusLabel->ensurePolished();
    // Example: a status drawn 300 pixels wide needs 316, so extra is 41, the dialog becomes 333
    // wide and each button moves 20 to the right. Any text up to 259 pixels leaves extra at 0 and
    // every size at its base.
    const int needed = statusLabel->fontMetrics().horizontalAdvance(statusLabel->text()) + 2 * StatusPadding;
    const int extra = qMax(0, needed - StatusWidth);
    // Sizes come from the constants, not from the current size, so a short status after a long one
    // shrinks everything back.
    setFixedSize(ClientWidth + extra, ClientHeight);
    statusPanel_->resize(StatusWidth + extra, StatusHeight);
    statusLabel->resize(StatusWidth + extra, StatusHeight);
    fileGroup->resize(FileBoxWidth + extra, fileGroup->height());
    fileLabel->resize(FileLabelWidth + extra, fileLabel->height());
    const QList<QPushButton*> buttons = {programButton, showButton, doneButton};
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->move(ButtonLefts[i] + extra / 2, buttons[i]->y());
    // Runs last: the file label has just changed width, and the elided path depends on that width.
    showFileName();
}
