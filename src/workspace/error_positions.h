#pragma once
#include <QString>

#include <optional>

class QTextDocument;

namespace vesk {

// Error positions count every line break of the text as two characters (CR LF),
// whatever the editor widget counts; these helpers translate between the two.

// The source line number of a display entry ("Nomor 12 : ..."): the first six
// characters dropped, then the blank before the first ":" and all after it;
// nothing when what is left is not a whole decimal number.
std::optional<int> entryLineNumber(const QString& entry);

// Offset of the start of line `line` (from 0). Lines past the end of the text
// count as empty lines.
qint64 lineStartOffset(const QTextDocument& document, int line);

// The document position of a CR LF offset: an offset inside a line break lands
// after it; anything past the text's end is clipped to the end.
int documentPosition(const QTextDocument& document, qint64 offset);

// Number of tabs and blanks that begin line `line`; 0 for a line past the end.
int leadingBlanks(const QTextDocument& document, int line);

} // namespace vesk
