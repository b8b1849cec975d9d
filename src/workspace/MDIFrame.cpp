/*
 * Builds the main window: a menu bar that carries the active editor window's menus, a command
 * toolbar with a services popup, a client area of editor windows framed by strips with a banner
 * laid over it, a two-panel status bar and four timers. The toolbar's save does not call an
 * editor; it writes a word into the shared mailbox, whose written callback arms every editor
 * window's tick so the focused one carries it out. Timer4 is single-shot and restarted for each
 * new or destroyed editor window, and it sets the toolbar's visibility from the window count.
 * Closing first asks every editor window its close question, then releases the programmer's link
 * and ends the message loop.
 */
#include "MDIFrame.h"

#include "MDIEdit.h"
#include "dialogs/Unit1.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit6.h"
#include "dialogs/banner.h"
#include "dialogs/prompts.h"
#include "link/programmer.h"
#include "workspace/strip_art.h"
#include "workspace/toolbar_icons.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// The live frame: set in the constructor and cleared by the destructor only while it still names
// that frame.
TFrameForm* FrameForm = nullptr;

using vesk::ToolbarIcon;

namespace {

const QColor Cream(255, 251, 240);
const QString OpenFilter = QStringLiteral("Vesk Assembley File (*.V51);;Assembley File (*.Asm *.P51 *.A51);;All File (*)");

// Intervals of 10 ms or less get the precise timer type, so Timer2, Timer3 and Timer4 are not
// rounded by the coarse type; a timer asked to run starts at once.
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

TFrameForm::TFrameForm(QWidget* parent)
    : QMainWindow(parent)
{
    // Set before any child is built, so code reached through the global during construction
    // already finds this window.
    FrameForm = this;
    setWindowTitle(QStringLiteral("Veskatra Loader 5"));
    resize(749, 549);
    // Centres the window on its screen's available area; with no screen it keeps its default
    // position.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QPalette cream = palette();
    cream.setColor(QPalette::Window, Cream);
    setPalette(cream);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    // Starts empty; showMenuOf fills it with an editor window's menus.
    ToolBar1 = new QMenuBar(this);
    setMenuBar(ToolBar1);
    createToolbar();
    createClientArea();
    createStatusBar();
    createTimers();
    // Every editor window is armed, not only the active one; armTick only lets the tick run when
    // that window's text has the focus.
    Command.written = [this] {
        for (TEditForm* editor : editors())
            editor->armTick();
    };
    // Runs last, once the toolbar, client area, status bar, timers and mailbox callback all exist.
    FormCreate();
}

TFrameForm::~TFrameForm()
{
    // Editor windows reach back into the frame while they go.
    delete ClientArea;
    ClientArea = nullptr;
    // A pointer that already names another frame is left alone.
    if (FrameForm == this)
        FrameForm = nullptr;
}

void TFrameForm::createToolbar()
{
    // The gradient stylesheet targets CoolBar1 by object name, so it does not spread to ToolBar2
    // nested inside it.
    CoolBar1 = addToolBar(QStringLiteral("CoolBar1"));
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setMovable(false);
    CoolBar1->setFloatable(false);
    CoolBar1->setStyleSheet(QStringLiteral(
        "QToolBar#CoolBar1 { border: 0; color: yellow; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #fdf3d0, stop:0.5 #f1d98a, stop:1 #d9b860); }"));
    ToolBar2 = new QToolBar(CoolBar1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar2->setStyleSheet(QStringLiteral(
        "QToolBar#ToolBar2 { background: transparent; border: 0; }"
        " QToolButton { color: #c00000; min-width: 0; }"));
    CoolBar1->addWidget(ToolBar2);

    // Adds an icon action with caption and tooltip, wires its trigger to the given frame slot and
    // gives its toolbar button a pointing-hand cursor.
    auto button = [this](ToolbarIcon icon, const QString& caption, const QString& hint, void (TFrameForm::*onClick)()) {
        QAction* action = ToolBar2->addAction(vesk::toolbarIcon(icon), caption);
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, onClick);
        ToolBar2->widgetForAction(action)->setCursor(Qt::PointingHandCursor);
        return action;
    };
    // Returns the action holding a fixed-width blank widget, so the gap can be hidden together
    // with the buttons beside it.
    auto gap = [this](int width) {
        auto* spacer = new QWidget(ToolBar2);
        spacer->setFixedWidth(width);
        return ToolBar2->addWidget(spacer);
    };

    // The previous and next buttons are icon-only; the calls below set the toolbar's left-to-right
    // order.
    ToolButton5 = button(ToolbarIcon::Previous, QString(), QStringLiteral("Kembali ke File sebelumnya"), &TFrameForm::ToolButton5Click);
    ToolButton2 = button(ToolbarIcon::Next, QString(), QStringLiteral("Maju ke File sesudahnya"), &TFrameForm::ToolButton2Click);
    ToolButton1 = gap(20);
    ToolButton3 = button(ToolbarIcon::New, QStringLiteral("Baru"), QStringLiteral("Buat File Baru"), &TFrameForm::ToolButton3Click);
    ToolButton4 = button(ToolbarIcon::Open, QStringLiteral("Buka File"), QStringLiteral("Buka File Assembley"), &TFrameForm::ToolButton4Click);
    Savebutton = button(ToolbarIcon::Save, QStringLiteral("Simpan"), QStringLiteral("Simpan File"), &TFrameForm::SavebuttonClick);
    ToolButton6 = gap(8);
    ToolButton7 = button(ToolbarIcon::Print, QStringLiteral("Cetak"), QStringLiteral("Cetak File"), &TFrameForm::ToolButton7Click);
    ToolButton8 = ToolBar2->addSeparator();
    ToolButton9 = button(ToolbarIcon::ReadChip, QStringLiteral("Baca ROM "), QStringLiteral("Baca data pada Memory MCU"), &TFrameForm::ToolButton9Click);
    Compilebutton = button(ToolbarIcon::Compile, QStringLiteral("Compile"), QStringLiteral("Cek Program Assembley"), &TFrameForm::CompilebuttonClick);
    ToolButton11 = button(ToolbarIcon::Services, QStringLiteral("Layanan"), QStringLiteral("Layanan Aplikasi Microcontroller"), &TFrameForm::ToolButton11Click);

    PopupMenu1 = new QMenu(this);
    // The erase shows Ctrl+A beside it but is not bound to it: in an editor
    // window Ctrl+A selects the text.
    HapusROM1 = PopupMenu1->addAction(QStringLiteral("Hapus ROM\tCtrl+A"), this, &TFrameForm::HapusROM1Click);
    ProgramROM1 = PopupMenu1->addAction(QStringLiteral("Program ROM"));
    BacaROM1 = PopupMenu1->addAction(QStringLiteral("Baca ROM"), this, &TFrameForm::BacaROM1Click);
    CekSignature1 = PopupMenu1->addAction(QStringLiteral("Cek Type MCU"), this, &TFrameForm::CekSignature1Click);
    BlankChek1 = PopupMenu1->addAction(QStringLiteral("Cek Blank Data"), this, &TFrameForm::BlankChek1Click);
    // With MenuButtonPopup the button's body fires ToolButton11Click, which shows Form4, while its
    // arrow opens this popup.
    ToolButton11->setMenu(PopupMenu1);
    if (auto* services = qobject_cast<QToolButton*>(ToolBar2->widgetForAction(ToolButton11)))
        services->setPopupMode(QToolButton::MenuButtonPopup);
}

// A 3x3 grid: horizontal strips span the top and bottom rows, vertical strips sit left and right
// of the middle row, and the MDI area takes the centre cell.
void TFrameForm::createClientArea()
{
    auto* client = new QWidget(this);
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QColor edge(196, 160, 90);
    const QColor middle(250, 232, 180);
    grid->addWidget(new vesk::StripArt(Qt::Horizontal, 9, edge, middle, client), 0, 0, 1, 3);
    grid->addWidget(new vesk::StripArt(Qt::Vertical, 15, edge, middle, client), 1, 0);
    ClientArea = new QMdiArea(client);
    ClientArea->setBackground(Cream);
    grid->addWidget(ClientArea, 1, 1);
    // Laid over the client area, so it fills it while no editor window covers it.
    Banner = new BannerArea(frameBanner(), client);
    // Shares the centre cell with ClientArea.
    grid->addWidget(Banner, 1, 1);
    grid->addWidget(new vesk::StripArt(Qt::Vertical, 15, edge, middle, client), 1, 2);
    grid->addWidget(new vesk::StripArt(Qt::Horizontal, 9, edge, middle, client), 2, 0, 1, 3);
    setCentralWidget(client);
}

void TFrameForm::createStatusBar()
{
    auto* bar = statusBar();
    bar->setFixedHeight(19);
    bar->setSizeGripEnabled(false);
    // Panel 0 holds the caption "Line"; panel 1 stays empty until setProgrammer marks a simulated
    // programmer.
    StatusBar1 = {new QLabel(QStringLiteral("Line"), bar), new QLabel(bar)};
    StatusBar1[0]->setFixedWidth(100);
    StatusBar1[1]->setFixedWidth(50);
    for (QLabel* panel : StatusBar1)
        bar->addWidget(panel);
}

void TFrameForm::createTimers()
{
    // Timer1 runs from the start; Timer2 and Timer3 stay stopped until started elsewhere.
    Timer1 = makeTimer(this, 1000, true);
    Timer2 = makeTimer(this, 10, false);
    Timer3 = makeTimer(this, 1, false);
    // The toolbar state changes only with the number of editor windows, so the
    // tick runs 5 ms after start and after each change rather than for ever:
    // an idle frame then costs no wake-ups.
    Timer4 = makeTimer(this, 5, true);
    Timer4->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFrameForm::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFrameForm::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TFrameForm::Timer3Timer);
    connect(Timer4, &QTimer::timeout, this, &TFrameForm::Timer4Timer);
}

// Form4's service buttons trigger the same popup actions as the toolbar, so each service has one
// slot; Form6's lock request goes into the mailbox as the Lock word for the focused editor window.
void TFrameForm::connectDialogs()
{
    connect(Form1, &TForm1::programRequested, this, &TFrameForm::ProgramToMcuClick);
    connect(Form1, &TForm1::okRequested, this, &TFrameForm::BuildResultOkClick);
    connect(Form2, &TForm2::buttonClicked, this, &TFrameForm::ProgressButtonClick);
    connect(Form4, &TForm4::eraseRequested, HapusROM1, &QAction::trigger);
    connect(Form4, &TForm4::readRequested, BacaROM1, &QAction::trigger);
    connect(Form4, &TForm4::blankCheckRequested, BlankChek1, &QAction::trigger);
    connect(Form4, &TForm4::identifyRequested, CekSignature1, &QAction::trigger);
    connect(Form6, &TForm6::lockRequested, this, [this] { Command.write(vesk::CommandWord::Lock); });
}

// Timer4 restarts now for the new window and again when its subwindow is destroyed; the
// parameterless start overload reuses the 5 ms interval. Focus goes into the text so that window's
// tick can be armed.
TEditForm* TFrameForm::createEditor()
{
    auto* editor = new TEditForm(*this);
    QMdiSubWindow* window = ClientArea->addSubWindow(editor);
    Timer4->start();
    connect(window, &QObject::destroyed, Timer4, qOverload<>(&QTimer::start));
    window->setWindowIcon(vesk::toolbarIcon(ToolbarIcon::New));
    window->showMaximized();
    ClientArea->setActiveSubWindow(window);
    editor->Editor->setFocus();
    return editor;
}

QList<TEditForm*> TFrameForm::editors() const
{
    QList<TEditForm*> list;
    // Subwindows whose widget is not an editor window are skipped.
    for (QMdiSubWindow* window : ClientArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* editor = qobject_cast<TEditForm*>(window->widget()))
            list.append(editor);
    }
    return list;
}

TEditForm* TFrameForm::activeEditor() const
{
    QMdiSubWindow* window = ClientArea->currentSubWindow();
    // Null when no subwindow is current or the current one holds another widget.
    return window ? qobject_cast<TEditForm*>(window->widget()) : nullptr;
}

void TFrameForm::showMenuOf(TEditForm* editor)
{
    // menuOwner_ is a QPointer, so after its editor window is destroyed it reads null and the next
    // editor's menus are installed.
    if (menuOwner_ == editor)
        return;
    menuOwner_ = editor;
    ToolBar1->clear();
    for (QMenu* menu : editor->MainMenu1)
        ToolBar1->addMenu(menu);
}

void TFrameForm::setProgrammer(std::unique_ptr<vesk::Programmer> programmer)
{
    // The old download is dropped before the programmer whose link it drives is replaced.
    download_.reset();
    programmer_ = std::move(programmer);
    // "SIM" shows only while a programmer exists and reports itself simulated; a null programmer
    // clears the panel.
    StatusBar1[1]->setText(programmer_ && programmer_->simulated() ? QStringLiteral("SIM") : QString());
    if (programmer_) {
        programmer_->link().onSystemError = [this](const std::string& text) {
            vesk::Prompts::message(this, QString::fromStdString(text));
        };
    }
}

void TFrameForm::ToolButton3Click()
{
    createEditor();
}

void TFrameForm::ToolButton4Click()
{
    // An empty path means the dialog was cancelled, and no window is created.
    const QString path = vesk::Prompts::openFileName(this, OpenFilter);
    if (path.isEmpty())
        return;
    TEditForm* editor = createEditor();
    // The path is recorded before loading; an unreadable file still leaves a named, empty window.
    CurrentFileName = path;
    editor->LoadFile(CurrentFileName);
}

void TFrameForm::SavebuttonClick()
{
    // Reaches the focused editor window through its tick rather than by a direct call.
    Command.write(vesk::CommandWord::Save);
}

void TFrameForm::ToolButton5Click()
{
    ClientArea->activatePreviousSubWindow();
}

void TFrameForm::ToolButton2Click()
{
    ClientArea->activateNextSubWindow();
}

void TFrameForm::ToolButton7Click()
{
    // Printing is reached through the editor window's menu.
}

void TFrameForm::BacaROM1Click()
{
    // The popup's read entry runs the same slot as the toolbar's read button.
    ToolButton9->trigger();
}

void TFrameForm::ToolButton11Click()
{
    Form4->show();
}

void TFrameForm::Timer4Timer()
{
    // Counts every subwindow. With none, the banner shows and Save, Compile, the 8 px gap and
    // Print hide; nothing here shows them again. Previous, next and the 20 px gap show only from
    // two windows on: one window hides them, three show them.
    const qsizetype editorCount = ClientArea->subWindowList().size();
    if (editorCount == 0) {
        Banner->show();
        for (QAction* button : {Savebutton, Compilebutton, ToolButton6, ToolButton7})
            button->setVisible(false);
    }
    for (QAction* button : {ToolButton5, ToolButton2, ToolButton1})
        button->setVisible(editorCount >= 2);
}

void TFrameForm::Exit1Click()
{
    close();
}

void TFrameForm::closeEvent(QCloseEvent* event)
{
    // One refusal cancels the whole close and leaves every window open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

bool TFrameForm::FormCloseQuery()
{
    const QList<TEditForm*> open = editors();
    // all_of stops at the first refusal, so editor windows after it in creation order are not
    // asked, while those before it have already answered.
    return std::all_of(open.begin(), open.end(), [](TEditForm* editor) { return editor->FormCloseQuery(); });
}

void TFrameForm::FormClose()
{
    // The target is released while the port is still open, then the port is closed.
    if (programmer_) {
        programmer_->link().Release();
        programmer_->link().PortClose();
    }
    // Ends the message loop; does nothing when none runs (tests).
    QCoreApplication::quit();
}
