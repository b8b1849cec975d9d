/*
 * Builds the find-and-replace bar's two grid rows and runs searches through findWrapping, isMatch
 * and replaceAll, reading the case and whole-word boxes afresh at each call. open fills the search
 * field from a one-line selection and shows or hides the second row. find selects the match in the
 * editor and says in the status label whether the search went round the text's end. replace
 * changes only a selection that already is a match and then moves on, so repeated presses step
 * through the text.
 */
#include "find_bar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vesk {

FindBar::FindBar(QPlainTextEdit& editor, QWidget* parent)
    : EditorBar(editor, QStringLiteral("FindBar"), parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);

    searchField = new QLineEdit(this);
    previousButton = button(QStringLiteral("Sebelumnya"));
    nextButton = button(QStringLiteral("Berikutnya"));
    caseSensitive = new QCheckBox(QStringLiteral("Huruf besar/kecil"), this);
    wholeWords = new QCheckBox(QStringLiteral("Kata utuh"), this);
    status = new QLabel(this);
    grid->addWidget(new QLabel(QStringLiteral("Cari:"), this), 0, 0);
    grid->addWidget(searchField, 0, 1);
    grid->addWidget(previousButton, 0, 2);
    grid->addWidget(nextButton, 0, 3);
    grid->addWidget(caseSensitive, 0, 4);
    grid->addWidget(wholeWords, 0, 5);
    grid->addWidget(status, 0, 6);
    grid->addWidget(closeButton, 0, 7);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(6, 1);

    // The replace field and its two buttons share one widget, so open can hide the whole second
    // row together with its label.
    replaceRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(replaceRow_);
    row->setContentsMargins(0, 0, 0, 0);
    replaceField = new QLineEdit(replaceRow_);
    replaceButton = button(ReplaceText);
    replaceAllButton = button(QStringLiteral("Ganti semua"));
    row->addWidget(replaceField, 1);
    row->addWidget(replaceButton);
    row->addWidget(replaceAllButton);
    replaceLabel_ = new QLabel(QStringLiteral("Ganti dengan:"), this);
    grid->addWidget(replaceLabel_, 1, 0);
    grid->addWidget(replaceRow_, 1, 1, 1, 3);

    // Return in either field acts like the button beside it: the search field moves forward, the
    // replace field replaces.
    connect(searchField, &QLineEdit::returnPressed, this, &FindBar::findNext);
    connect(nextButton, &QPushButton::clicked, this, &FindBar::findNext);
    connect(previousButton, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(replaceField, &QLineEdit::returnPressed, this, &FindBar::replace);
    connect(replaceButton, &QPushButton::clicked, this, &FindBar::replace);
    connect(replaceAllButton, &QPushButton::clicked, this, &FindBar::replaceAll);
}

void FindBar::showFind()
{
    open(false);
}

void FindBar::showReplace()
{
    open(true);
}

void FindBar::open(bool withReplace)
{
    const QString selected = text_.textCursor().selectedText();
    // QTextCursor::selectedText marks line breaks with U+2029, so a selection spanning lines
    // leaves the search field as it was.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        searchField->setText(selected);
    for (QWidget* replaceWidget : {static_cast<QWidget*>(replaceLabel_), replaceRow_})
        replaceWidget->setVisible(withReplace);
    status->clear();
    show();
    searchField->setFocus();
    searchField->selectAll();
}

SearchOptions FindBar::options(bool backward) const
{
    return {caseSensitive->isChecked(), wholeWords->isChecked(), backward};
}

bool FindBar::findNext()
{
    return find(false);
}

bool FindBar::findPrevious()
{
    return find(true);
}

bool FindBar::find(bool backward)
{
    const QTextCursor from = text_.textCursor();
    const QTextCursor found = findWrapping(*text_.document(), searchField->text(), from, options(backward));
    if (found.isNull()) {
        status->setText(QStringLiteral("Teks tidak ditemukan."));
        return false;
    }
    // A match at or before the caret means the search went round; for example, searching forward
    // from a selection ending at 40, a match starting at 10 counts as wrapped.
    const bool wrapped = backward ? found.selectionStart() >= from.selectionStart()
                                  : found.selectionStart() < from.selectionEnd();
    status->setText(wrapped ? QStringLiteral("Pencarian diulang dari %1.").arg(backward ? QStringLiteral("akhir") : QStringLiteral("awal"))
                            : QString());
    text_.setTextCursor(found);
    return true;
}

void FindBar::replace()
{
    QTextCursor selection = text_.textCursor();
    // Without a selection that matches, nothing is inserted and the press only finds the next
    // match.
    if (isMatch(selection, searchField->text(), options(false))) {
        selection.insertText(replaceField->text());
        text_.setTextCursor(selection);
    }
    find(false);
}

int FindBar::replaceAll()
{
    const int count = vesk::replaceAll(*text_.document(), searchField->text(), replaceField->text(), options(false));
    // A count of zero reports the same text as a failed search.
    status->setText(count ? QStringLiteral("%1 teks diganti.").arg(count) : QStringLiteral("Teks tidak ditemukan."));
    return count;
}

} // namespace vesk
