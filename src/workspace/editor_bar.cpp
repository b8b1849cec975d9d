/*
 * Base for bars below an editor's text: it starts hidden with a close button, and dismiss hides it
 * and hands the focus back to the text.
 */
#include "editor_bar.h"

#include "dialogs/station_texts.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vesk {

EditorBar::EditorBar(QPlainTextEdit& text, const QString& objectName, QWidget* parent)
    : QWidget(parent)
    , text_(text)
{
    setObjectName(objectName);
    closeButton = button(CloseText);
    connect(closeButton, &QPushButton::clicked, this, &EditorBar::dismiss);
    hide();
}

QPushButton* EditorBar::button(const QString& caption)
{
    auto* made = new QPushButton(caption, this);
    // With autoDefault off, Enter in a field of the bar never presses this button.
    made->setAutoDefault(false);
    made->setCursor(Qt::PointingHandCursor);
    return made;
}

void EditorBar::dismiss()
{
    hide();
    text_.setFocus();
}

void EditorBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        dismiss();
    else
        QWidget::keyPressEvent(event);
}

} // namespace vesk
