#pragma once
#include "workspace/code_editor.h"
#include "workspace/source_text.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QAction;
class QListWidget;
class QMenu;
class QPrinter;
class QPushButton;
class QTimer;
class FrameWindow;
namespace vesk {
class FindBar;
class GoToLineBar;
} // namespace vesk

// An editor window: one assembly source inside the frame window. The frame and
// the dialogs never call into it; it picks up their command words at its tick.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit EditorWindow(FrameWindow& frame, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // The window's file, or the untitled marker "Veskatra".
    QString fileName;  // FileName

    // --- controls ---
    vesk::CodeEditor* textEdit;      // Editor: coloured, with line numbers and the error entries' marks
    vesk::FindBar* findBar;          // "Cari" / "Ganti"
    vesk::GoToLineBar* goToLineBar;  // "Ke baris"
    QWidget* errorPanel;             // Panel1: the error panel
    QListWidget* errorList;          // ListBox1
    QPushButton* closeErrorsButton;  // SpeedButton1: "Tutup"
    QTimer* tickTimer;               // Timer1: the editor tick, 5 ms after each event of the focused text

    // --- menus (shown by the frame window's menu bar) ---
    QList<QMenu*> mainMenu;
    QMenu* fileMenu;              // File1
    QMenu* editMenu;              // Edit1
    QMenu* servicesMenu;          // LayananMCU1
    QMenu* settingsMenu;          // Pengaturan1
    QAction* newAction;           // New1
    QAction* openAction;          // Open1
    QAction* closeAction;         // Close1
    QAction* saveAction;          // Save1
    QAction* saveAsAction;        // Saveas1
    QAction* printAction;         // Print1
    QAction* printerSetupAction;  // Printersetup1
    QAction* exitAction;          // Exit1
    QAction* cutAction;           // Cut1
    QAction* copyAction;          // Copy1
    QAction* pasteAction;         // Paste1
    QAction* deleteAction;        // Delete1
    QAction* selectAllAction;     // Selectall1
    QAction* findAction;          // "Cari"
    QAction* findNextAction;      // "Cari berikutnya"
    QAction* replaceAction;       // "Ganti"
    QAction* goToLineAction;      // "Ke baris"
    QAction* redoAction;          // Ctrl+Y and Ctrl+Shift+Z, in no menu
    QMenu* recentFilesMenu;       // "File terakhir"
    QAction* eraseRomAction;      // Ersae1
    QAction* readRomAction;       // BacaROM1
    QAction* compileAction;       // Compile1
    QAction* programAction;       // Program1
    QAction* programHexFileAction; // "Program file HEX ...": the frame's item
    QAction* blankCheckAction;    // CekBlankData1
    QAction* identifyAction;      // CekSignature1
    QAction* lockBit1Action;      // LockBit11
    QAction* lockBit2Action;      // LockBit21
    QAction* lockBit3Action;      // LockBit31
    QAction* downloaderAction;    // Downloader1
    QAction* programmerAction;    // "Programmer ...": the frame's programmer window
    QAction* fixedWidthFontAction; // "Huruf lebar tetap"
    QMenu* contextMenu;           // PopupMenu1
    QAction* contextCutAction;    // Cut2
    QAction* contextCopyAction;   // Copy2
    QAction* contextPasteAction;  // Paste2

    // Reads a file into the editor; an unreadable file leaves the window empty,
    // already carrying the file's name.
    void loadFile(const QString& path);
    // True when the text was written (Save As may be cancelled, a write may fail).
    bool save();
    bool saveAs();
    // The close question; true when the window may close.
    bool mayClose();
    // Lets the tick run 5 ms from now if the text has the focus.
    void armTick();
    // Takes the remembered font choice ("Pengaturan", "Huruf lebar tetap").
    void applyEditorFont();

signals:
    // The text's unsaved state changed (typed, saved, loaded): the frame's Save button follows it.
    void unsavedChanged(bool unsaved);
    // The focused window's tick: where the caret stands and which file the window holds.
    void caretReported(int line, int column, const QString& fileName);
    // The focused window's tick after its command word: unsaved and empty text decide
    // the frame's Save and Compile buttons, and the window's menu goes to the menu bar.
    void textReported(bool unsaved, bool empty);

public slots:
    void newFile();
    void openFile();
    void closeWindow();
    void saveFile();
    void saveFileAs();
    void printFile();
    void printerSetup();
    void updateEditMenu();
    void onTextChanged();
    void tick();
    void errorEntryClicked();
    void closeErrorPanel();
    void lockBit1Clicked();
    void lockBit2Clicked();
    void lockBit3Clicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUp();
    void createEditor();
    void createErrorPanel();
    void createMenus();
    void fillRecentFiles();
    // Caption: the file's name, "*" while the text has unsaved changes.
    void setCaption(const QString& name);
    QPrinter& printer();
    // Carries out the word in the mailbox; false when the error transfer stopped
    // the tick at an entry without a line number.
    bool carryOutCommand();
    bool errorTransfer();
    void lockBitsFromDialog();
    void lockBitToDialog(int bit);
    QList<QAction*> lockBitItems() const { return {lockBit1Action, lockBit2Action, lockBit3Action}; }

    FrameWindow& frame_;
    vesk::SourceEncoding encoding_ = vesk::SourceEncoding::Utf8;
    std::unique_ptr<QPrinter> printer_;
};
