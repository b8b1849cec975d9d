/*
 * Lays out the folder dialog: the folder banner across the top and two buttons, both wired to
 * okButtonClicked, so pressing either one only hides the window.
 */
#include "folder_window.h"

#include "banner.h"
#include "station_texts.h"

#include <QPushButton>

QPointer<FolderWindow> folderWindow;

FolderWindow::FolderWindow(QWidget* parent)
    : StationDialog(QString(), QSize(225, 396), NoOption, parent)
{
    setObjectName(QStringLiteral("Form7"));
    banner = new BannerArea(folderBanner(), this);
    banner->setObjectName(QStringLiteral("SXSkinPaintBox1"));
    banner->setGeometry(8, 4, 201, 37);
    okButton = handButton(this, vesk::OkText, QRect(16, 328, 73, 25));
    okButton->setObjectName(QStringLiteral("SXSkinButton1"));
    cancelButton = handButton(this, vesk::CancelText, QRect(128, 328, 73, 25));
    cancelButton->setObjectName(QStringLiteral("SXSkinButton2"));
    connect(okButton, &QPushButton::clicked, this, &FolderWindow::okButtonClicked);
    connect(cancelButton, &QPushButton::clicked, this, &FolderWindow::okButtonClicked);
    folderWindow = this;
}

void FolderWindow::okButtonClicked() { hide(); }

void FolderWindow::showEvent(QShowEvent* event)
{
    StationDialog::showEvent(event);
    // Whenever the window appears, the banner is repainted at once, after the base class has
    // handled the show.
    repaint();
}
