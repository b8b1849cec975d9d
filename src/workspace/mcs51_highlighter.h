#pragma once
#include "workspace/source_line_scan.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace vesk {

// Colours MCS-51 assembly as the assembler reads it. A statement never spans
// lines, so an edit re-colours only the lines it touched.
class Mcs51Highlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit Mcs51Highlighter(QTextDocument* document);

    // The look of one kind of piece.
    static QTextCharFormat format(SourcePiece piece);

protected:
    void highlightBlock(const QString& text) override;
};

} // namespace vesk
