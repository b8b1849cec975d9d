/*
 * Wraps QTextDocument searching: findFlags turns SearchOptions into find flags, findWrapping
 * retries once from the document's edge, isMatch checks a selection by searching from its start,
 * and replaceAll runs forward searches inside one edit block.
 */
#include "text_search.h"

#include <QTextDocument>

namespace vesk {

namespace {

QTextDocument::FindFlags findFlags(SearchOptions options)
{
    QTextDocument::FindFlags flags;
    if (options.caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    if (options.wholeWords)
        flags |= QTextDocument::FindWholeWords;
    if (options.backward)
        flags |= QTextDocument::FindBackward;
    return flags;
}

} // namespace

QTextCursor findWrapping(const QTextDocument& document, const QString& text, const QTextCursor& from,
                         SearchOptions options)
{
    if (text.isEmpty())
        return {};
    const QTextDocument::FindFlags flags = findFlags(options);
    QTextCursor found = document.find(text, from, flags);
    if (found.isNull()) {
        // QTextCursor needs a non-const document; this cursor is only moved and searched from,
        // never edited. A backward search restarts at the end and a forward one at the start.
        QTextCursor edge(const_cast<QTextDocument*>(&document));
        edge.movePosition(options.backward ? QTextCursor::End : QTextCursor::Start);
        found = document.find(text, edge, flags);
    }
    return found;
}

bool isMatch(const QTextCursor& selection, const QString& text, SearchOptions options)
{
    if (!selection.hasSelection() || text.isEmpty())
        return false;
    // Searching the selection's own start finds it again exactly when it is a match.
    QTextCursor start(selection);
    start.setPosition(selection.selectionStart());
    // Forced forward, because a backward search from the start could only find an earlier match,
    // never this one.
    options.backward = false;
    const QTextCursor found = selection.document()->find(text, start, findFlags(options));
    return found.selectionStart() == selection.selectionStart() && found.selectionEnd() == selection.selectionEnd();
}

int replaceAll(QTextDocument& document, const QString& text, const QString& replacement, SearchOptions options)
{
    if (text.isEmpty())
        return 0;
    options.backward = false;
    const QTextDocument::FindFlags flags = findFlags(options);
    QTextCursor edit(&document);
    edit.beginEditBlock();
    int count = 0;
    // Each search starts after the last replacement, so a replacement that
    // contains the text is not replaced again.
    for (QTextCursor found = document.find(text, 0, flags); !found.isNull(); found = document.find(text, found, flags)) {
        // insertText leaves found just after the inserted text, where the next search starts;
        // replacing "a" with "aa" in "aaa" gives three replacements and "aaaaaa".
        found.insertText(replacement);
        ++count;
    }
    edit.endEditBlock();
    return count;
}

} // namespace vesk
