#include "station_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// The window this one belongs to, else the program's main window, else the screen.
QRect mainWindowArea(const QWidget* dialog)
{
    if (const QWidget* owner = dialog->parentWidget(); owner && owner->window()->isVisible())
        return owner->window()->frameGeometry();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget->frameGeometry();
    }
    const QScreen* screen = QApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

StationDialog::StationDialog(const QString& caption, QSize client, int options, QWidget* parent)
    : QDialog(parent)
{
    Qt::WindowFlags flags = (options & ToolWindow) ? Qt::Tool : Qt::Dialog;
    if (options & NoTitleBar)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    if (options & StaysOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (!(options & ToolWindow))
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(flags);
    setWindowTitle(caption);
    if (options & ToolWindow)
        resize(client);
    else
        setFixedSize(client);
}

void StationDialog::showEvent(QShowEvent* event)
{
    // X11 window managers are handed the program's name in place of an empty
    // title; a blank keeps an untitled window's title bar empty.
    if (windowTitle().isEmpty() && windowHandle())
        windowHandle()->setTitle(QStringLiteral(" "));
    const QRect area = mainWindowArea(this);
    // move() places the frame; the client area goes to the centre.
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    if (area.isValid())
        move(area.center() - rect().center() - frameOffset);
    QDialog::showEvent(event);
}

void StationDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

QPushButton* StationDialog::handButton(QWidget* parent, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    return button;
}

QLabel* StationDialog::label(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}
