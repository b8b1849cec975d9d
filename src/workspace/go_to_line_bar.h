#pragma once
#include "workspace/editor_bar.h"

class QPushButton;
class QSpinBox;

namespace vesk {

class CodeEditor;

// The bar under an editor's text that moves the caret to a line ("Ke baris").
class GoToLineBar : public EditorBar {
    Q_OBJECT
public:
    explicit GoToLineBar(CodeEditor& editor, QWidget* parent = nullptr);

    // Shows the bar offering the caret's line, within the lines the text has.
    void open();
    // Goes to the chosen line and gives the text the focus back.
    void go();

    QSpinBox* lineField;
    QPushButton* goButton; // "Pergi"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CodeEditor& editor_;
};

} // namespace vesk
