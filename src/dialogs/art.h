#pragma once
#include <QIcon>
#include <QPixmap>
#include <QSize>

// The station's small pictures, drawn rather than shipped as files.

// The lock-bit dialog's window icon: a padlock.
QIcon lockBitIcon();
// The about window's picture: an AT89S chip in its 40-pin package.
QPixmap aboutPicture(QSize size);
