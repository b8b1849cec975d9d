/*
 * Shows an always-on-top status dialog for a build: a status line, a file-name label and three
 * buttons. Each show method passes its state to enterState, which sets the status text, the cursor
 * and which buttons are visible, then paints and shows the dialog. The program and third buttons
 * are forwarded as signals, and the done button only hides the dialog. The constructor stores
 * itself in the global Form1.
 */
#include "Unit1.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// Set by each constructor to the most recently built dialog; null before any is built.
TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : StationDialog(QStringLiteral("VeskAtra"), QSize(292, 153), StaysOnTop, parent)
{
    setObjectName(QStringLiteral("Form1"));
    auto* statusPanel = new QFrame(this);
    statusPanel->setObjectName(QStringLiteral("statusPanel"));
    statusPanel->setGeometry(6, 2, 275, 33);
    SXSkinLabel1 = label(statusPanel, QString(), QRect(0, 0, 275, 33));
    SXSkinLabel1->setObjectName(QStringLiteral("SXSkinLabel1"));
    SXSkinLabel1->setAlignment(Qt::AlignCenter);

    GroupBox1 = new QGroupBox(QStringLiteral("Nama File"), this);
    GroupBox1->setGeometry(5, 37, 276, 49);
    SXSkinLabel2 = label(GroupBox1, QString(), QRect(8, 20, 289, 29));
    SXSkinLabel2->setObjectName(QStringLiteral("SXSkinLabel2"));
    SXSkinLabel2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    SXSkinButton1 = handButton(this, QStringLiteral("Program ke MCU"), QRect(4, 93, 97, 25));
    SXSkinButton3 = handButton(this, QStringLiteral("Tampilkan"), QRect(109, 93, 84, 25));
    SXSkinButton2 = handButton(this, QStringLiteral("Selesai"), QRect(200, 93, 81, 25));

    connect(SXSkinButton1, &QPushButton::clicked, this, &TForm1::programRequested);
    connect(SXSkinButton3, &QPushButton::clicked, this, &TForm1::okRequested);
    connect(SXSkinButton2, &QPushButton::clicked, this, &TForm1::SXSkinButton2Click);
    Form1 = this;
}

void TForm1::SXSkinButton2Click() { hide(); }

void TForm1::showBuilding(const QString& file)
{
    SXSkinLabel2->setText(file);
    // The build state shows no buttons and a wait cursor.
    enterState(QStringLiteral("Compile"), Qt::WaitCursor, false, false, false);
}

void TForm1::showSuccess(const QString& file)
{
    SXSkinLabel2->setText(file);
    enterState(QStringLiteral("Compail Berhasil"), Qt::ArrowCursor, true, false, true);
}

void TForm1::showErrors(const QString& file, int count)
{
    SXSkinLabel2->setText(file);
    // The third button keeps the "OK" text afterwards, because no other state sets its label.
    SXSkinButton3->setText(QStringLiteral("OK"));
    enterState(QStringLiteral("Di temukan ") + QString::number(count) + QStringLiteral(" Kesalahan."),
               Qt::ArrowCursor, false, true, false);
}

void TForm1::setStatusText(const QString& text)
{
    enterState(text, Qt::ArrowCursor, false, false, true);
}

void TForm1::enterState(const QString& status, Qt::CursorShape cursor, bool program, bool third, bool done)
{
    SXSkinLabel1->setText(status);
    setCursor(cursor);
    SXSkinButton1->setVisible(program);
    SXSkinButton3->setVisible(third);
    SXSkinButton2->setVisible(done);
    // repaint() paints at once instead of waiting for the event loop, so the new status appears
    // even if the caller keeps that loop busy.
    repaint();
    show();
}
