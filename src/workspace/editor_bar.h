#pragma once
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace vesk {

// A bar under an editor's text (find, go to line): "Tutup" or Escape hides it
// and gives the text the focus back; its buttons never take Enter from its fields.
class EditorBar : public QWidget {
    Q_OBJECT
public:
    EditorBar(QPlainTextEdit& text, const QString& objectName, QWidget* parent);

    QPushButton* closeButton; // "Tutup"

protected:
    QPushButton* button(const QString& caption);
    void dismiss();
    void keyPressEvent(QKeyEvent* event) override;

    QPlainTextEdit& text_;
};

} // namespace vesk
