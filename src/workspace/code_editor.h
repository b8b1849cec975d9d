#pragma once
#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

namespace vesk {

// An entry of the error panel: its text and the line it names, held as a
// cursor at that line's start that the document carries along with every edit
// above, below or inside it. A null cursor: the entry names no line of the text.
struct ErrorEntry {
    QString text;
    QTextCursor line;
};

// The source text of an editor window: line numbers in a margin at the left,
// the caret's line shaded, lines with errors marked in the margin with their
// messages as the margin's tooltip.
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // The error panel's entries, in panel order.
    void setErrorEntries(const QList<ErrorEntry>& entries);
    const QList<ErrorEntry>& errorEntries() const { return errorEntries_; }
    // The messages of the errors on line `block` (from 0), one a line; empty when it has none.
    QString errorText(int block) const;

    // Selects the entry's line as it is now, from its first character that is
    // not a tab or blank to its end, without the line break; an entry without
    // a line puts the caret at the text's end.
    void selectErrorLine(const ErrorEntry& entry);
    // Puts the caret at the start of line `line` (from 1, clipped to the text) and shows it.
    void goToLine(int line);

    QWidget* lineMargin() const { return margin_; }
    int lineMarginWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Files dragged here are not text to insert: they go on to the window that
    // opens them, the frame.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class LineMargin;
    void paintLineMargin(QPaintEvent* event);
    // The block under a margin point, or -1.
    int blockAt(int y) const;
    void updateMarginWidth();
    void updateMargin(const QRect& rect, int dy);
    void shadeCaretLine();

    QWidget* margin_;
    QList<ErrorEntry> errorEntries_;
};

} // namespace vesk
