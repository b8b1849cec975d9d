#pragma once
#include "workspace/source_text.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QAction;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTableWidget;
class QTimer;
class TFrameForm;

// An editor window: one assembly source inside the frame window. The frame and
// the dialogs never call into it; it picks up their command words at its tick.
class TEditForm : public QWidget {
    Q_OBJECT
public:
    explicit TEditForm(TFrameForm& frame, QWidget* parent = nullptr);
    ~TEditForm() override;

    // The window's file, or the untitled marker "Veskatra".
    QString FileName;

    // --- controls ---
    QPlainTextEdit* Editor;
    QTableWidget* StringGrid1;  // hidden error position table: line index, start, end
    QWidget* Panel1;            // the error panel
    QListWidget* ListBox1;
    QPushButton* SpeedButton1;  // "Tutup"
    QTimer* Timer1;             // the editor tick, 5 ms after each event of the focused text

    // --- menus (shown by the frame window's menu bar) ---
    QList<QMenu*> MainMenu1;
    QMenu* File1;
    QMenu* Edit1;
    QMenu* LayananMCU1;
    QMenu* Pengaturan1;
    QAction* New1;
    QAction* Open1;
    QAction* Close1;
    QAction* Save1;
    QAction* Saveas1;
    QAction* Print1;
    QAction* Printersetup1;
    QAction* Exit1;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    QAction* Delete1;
    QAction* Selectall1;
    QAction* Ersae1;
    QAction* BacaROM1;
    QAction* Compile1;
    QAction* Program1;
    QAction* CekBlankData1;
    QAction* CekSignature1;
    QAction* LockBit11;
    QAction* LockBit21;
    QAction* LockBit31;
    QAction* Downloader1;
    QMenu* PopupMenu1;
    QAction* Cut2;
    QAction* Copy2;
    QAction* Paste2;

    // Reads a file into the editor; an unreadable file leaves the window empty,
    // already carrying the file's name.
    void LoadFile(const QString& path);
    // True when the text was written (Save As may be cancelled, a write may fail).
    bool Save();
    bool SaveAs();
    // The close question; true when the window may close.
    bool FormCloseQuery();
    // Lets the tick run 5 ms from now if the text has the focus.
    void armTick();

public slots:
    void New1Click();
    void Open1Click();
    void Close1Click();
    void Save1Click();
    void Saveas1Click();
    void Print1Click();
    void Printersetup1Click();
    void Edit1Click();
    void EditorChange();
    void Timer1Timer();
    void ListBox1Click();
    void SpeedButton1Click();
    void LockBit11Click();
    void LockBit21Click();
    void LockBit31Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void createEditor();
    void createErrorPanel();
    void createMenus();
    QPrinter& printer();
    // Carries out the word in the mailbox; false when the error transfer stopped
    // the tick at an entry without a line number.
    bool carryOutCommand();
    bool errorTransfer();
    void lockBitsFromDialog();
    void lockBitToDialog(int bit);
    QList<QAction*> lockBitItems() const { return {LockBit11, LockBit21, LockBit31}; }

    TFrameForm& frame_;
    vesk::SourceEncoding encoding_ = vesk::SourceEncoding::Utf8;
    std::unique_ptr<QPrinter> printer_;
};
