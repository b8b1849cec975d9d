#pragma once
#include <QDialog>
#include <QRect>
#include <QString>

class QPushButton;
class QLabel;

// Base of the station's long-lived windows: created once, shown and hidden,
// closing only hides. Each showing places the window at the centre of the main
// window (or of the screen while there is none).
class StationDialog : public QDialog {
    Q_OBJECT
public:
    enum Option { NoOption = 0, StaysOnTop = 1, NoTitleBar = 2, ToolWindow = 4 };

    // A fixed client area of `client` unless ToolWindow (resizable) is given.
    StationDialog(const QString& caption, QSize client, int options, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    // Escape does not close a station window: the progress dialog must not go
    // away under a running download, and the others close by their buttons.
    void keyPressEvent(QKeyEvent* event) override;

    // A button with the hand-point cursor at `geometry` inside `parent`.
    static QPushButton* handButton(QWidget* parent, const QString& caption, const QRect& geometry);
    // A label at `geometry` inside `parent`.
    static QLabel* label(QWidget* parent, const QString& text, const QRect& geometry);
};
