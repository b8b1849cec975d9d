#include "error_positions.h"

#include <QTextBlock>
#include <QTextDocument>

namespace vesk {

namespace {

constexpr int EntryPrefixLength = 6; // "Nomor "

// The text's length without its closing paragraph separator.
int textEnd(const QTextDocument& document)
{
    return document.characterCount() - 1;
}

// A document's lines are its blocks; block k starts at position(k), and every
// break before it counts one more character in CR LF offsets.
qint64 blockStartOffset(const QTextBlock& block)
{
    return qint64(block.position()) + block.blockNumber();
}

} // namespace

std::optional<int> entryLineNumber(const QString& entry)
{
    QString number = entry.mid(EntryPrefixLength);
    const qsizetype colon = number.indexOf(QLatin1Char(':'));
    if (colon >= 1)
        number.truncate(colon - 1);
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    if (!ok || number.trimmed() != number)
        return std::nullopt;
    return value;
}

qint64 lineStartOffset(const QTextDocument& document, int line)
{
    if (line <= 0)
        return 0;
    const int lines = document.blockCount();
    if (line < lines)
        return blockStartOffset(document.findBlockByNumber(line));
    const QTextBlock last = document.lastBlock();
    const qint64 afterLast = blockStartOffset(last) + last.length() - 1 + 2;
    return afterLast + 2 * qint64(line - lines);
}

int documentPosition(const QTextDocument& document, qint64 offset)
{
    if (offset <= 0)
        return 0;
    // The last line whose start offset is not after `offset`.
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (lineStartOffset(document, middle) <= offset)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document.findBlockByNumber(low);
    const qint64 column = offset - blockStartOffset(block);
    // Both characters of a line break map onto the widget's single separator's end.
    const qint64 position = block.position() + qMin(column, qint64(block.length()));
    return int(qMin(position, qint64(textEnd(document))));
}

int leadingBlanks(const QTextDocument& document, int line)
{
    if (line < 0 || line >= document.blockCount())
        return 0;
    const QString text = document.findBlockByNumber(line).text();
    int count = 0;
    while (count < text.size() && (text[count] == QLatin1Char('\t') || text[count] == QLatin1Char(' ')))
        ++count;
    return count;
}

} // namespace vesk
