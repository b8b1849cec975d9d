#pragma once
#include "assembly/build_run.h"
#include "download/download.h"
#include "download/hex_loader.h"
#include "link/chip_services.h"
#include "download/image_table.h"
#include "programmers/programmer_choice.h"
#include "workspace/shared_state.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class ChipViewRelay;
class ChipWorker;
class EditorWindow;
struct FrameStartup;
namespace vesk {
class Hookup;
}

// The main window: the editor windows live in its client area, its menu bar shows
// the active editor window's menu, its toolbar starts files, builds and the chip
// services, and it owns the state the windows share.
class FrameWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit FrameWindow(QWidget* parent = nullptr);
    ~FrameWindow() override;

    // Wires the long-lived dialogs to this window; call once they all exist.
    void connectDialogs();

    // --- controls ---
    QMenuBar* editorMenuBar;        // ToolBar1: shows the active editor window's menu
    QToolBar* toolBand;             // CoolBar1: the band holding commandBar
    QToolBar* commandBar;           // ToolBar2: the command toolbar
    QAction* previousWindowAction;  // ToolButton5: previous editor window
    QAction* nextWindowAction;      // ToolButton2: next editor window
    QAction* windowSeparator;       // ToolButton1: separator
    QAction* newAction;             // ToolButton3: "Baru"
    QAction* openAction;            // ToolButton4: "Buka File"
    QAction* saveAction;            // Savebutton: "Simpan"
    QAction* fileSeparator;         // ToolButton6: separator
    QAction* printAction;           // ToolButton7: "Cetak"
    QAction* chipDivider;           // ToolButton8: divider
    QAction* readRomToolAction;     // ToolButton9: "Baca ROM "
    QAction* compileAction;         // Compilebutton: "Compile"
    QAction* servicesAction;        // ToolButton11: "Layanan", with servicesMenu on its arrow
    QMenu* servicesMenu;            // PopupMenu1
    QAction* eraseRomAction;        // HapusROM1
    QAction* programRomAction;      // ProgramROM1
    QAction* programHexFileAction;  // "Program file HEX ...": a HEX file from disk, downloaded as a built image
    QAction* readRomAction;         // BacaROM1
    QAction* identifyAction;        // CekSignature1
    QAction* blankCheckAction;      // BlankChek1
    QAction* programmerAction;      // "Programmer ...": the programmer window (also in Pengaturan)
    QWidget* banner;                // Banner: the frame banner, shown while no editor window exists
    QMdiArea* clientArea;           // ClientArea
    std::array<QLabel*, 2> statusPanels;  // StatusBar1: panel 0: caret position; panel 1: the programmer ("SIM" while simulated)
    QTimer* installationTimer;  // Timer1: 1000 ms, port driver installation
    QTimer* listingPollTimer;   // Timer2: 10 ms, listing poll
    // Timer3 (the 1 ms download tick) is gone: the download runs on the chip worker.
    QTimer* toolbarTimer;       // Timer4: 5 ms after start and after each new or closed editor window: toolbar state

    // --- shared state ---
    vesk::CommandMailbox mailbox;   // Command
    QString currentFileName;        // CurrentFileName
    QStringList errorList;          // ListBox1: the error list
    vesk::BuildBuffer buildBuffer;  // RichEdit1
    vesk::ImageTable imageTable;    // StringGrid1

    // --- editor windows ---
    // Creates an editor window inside the client area, maximised and active.
    EditorWindow* createEditor();
    // In creation order.
    QList<EditorWindow*> editors() const;
    EditorWindow* activeEditor() const;
    // Opens `path` in a new editor window (Open after its dialog, "File terakhir",
    // the command line, a drop).
    void openPath(const QString& path);
    // Puts an editor window's menu into the menu bar (nothing changes when it is there already).
    void showMenuOf(EditorWindow* editor);
    // The focused editor window's caret ("Nomor L : C" in the status bar) and file.
    void showCaret(int line, int column, const QString& fileName);

    // --- the programmer ---
    static inline const QString DownloadBusyText = QStringLiteral("Proses Download sedang berjalan. Tunggu sampai selesai.");
    vesk::Hookup* programmer() const { return programmer_.get(); }
    // An opened programmer entry and the choice it stands for.
    void setProgrammer(std::unique_ptr<vesk::Hookup> programmer, const vesk::ProgrammerChoice& choice = {});
    const vesk::ProgrammerChoice& programmerChoice() const { return programmerChoice_; }
    // Opens the programmer a choice names and makes it the station's. False with the
    // reason when it cannot (the programmer in use then stays).
    bool useProgrammer(const vesk::ProgrammerChoice& choice, QString* problem);
    // Panel 1 of the status bar: the programmer in use, empty while there is none.
    void showProgrammerName();
    // Chip work (a service or a download) runs on the worker thread; another
    // chip service is refused meanwhile.
    bool chipWorkRunning() const;

public slots:
    void startUp();
    void newFile();
    void openFile();
    void saveActive();
    void previousWindow();
    void nextWindow();
    void printActive();
    void readRomFromToolbar();
    void readRom();
    void identifyChip();
    void eraseRom();
    void blankCheck();
    void showServicesPanel();
    void showProgrammerWindow();
    // The programmer window's "Coba", "Simpan" and "Batal".
    void tryProgrammer(const vesk::ProgrammerChoice& choice);
    void keepProgrammer(const vesk::ProgrammerChoice& choice);
    void programmerWindowCancelled();
    void compile();
    void exitStation();
    void installationTick();
    void listingPollTick();
    void toolbarTick();
    // The build result dialog's "OK" after a build with errors.
    void buildResultOk();
    // The build result dialog's "Program ke MCU".
    void programToMcu();
    // "Program file HEX ...": the HEX file the user picks, downloaded as a built image is.
    void programHexFile();
    // The progress dialog's one button.
    void progressButtonClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped anywhere on the frame (its client area, an editor window's
    // text) open in editor windows; other drops are refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createToolbar();
    void createClientArea();
    void createStatusBar();
    void createTimers();
    // Asks every editor window its close question; false when one refused.
    bool mayClose();
    // Lets the target go, closes the port and ends the program.
    void shutDown();
    // Lets the target go and closes the port, when a programmer is open.
    void releaseCable();
    // False (and the user told why) when a chip service cannot start now.
    bool serviceMayStart();
    void showCommunicationFailure();
    // Runs job on the chip worker with the windows following it; done runs on the
    // GUI thread once the windows show the job's last changes.
    void startChipWork(std::function<void()> job, std::function<void()> done = {});
    // The same for a part of the download (the progress dialog's button cancels it).
    void startDownloadWork(std::function<void()> job, std::function<void()> done = {});
    // A chip service that reports only whether the chip answered; done follows an answer.
    void startService(std::function<vesk::ServiceOutcome()> service, std::function<void()> done = {});
    // A job threw (a port that failed under it): it ends with the error text and
    // the window stays usable.
    void chipWorkFailed(const QString& reason);
    void chipWorkEnded();
    // The one road of a HEX image to the chip: the loader and the download start on
    // the worker, then imageLoaded. origin is the window the user started it from:
    // it shows the wait cursor meanwhile and owns the loader's messages.
    void downloadImage(std::string text, QWidget* origin);
    // The loader's outcome: the hand-over and the rows follow a loaded image.
    void imageLoaded(vesk::HexLoad result, QWidget* origin);
    // Starts the assembler on the source named by currentFileName and the listing poll.
    void runAssembler();
    // The download on the current programmer, made on first use.
    vesk::Download& download();

    // The chip type as "Type MCU : ..." text, or why it could not be read (a job of
    // its own, on the chip worker).
    QString readChipTypeText();

    std::unique_ptr<vesk::Hookup> programmer_;
    vesk::ProgrammerChoice programmerChoice_;
    // What was in use when the programmer window opened: "Batal" goes back to it.
    vesk::ProgrammerChoice choiceBeforeWindow_;
    std::unique_ptr<vesk::Launcher> launcher_;
    std::unique_ptr<vesk::BuildRun> build_;
    // Drives programmer_'s link: declared after it, so it goes first.
    std::unique_ptr<vesk::Download> download_;
    // Start-up's settings and the port driver installation, complete only in frame_startup.cpp,
    // which also knows how to delete it.
    struct StartupDeleter {
        void operator()(FrameStartup* startup) const;
    };
    std::unique_ptr<FrameStartup, StartupDeleter> startup_;
    QPointer<EditorWindow> menuOwner_;
    ChipViewRelay* chipViews_;
    // The running chip work is part of the download.
    bool downloadWork_ = false;
    // The user closed the frame while chip work ran: it closes once that ends.
    bool closeAfterChipWork_ = false;
    // Uses programmer_, download_ and imageTable while a job runs: declared last,
    // so it goes first and waits for that job.
    std::unique_ptr<ChipWorker> chipWorker_;
};

// Cleared when the window goes.
extern QPointer<FrameWindow> frameWindow;
