/*
 * Builds the station's main window: a menu bar that the active editor fills, the command toolbar
 * with its services menu, an MDI client area framed by strips with a banner over it, a two-panel
 * status bar and three timers. Editor windows are made in createEditor, which wires their reports
 * to the toolbar and the status bar. A single-shot timer settles the toolbar whenever windows come
 * or go. Chip work runs on a worker, so closing waits for it and asks before cancelling a
 * download. After that each editor is asked, then the cable is released and the loop quits.
 */
#include "frame_window.h"

#include "editor_window.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/services_panel.h"
#include "dialogs/lock_bit_window.h"
#include "dialogs/banner.h"
#include "dialogs/memory_table_dialog.h"
#include "workspace/chip_view_relay.h"
#include "workspace/chip_worker.h"
#include "workspace/dropped_files.h"
#include "dialogs/look.h"
#include "dialogs/prompts.h"
#include "dialogs/station_texts.h"
#include "assembly/build_texts.h"
#include "link/chip_services.h"
#include "programmers/hookup.h"
#include "workspace/frame_placement.h"
#include "workspace/strip_art.h"
#include "workspace/toolbar_icons.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// Handle to the current frame; the QPointer also turns null once the frame object is destroyed.
QPointer<FrameWindow> frameWindow;

using vesk::ToolbarIcon;

namespace {

// Background of both the frame and the MDI area.
const QColor Cream(255, 251, 240);
// Asked in closeEvent only while a download runs on the chip worker.
const QString DownloadExitQuestion = QStringLiteral("Proses download sedang berjalan. Batalkan dan keluar?");
// Qt filter syntax: three entries separated by ";;", each a caption with its patterns in
// parentheses.
const QString OpenFilter = QStringLiteral("Vesk Assembley File (*.V51);;Assembley File (*.Asm *.P51 *.A51);;All File (*)");

// The files a drag carries, the drag accepted as a copy (a file manager takes a
// moved file away); a drag without files is refused.
QStringList takeFileDrag(QDropEvent* event)
{
    QStringList files = vesk::droppedFiles(*event->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return files;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return files;
}

// The timer belongs to `owner`, which deletes it. Intervals of 10 ms or less get a precise timer,
// so the 5 and 10 ms ticks keep millisecond accuracy instead of the coarse timer's tolerance.
QTimer* makeTimer(QObject* owner, int intervalMs, bool running)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(intervalMs);
    if (intervalMs <= 10)
        timer->setTimerType(Qt::PreciseTimer);
    if (running)
        timer->start();
    return timer;
}

} // namespace

// The order of the steps matters: startUp runs last because start-up reaches the tool band, the
// status panel that names the programmer, the installation timer and, through useProgrammer, the
// chip worker, all of which must exist by then.
FrameWindow::FrameWindow(QWidget* parent)
    : QMainWindow(parent)
{
    frameWindow = this;
    setObjectName(QStringLiteral("FrameForm"));
    setWindowTitle(QStringLiteral("Veskatra Loader 5"));
    // 749 x 549 at the centre, shrunk to what the screen offers at any scale.
    resize(749, 549);
    // Without a screen the window keeps the 749 x 549 from resize.
    if (const QScreen* screen = this->screen()) {
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // Borders of 4 px, plus the title bar on top. For example, a 640 x 480 available area with
        // a 20 px title bar leaves 632 x 452 inside at (4, 28); the window shrinks to that and
        // sits at (4, 28).
        setGeometry(vesk::firstGeometry(size(), screen->availableGeometry(), QMargins(4, titleBar + 4, 4, 4)));
    }
    QPalette cream = palette();
    cream.setColor(QPalette::Window, Cream);
    setPalette(cream);
    QFont font(QStringLiteral("MS Sans Serif"));
    // Fixed in pixels, so the font does not follow the point-size scaling.
    font.setPixelSize(11);
    setFont(font);
    // Drags are handled by the three drag events below, through takeFileDrag.
    setAcceptDrops(true);

    // Starts empty; showMenuOf refills it with the menus of the editor last reported.
    editorMenuBar = new QMenuBar(this);
    editorMenuBar->setObjectName(QStringLiteral("ToolBar1"));
    setMenuBar(editorMenuBar);
    createToolbar();
    createClientArea();
    createStatusBar();
    createTimers();
    chipViews_ = new ChipViewRelay(this);
    chipWorker_ = std::make_unique<ChipWorker>();
    // Worker failures and the worker going idle come back to the frame on its own thread through
    // these signals.
    connect(chipWorker_.get(), &ChipWorker::failed, this, &FrameWindow::chipWorkFailed);
    connect(chipWorker_.get(), &ChipWorker::idle, this, &FrameWindow::chipWorkEnded);
    // Any command written to the mailbox (Save, Lock) arms every open editor's tick.
    mailbox.written = [this] {
        for (EditorWindow* editor : editors())
            editor->armTick();
    };
    startUp();
}

FrameWindow::~FrameWindow()
{
    // A download still running ends at its next byte; the worker waits for it.
    if (download_)
        download_->setCancelRequested(true);
    // The worker goes before the cable is released, so no job still holds the port while
    // releaseCable runs its own.
    chipWorker_.reset();
    releaseCable();
    // Editor windows reach back into the frame while they go.
    delete clientArea;
    clientArea = nullptr;
    // Cleared already here, not only at the end of QObject: the dialogs, the
    // frame's children, go in between and must not reach a half-gone frame.
    if (frameWindow == this)
        frameWindow = nullptr;
}

// commandBar sits inside toolBand as a widget. Gaps are returned as actions, like buttons, so
// toolbarTick can hide and show them the same way.
void FrameWindow::createToolbar()
{
    toolBand = addToolBar(QStringLiteral("CoolBar1"));
    toolBand->setObjectName(QStringLiteral("CoolBar1"));
    toolBand->setMovable(false);
    toolBand->setFloatable(false);
    setLookRole(toolBand, "toolBand");
    commandBar = new QToolBar(toolBand);
    commandBar->setObjectName(QStringLiteral("ToolBar2"));
    commandBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setLookRole(commandBar, "commandBar");
    toolBand->addWidget(commandBar);

    // Each button triggers a frame slot and shows a pointing-hand cursor on its tool button.
    auto button = [this](ToolbarIcon icon, const QString& caption, const QString& hint, void (FrameWindow::*onClick)()) {
        QAction* action = commandBar->addAction(vesk::toolbarIcon(icon), caption);
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, onClick);
        commandBar->widgetForAction(action)->setCursor(Qt::PointingHandCursor);
        return action;
    };
    auto gap = [this](int width) {
        auto* spacer = new QWidget(commandBar);
        spacer->setFixedWidth(width);
        return commandBar->addWidget(spacer);
    };

    previousWindowAction = button(ToolbarIcon::Previous, QString(), QStringLiteral("Kembali ke File sebelumnya"), &FrameWindow::previousWindow);
    previousWindowAction->setObjectName(QStringLiteral("ToolButton5"));
    nextWindowAction = button(ToolbarIcon::Next, QString(), QStringLiteral("Maju ke File sesudahnya"), &FrameWindow::nextWindow);
    nextWindowAction->setObjectName(QStringLiteral("ToolButton2"));
    windowSeparator = gap(20);
    windowSeparator->setObjectName(QStringLiteral("ToolButton1"));
    newAction = button(ToolbarIcon::New, QStringLiteral("Baru"), QStringLiteral("Buat File Baru"), &FrameWindow::newFile);
    newAction->setObjectName(QStringLiteral("ToolButton3"));
    openAction = button(ToolbarIcon::Open, QStringLiteral("Buka File"), QStringLiteral("Buka File Assembley"), &FrameWindow::openFile);
    openAction->setObjectName(QStringLiteral("ToolButton4"));
    saveAction = button(ToolbarIcon::Save, vesk::SaveText, QStringLiteral("Simpan File"), &FrameWindow::saveActive);
    saveAction->setObjectName(QStringLiteral("Savebutton"));
    fileSeparator = gap(8);
    fileSeparator->setObjectName(QStringLiteral("ToolButton6"));
    printAction = button(ToolbarIcon::Print, QStringLiteral("Cetak"), QStringLiteral("Cetak File"), &FrameWindow::printActive);
    printAction->setObjectName(QStringLiteral("ToolButton7"));
    chipDivider = commandBar->addSeparator();
    chipDivider->setObjectName(QStringLiteral("ToolButton8"));
    readRomToolAction = button(ToolbarIcon::ReadChip, QString::fromUtf8(vesk::ReadServiceName) + QLatin1Char(' '), QStringLiteral("Baca data pada Memory MCU"), &FrameWindow::readRomFromToolbar);
    readRomToolAction->setObjectName(QStringLiteral("ToolButton9"));
    compileAction = button(ToolbarIcon::Compile, QString::fromUtf8(vesk::CompileText), QStringLiteral("Cek Program Assembley"), &FrameWindow::compile);
    compileAction->setObjectName(QStringLiteral("Compilebutton"));
    servicesAction = button(ToolbarIcon::Services, QStringLiteral("Layanan"), QStringLiteral("Layanan Aplikasi Microcontroller"), &FrameWindow::showServicesPanel);
    servicesAction->setObjectName(QStringLiteral("ToolButton11"));

    // Drop-down of the services button. MenuButtonPopup makes a click on the button open the
    // services panel, while the arrow opens this menu.
    servicesMenu = new QMenu(this);
    servicesMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // The erase shows Ctrl+A beside it but is not bound to it: in an editor
    // window Ctrl+A selects the text.
    eraseRomAction = servicesMenu->addAction(QString::fromUtf8(vesk::EraseServiceName) + QStringLiteral("\tCtrl+A"), this, &FrameWindow::eraseRom);
    eraseRomAction->setObjectName(QStringLiteral("HapusROM1"));
    programRomAction = servicesMenu->addAction(QStringLiteral("Program ROM"));
    programRomAction->setObjectName(QStringLiteral("ProgramROM1"));
    programHexFileAction = servicesMenu->addAction(vesk::ProgramHexFileText, this, &FrameWindow::programHexFile);
    programHexFileAction->setObjectName(QStringLiteral("programHexFileAction"));
    // Runs the toolbar's read action, so the menu and the toolbar take the same path, which
    // includes setting the source file.
    readRomAction = servicesMenu->addAction(QString::fromUtf8(vesk::ReadServiceName), this, &FrameWindow::readRom);
    readRomAction->setObjectName(QStringLiteral("BacaROM1"));
    identifyAction = servicesMenu->addAction(QString::fromUtf8(vesk::IdentifyServiceName), this, &FrameWindow::identifyChip);
    identifyAction->setObjectName(QStringLiteral("CekSignature1"));
    blankCheckAction = servicesMenu->addAction(QString::fromUtf8(vesk::BlankCheckServiceName), this, &FrameWindow::blankCheck);
    blankCheckAction->setObjectName(QStringLiteral("BlankChek1"));
    servicesMenu->addSeparator();
    // Reachable while no editor window (and so no Pengaturan menu) is open.
    programmerAction = servicesMenu->addAction(vesk::ProgrammerMenuText, this, &FrameWindow::showProgrammerWindow);
    programmerAction->setObjectName(QStringLiteral("programmerAction"));
    servicesAction->setMenu(servicesMenu);
    if (auto* services = qobject_cast<QToolButton*>(commandBar->widgetForAction(servicesAction)))
        services->setPopupMode(QToolButton::MenuButtonPopup);
}

// A 3 x 3 grid: strips span the top and bottom rows, further strips sit left and right, and the
// MDI area is in the centre cell. The banner shares that cell, and createEditor hides it.
void FrameWindow::createClientArea()
{
    auto* client = new QWidget(this);
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QColor edge(196, 160, 90);
    const QColor middle(250, 232, 180);
    grid->addWidget(new vesk::StripArt(Qt::Horizontal, 9, edge, middle, client), 0, 0, 1, 3);
    grid->addWidget(new vesk::StripArt(Qt::Vertical, 15, edge, middle, client), 1, 0);
    clientArea = new QMdiArea(client);
    clientArea->setBackground(Cream);
    grid->addWidget(clientArea, 1, 1);
    // Laid over the client area, so it fills it while no editor window covers it.
    banner = new BannerArea(frameBanner(), client);
    grid->addWidget(banner, 1, 1);
    grid->addWidget(new vesk::StripArt(Qt::Vertical, 15, edge, middle, client), 1, 2);
    grid->addWidget(new vesk::StripArt(Qt::Horizontal, 9, edge, middle, client), 2, 0, 1, 3);
    setCentralWidget(client);
}

void FrameWindow::createStatusBar()
{
    auto* bar = statusBar();
    bar->setFixedHeight(19);
    bar->setSizeGripEnabled(false);
    // Panel 0 shows the caret position from showCaret; panel 1 shows the programmer name from
    // showProgrammerName.
    statusPanels = {new QLabel(QStringLiteral("Line"), bar), new QLabel(bar)};
    statusPanels[0]->setFixedWidth(100);
    // Wide enough for "SIM", growing for "Arduino /dev/ttyACM0".
    statusPanels[1]->setMinimumWidth(50);
    for (QLabel* panel : statusPanels)
        bar->addWidget(panel);
}

void FrameWindow::createTimers()
{
    // Runs from the start, once a second, driving installationTick.
    installationTimer = makeTimer(this, 1000, true);
    installationTimer->setObjectName(QStringLiteral("Timer1"));
    // Made stopped; nothing here starts it.
    listingPollTimer = makeTimer(this, 10, false);
    listingPollTimer->setObjectName(QStringLiteral("Timer2"));
    // The toolbar state changes only with the number of editor windows, so the
    // tick runs 5 ms after start and after each change rather than for ever:
    // an idle frame then costs no wake-ups.
    toolbarTimer = makeTimer(this, 5, true);
    toolbarTimer->setObjectName(QStringLiteral("Timer4"));
    // Each start below (creation, a window's destruction) re-arms the single 5 ms tick.
    toolbarTimer->setSingleShot(true);
    connect(installationTimer, &QTimer::timeout, this, &FrameWindow::installationTick);
    connect(listingPollTimer, &QTimer::timeout, this, &FrameWindow::listingPollTick);
    connect(toolbarTimer, &QTimer::timeout, this, &FrameWindow::toolbarTick);
}

// The services panel's requests trigger the menu actions, so the panel and the menu run the same
// slots.
void FrameWindow::connectDialogs()
{
    chipViews_->setTargets(progressDialog, memoryTableDialog);
    connect(buildResultDialog, &BuildResultDialog::programRequested, this, &FrameWindow::programToMcu);
    connect(buildResultDialog, &BuildResultDialog::okRequested, this, &FrameWindow::buildResultOk);
    connect(progressDialog, &ProgressDialog::buttonClicked, this, &FrameWindow::progressButtonClicked);
    connect(servicesPanel, &ServicesPanel::eraseRequested, eraseRomAction, &QAction::trigger);
    connect(servicesPanel, &ServicesPanel::readRequested, readRomAction, &QAction::trigger);
    connect(servicesPanel, &ServicesPanel::blankCheckRequested, blankCheckAction, &QAction::trigger);
    connect(servicesPanel, &ServicesPanel::identifyRequested, identifyAction, &QAction::trigger);
    connect(lockBitWindow, &LockBitWindow::lockRequested, this, [this] { mailbox.write(vesk::CommandWord::Lock); });
}

// The toolbar buttons for file work are shown here, and toolbarTick hides them again only when no
// sub window is left.
EditorWindow* FrameWindow::createEditor()
{
    auto* editor = new EditorWindow(*this);
    connect(editor, &EditorWindow::unsavedChanged, saveAction, &QAction::setEnabled);
    connect(editor, &EditorWindow::caretReported, this, &FrameWindow::showCaret);
    connect(editor, &EditorWindow::textReported, this, [this, editor](bool unsaved, bool empty) {
        saveAction->setEnabled(unsaved);
        // Compile needs text that is both non-empty and saved.
        compileAction->setEnabled(!empty && !unsaved);
        showMenuOf(editor);
    });
    showMenuOf(editor);
    banner->hide();
    for (QAction* button : {saveAction, compileAction, fileSeparator, printAction})
        button->setVisible(true);
    QMdiSubWindow* window = clientArea->addSubWindow(editor);
    toolbarTimer->start();
    // Deferred to the timer, so the count in toolbarTick is taken after the MDI area has dropped
    // the window.
    connect(window, &QObject::destroyed, toolbarTimer, qOverload<>(&QTimer::start));
    window->setWindowIcon(vesk::toolbarIcon(ToolbarIcon::New));
    window->showMaximized();
    clientArea->setActiveSubWindow(window);
    editor->textEdit->setFocus();
    return editor;
}

// In creation order; sub windows that hold no EditorWindow are skipped.
QList<EditorWindow*> FrameWindow::editors() const
{
    QList<EditorWindow*> list;
    for (QMdiSubWindow* window : clientArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* editor = qobject_cast<EditorWindow*>(window->widget()))
            list.append(editor);
    }
    return list;
}

EditorWindow* FrameWindow::activeEditor() const
{
    QMdiSubWindow* window = clientArea->currentSubWindow();
    // Null when no sub window is current or its widget is not an editor.
    return window ? qobject_cast<EditorWindow*>(window->widget()) : nullptr;
}

void FrameWindow::showCaret(int line, int column, const QString& fileName)
{
    const QString position = QStringLiteral("Nomor %1 : %2").arg(line).arg(column);
    if (statusPanels[0]->text() != position)
        statusPanels[0]->setText(position);
    // Kept for readRomFromToolbar, which proposes the bytes read beside this file.
    currentFileName = fileName;
}

void FrameWindow::showMenuOf(EditorWindow* editor)
{
    // The same editor reporting again leaves the menu bar untouched.
    if (menuOwner_ == editor)
        return;
    menuOwner_ = editor;
    // Only the actions are removed from the bar; the menus stay with the editor that owns them.
    editorMenuBar->clear();
    for (QMenu* menu : editor->mainMenu)
        editorMenuBar->addMenu(menu);
}

void FrameWindow::setProgrammer(std::unique_ptr<vesk::Hookup> programmer, const vesk::ProgrammerChoice& choice)
{
    // The Download is built on the previous programmer's port (see download()), so it must go
    // before that programmer is replaced.
    download_.reset();
    programmer_ = std::move(programmer);
    programmerChoice_ = choice;
    showProgrammerName();
}

void FrameWindow::newFile()
{
    createEditor();
}

void FrameWindow::openFile()
{
    const QString path = vesk::Prompts::openFileName(this, OpenFilter);
    if (!path.isEmpty())
        openPath(path);
}

void FrameWindow::openPath(const QString& path)
{
    EditorWindow* editor = createEditor();
    currentFileName = path;
    editor->loadFile(currentFileName);
}

// Both enter and move must accept, or Qt shows the drop as refused and never delivers it.
void FrameWindow::dragEnterEvent(QDragEnterEvent* event)
{
    takeFileDrag(event);
}

void FrameWindow::dragMoveEvent(QDragMoveEvent* event)
{
    takeFileDrag(event);
}

void FrameWindow::dropEvent(QDropEvent* event)
{
    for (const QString& path : takeFileDrag(event))
        openPath(path);
}

void FrameWindow::saveActive()
{
    // The editors pick the command up through the tick armed in the constructor's mailbox hook.
    mailbox.write(vesk::CommandWord::Save);
}

void FrameWindow::previousWindow()
{
    clientArea->activatePreviousSubWindow();
}

void FrameWindow::nextWindow()
{
    clientArea->activateNextSubWindow();
}

void FrameWindow::printActive()
{
    // Printing is reached through the editor window's menu.
}

void FrameWindow::readRom()
{
    readRomToolAction->trigger();
}

void FrameWindow::showServicesPanel()
{
    servicesPanel->show();
}

void FrameWindow::toolbarTick()
{
    // Counts every sub window, including any that hold no editor.
    const qsizetype editorCount = clientArea->subWindowList().size();
    if (editorCount == 0) {
        banner->show();
        for (QAction* button : {saveAction, compileAction, fileSeparator, printAction})
            button->setVisible(false);
    }
    // Previous and next make sense only from two windows on.
    for (QAction* button : {previousWindowAction, nextWindowAction, windowSeparator})
        button->setVisible(editorCount >= 2);
}

void FrameWindow::exitStation()
{
    // Goes through closeEvent, so the same checks apply.
    close();
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // The port belongs to the running chip work: the frame closes once it ends,
    // a download being cancelled first when the user agrees.
    if (chipWorkRunning()) {
        // A close already waiting for the chip work is refused again without a second question.
        if (closeAfterChipWork_) {
            event->ignore();
            return;
        }
        if (downloadWork_) {
            // Over the progress dialog, which stays on top of the frame.
            QWidget* parent = progressDialog->isVisible() ? static_cast<QWidget*>(progressDialog) : this;
            if (vesk::Prompts::question(parent, DownloadExitQuestion) != vesk::Prompts::Answer::Yes) {
                event->ignore();
                return;
            }
            // The download stops at its next byte; the worker may still be running right after
            // this call.
            download().setCancelRequested(true);
        }
        // The download may have ended while the question was open.
        if (chipWorkRunning()) {
            event->ignore();
            // For example, with a download running and the answer Yes, the cancel is requested,
            // the work has not yet ended, and the close is refused with this flag set.
            closeAfterChipWork_ = true;
            return;
        }
    }
    // std::all_of stops at the first editor that refuses, so the editors after it are not asked.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    shutDown();
}

bool FrameWindow::mayClose()
{
    const QList<EditorWindow*> open = editors();
    return std::all_of(open.begin(), open.end(), [](EditorWindow* editor) { return editor->mayClose(); });
}

void FrameWindow::shutDown()
{
    // Also runs from the destructor; the comment below shows why a second run is harmless.
    releaseCable();
    // Ends the message loop; does nothing when none runs (tests).
    QCoreApplication::quit();
}

// Both the close and the frame's end let the cable go: the register values are
// the same the second time.
void FrameWindow::releaseCable()
{
    // The cable rests released, whatever ran: a download under way ends its job, and
    // an empty job leaves the lines at rest.
    if (!programmer_)
        return;
    vesk::Programmer& programmer = programmer_->programmer();
    programmer.close();
    try {
        // The job lives only for this statement, so its start and end make up the whole empty job;
        // a PortError from a vanished port is dropped.
        vesk::ProgrammerJob rest(programmer);
    } catch (const vesk::PortError&) {
        // Nothing more to do for a port that is gone.
    }
}
