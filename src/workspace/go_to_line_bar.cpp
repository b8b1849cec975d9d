/*
 * Builds the go-to-line bar's row and moves the editor's caret to a chosen line. open sizes the
 * spin box to the editor's line count and offers the caret's line. go, reached from the button or
 * from Return or Enter, applies the value and dismisses the bar.
 */
#include "go_to_line_bar.h"

#include "workspace/code_editor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace vesk {

GoToLineBar::GoToLineBar(CodeEditor& editor, QWidget* parent)
    : EditorBar(editor, QStringLiteral("GoToLineBar"), parent)
    , editor_(editor)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    lineField = new QSpinBox(this);
    lineField->setMinimum(1);
    goButton = button(QStringLiteral("Pergi"));
    row->addWidget(new QLabel(QStringLiteral("Ke baris:"), this));
    row->addWidget(lineField);
    row->addWidget(goButton);
    row->addStretch(1);
    row->addWidget(closeButton);
    connect(goButton, &QPushButton::clicked, this, &GoToLineBar::go);
}

void GoToLineBar::open()
{
    lineField->setMaximum(editor_.blockCount());
    // blockNumber counts from 0 and the field counts from 1, so a caret on the first block offers
    // 1.
    lineField->setValue(editor_.textCursor().blockNumber() + 1);
    show();
    lineField->setFocus();
    lineField->selectAll();
}

void GoToLineBar::go()
{
    // Commits text still being typed into the value; without it, Return right after typing could
    // go to the old value.
    lineField->interpretText();
    editor_.goToLine(lineField->value());
    dismiss();
}

void GoToLineBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        go();
        return;
    default:
        EditorBar::keyPressEvent(event);
    }
}

} // namespace vesk
