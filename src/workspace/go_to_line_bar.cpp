#include "go_to_line_bar.h"

#include "workspace/code_editor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace vesk {

GoToLineBar::GoToLineBar(CodeEditor& editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
{
    setObjectName(QStringLiteral("GoToLineBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    lineField = new QSpinBox(this);
    lineField->setMinimum(1);
    goButton = new QPushButton(QStringLiteral("Pergi"), this);
    closeButton = new QPushButton(QStringLiteral("Tutup"), this);
    row->addWidget(new QLabel(QStringLiteral("Ke baris:"), this));
    row->addWidget(lineField);
    row->addWidget(goButton);
    row->addStretch(1);
    row->addWidget(closeButton);
    for (QPushButton* button : {goButton, closeButton}) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(goButton, &QPushButton::clicked, this, &GoToLineBar::go);
    connect(closeButton, &QPushButton::clicked, this, &GoToLineBar::close);
    hide();
}

void GoToLineBar::open()
{
    lineField->setMaximum(editor_.blockCount());
    lineField->setValue(editor_.textCursor().blockNumber() + 1);
    show();
    lineField->setFocus();
    lineField->selectAll();
}

void GoToLineBar::go()
{
    lineField->interpretText();
    editor_.goToLine(lineField->value());
    close();
}

void GoToLineBar::close()
{
    hide();
    editor_.setFocus();
}

void GoToLineBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        go();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace vesk
