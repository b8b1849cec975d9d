#pragma once
#include "build/build_run.h"
#include "download/download.h"
#include "download/image_table.h"
#include "workspace/shared_state.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class TEditForm;
struct FrameStartup;
namespace vesk {
class Programmer;
}

// The main window: the editor windows live in its client area, its menu bar shows
// the active editor window's menu, its toolbar starts files, builds and the chip
// services, and it owns the state the windows share.
class TFrameForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrameForm(QWidget* parent = nullptr);
    ~TFrameForm() override;

    // Wires the long-lived dialogs to this window; call once they all exist.
    void connectDialogs();

    // --- controls ---
    QMenuBar* ToolBar1;       // shows the active editor window's menu
    QToolBar* CoolBar1;       // the band holding ToolBar2
    QToolBar* ToolBar2;       // the command toolbar
    QAction* ToolButton5;     // previous editor window
    QAction* ToolButton2;     // next editor window
    QAction* ToolButton1;     // separator
    QAction* ToolButton3;     // "Baru"
    QAction* ToolButton4;     // "Buka File"
    QAction* Savebutton;      // "Simpan"
    QAction* ToolButton6;     // separator
    QAction* ToolButton7;     // "Cetak"
    QAction* ToolButton8;     // divider
    QAction* ToolButton9;     // "Baca ROM "
    QAction* Compilebutton;   // "Compile"
    QAction* ToolButton11;    // "Layanan", with PopupMenu1 on its arrow
    QMenu* PopupMenu1;
    QAction* HapusROM1;
    QAction* ProgramROM1;
    QAction* BacaROM1;
    QAction* CekSignature1;
    QAction* BlankChek1;
    QWidget* Banner;          // the frame banner, shown while no editor window exists
    QMdiArea* ClientArea;
    std::array<QLabel*, 2> StatusBar1; // panel 0: caret position; panel 1: "SIM" while simulated
    QTimer* Timer1;           // 1000 ms, port driver installation
    QTimer* Timer2;           // 10 ms, listing poll
    QTimer* Timer3;           // 1 ms, download tick
    QTimer* Timer4;           // 5 ms after start and after each new or closed editor window: toolbar state

    // --- shared state ---
    vesk::CommandMailbox Command;
    QString CurrentFileName;
    QStringList ListBox1;       // the error list
    vesk::BuildBuffer RichEdit1;
    vesk::ImageTable StringGrid1;

    // --- editor windows ---
    // Creates an editor window inside the client area, maximised and active.
    TEditForm* createEditor();
    // In creation order.
    QList<TEditForm*> editors() const;
    TEditForm* activeEditor() const;
    // Puts an editor window's menu into the menu bar (nothing changes when it is there already).
    void showMenuOf(TEditForm* editor);

    // --- the programmer ---
    vesk::Programmer* programmer() const { return programmer_.get(); }
    void setProgrammer(std::unique_ptr<vesk::Programmer> programmer);
    // A download runs between Timer3 ticks; chip services are refused meanwhile.
    bool downloadRunning() const { return downloadRunning_; }
    void setDownloadRunning(bool running) { downloadRunning_ = running; }

public slots:
    void FormCreate();
    void ToolButton3Click();
    void ToolButton4Click();
    void SavebuttonClick();
    void ToolButton5Click();
    void ToolButton2Click();
    void ToolButton7Click();
    void ToolButton9Click();
    void BacaROM1Click();
    void CekSignature1Click();
    void HapusROM1Click();
    void BlankChek1Click();
    void ToolButton11Click();
    void CompilebuttonClick();
    void Exit1Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    // The build result dialog's "OK" after a build with errors.
    void BuildResultOkClick();
    // The build result dialog's "Program ke MCU".
    void ProgramToMcuClick();
    // The progress dialog's one button.
    void ProgressButtonClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createToolbar();
    void createClientArea();
    void createStatusBar();
    void createTimers();
    // Asks every editor window its close question; false when one refused.
    bool FormCloseQuery();
    // Lets the target go, closes the port and ends the program.
    void FormClose();
    // False (and the user told why) when a chip service cannot start now.
    bool serviceMayStart();
    void showCommunicationFailure();
    // Starts the assembler on the source named by CurrentFileName and the listing poll.
    void RunAssembler();
    // The download on the current programmer, made on first use.
    vesk::Download& download();

    std::unique_ptr<vesk::Programmer> programmer_;
    std::unique_ptr<vesk::Launcher> launcher_;
    std::unique_ptr<vesk::BuildRun> build_;
    // Drives programmer_'s link: declared after it, so it goes first.
    std::unique_ptr<vesk::Download> download_;
    // Start-up's settings and the port driver installation (shared: complete only in its own file).
    std::shared_ptr<FrameStartup> startup_;
    bool downloadRunning_ = false;
    QPointer<TEditForm> menuOwner_;
};

extern TFrameForm* FrameForm;
