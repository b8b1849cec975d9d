#pragma once
#include "workspace/editor_bar.h"
#include "workspace/text_search.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vesk {

// "Ganti": the bar's replace button, and the editor's menu item that opens the bar for it.
inline const QString ReplaceText = QStringLiteral("Ganti");

// The bar under an editor's text that finds and replaces: "Cari" shows its
// first row, "Ganti" both rows. Searches go round the text's end.
class FindBar : public EditorBar {
    Q_OBJECT
public:
    explicit FindBar(QPlainTextEdit& editor, QWidget* parent = nullptr);

    // Shows the bar with the search field focused; a selection within one line becomes the text sought.
    void showFind();
    void showReplace();

    // Select the next (previous) match from the caret; false when there is none.
    bool findNext();
    bool findPrevious();
    // Replaces the selected match, if the selection is one, then selects the next match.
    void replace();
    // Every match, as one undo step; the number replaced.
    int replaceAll();

    QLineEdit* searchField;
    QLineEdit* replaceField;
    QCheckBox* caseSensitive; // "Huruf besar/kecil"
    QCheckBox* wholeWords;    // "Kata utuh"
    QLabel* status;
    QPushButton* previousButton;
    QPushButton* nextButton;
    QPushButton* replaceButton;
    QPushButton* replaceAllButton;

private:
    void open(bool withReplace);
    bool find(bool backward);
    SearchOptions options(bool backward) const;

    QLabel* replaceLabel_;
    QWidget* replaceRow_;
};

} // namespace vesk
