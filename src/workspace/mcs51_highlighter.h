#pragma once
#include "workspace/source_line_scan.h"

#include <QObject>
#include <QTextCharFormat>

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;

namespace vesk {

// Colours MCS-51 assembly as the assembler reads it, as each line's extra formats.
// A statement never spans lines, so an edit re-colours only the lines it touched,
// and a line's colours come straight from its pieces: one format range a piece,
// where a QSyntaxHighlighter copies a format for every character.
//
// Shown in an editor, a change of many lines (a file opened, a replace all) is
// coloured as its lines come into view rather than all at once: colouring was a
// third of the time a 50,000-line source took to open.
class Mcs51Highlighter : public QObject {
    Q_OBJECT
public:
    // Colours the document's text now and every change to it from then on; with
    // shownIn, large changes as they are painted there.
    explicit Mcs51Highlighter(QTextDocument* document, QPlainTextEdit* shownIn = nullptr);

    // The look of one kind of piece.
    static QTextCharFormat format(SourcePiece piece);

    // Colours every line again.
    void rehighlight();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void colourChange(int position, int charsAdded);
    void colourLines(const QTextBlock& first, const QTextBlock& last, bool evenIfColoured);
    void colourShownLines();
    static void colourBlock(const QTextBlock& block);

    QTextDocument* document_;
    QPlainTextEdit* shownIn_;
};

} // namespace vesk
