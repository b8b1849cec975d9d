#include "build_result_dialog.h"

#include "assembly/build_texts.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

QPointer<BuildResultDialog> buildResultDialog;

BuildResultDialog::BuildResultDialog(QWidget* parent)
    : StationDialog(QStringLiteral("VeskAtra"), QSize(292, 153), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form1"));
    auto* statusPanel = new QFrame(this);
    statusPanel->setObjectName(QStringLiteral("statusPanel"));
    statusPanel->setGeometry(6, 2, 275, 33);
    statusLabel = label(statusPanel, QString(), QRect(0, 0, 275, 33));
    statusLabel->setObjectName(QStringLiteral("SXSkinLabel1"));
    statusLabel->setAlignment(Qt::AlignCenter);

    fileGroup = new QGroupBox(QStringLiteral("Nama File"), this);
    fileGroup->setObjectName(QStringLiteral("GroupBox1"));
    fileGroup->setGeometry(5, 37, 276, 49);
    fileLabel = label(fileGroup, QString(), QRect(8, 20, 289, 29));
    fileLabel->setObjectName(QStringLiteral("SXSkinLabel2"));
    fileLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    programButton = handButton(this, QStringLiteral("Program ke MCU"), QRect(4, 93, 97, 25));
    programButton->setObjectName(QStringLiteral("SXSkinButton1"));
    showButton = handButton(this, QStringLiteral("Tampilkan"), QRect(109, 93, 84, 25));
    showButton->setObjectName(QStringLiteral("SXSkinButton3"));
    doneButton = handButton(this, QStringLiteral("Selesai"), QRect(200, 93, 81, 25));
    doneButton->setObjectName(QStringLiteral("SXSkinButton2"));

    connect(programButton, &QPushButton::clicked, this, &BuildResultDialog::programRequested);
    connect(showButton, &QPushButton::clicked, this, &BuildResultDialog::okRequested);
    connect(doneButton, &QPushButton::clicked, this, &BuildResultDialog::doneButtonClicked);
    buildResultDialog = this;
}

void BuildResultDialog::doneButtonClicked() { hide(); }

void BuildResultDialog::showSuccess(const QString& file)
{
    fileLabel->setText(file);
    enterState(QString::fromUtf8(vesk::BuildSucceededText), Qt::ArrowCursor, true, false, true);
}

void BuildResultDialog::showErrors(const QString& file, int count)
{
    fileLabel->setText(file);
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
    setCursor(cursor);
    programButton->setVisible(program);
    showButton->setVisible(third);
    doneButton->setVisible(done);
    repaint();
    show();
}
