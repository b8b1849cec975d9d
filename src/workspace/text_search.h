#pragma once
#include <QString>
#include <QTextCursor>

class QTextDocument;

namespace vesk {

struct SearchOptions {
    bool caseSensitive = false;
    bool wholeWords = false;
    bool backward = false;
};

// The next match after `from` (before it, searching backward), going round the
// text's end once; a null cursor when the text holds none.
QTextCursor findWrapping(const QTextDocument& document, const QString& text, const QTextCursor& from,
                         SearchOptions options);

// True when `selection` is exactly one match of `text`.
bool isMatch(const QTextCursor& selection, const QString& text, SearchOptions options);

// Replaces every match as one undo step; the number replaced.
int replaceAll(QTextDocument& document, const QString& text, const QString& replacement, SearchOptions options);

} // namespace vesk
