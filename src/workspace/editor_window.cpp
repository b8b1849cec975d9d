/*
 * Builds an editor window: the code editor with its find and go-to-line bars, the error panel, and
 * menus whose items either act on this window or trigger the frame's actions. Loading and saving
 * go through fileName, which starts as the untitled name, and the encoding read with a file is
 * used again when writing it. A single-shot 5 ms timer, armed by text, caret, modification and
 * editor events while the text has the focus, drives tick. The title carries Qt's [*] placeholder,
 * so the document's modified flag shows in it.
 */
#include "editor_window.h"

#include "frame_window.h"
#include "dialogs/build_result_dialog.h"
#include "dialogs/file_texts.h"
#include "dialogs/lock_bit_window.h"
#include "dialogs/prompts.h"
#include "dialogs/station_texts.h"
#include "assembly/build_texts.h"
#include "link/service_texts.h"
#include "workspace/code_editor.h"
#include "workspace/editor_font.h"
#include "workspace/find_bar.h"
#include "workspace/go_to_line_bar.h"
#include "workspace/mcs51_highlighter.h"
#include "workspace/recent_files.h"
#include "workspace/strip_art.h"
#include "workspace/toolbar_icons.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using vesk::stationFont;
using vesk::ToolbarIcon;

namespace {

// Choices of the save dialog; DefaultSuffix is appended when the chosen name has no suffix.
const QString SaveFilter = QStringLiteral(
    "Vesk Assembley File (*.V51);;Assembley File (*.Asm);;Perane File (*.P51);;All File (*)");
const QString DefaultSuffix = QStringLiteral("V51");

} // namespace

EditorWindow::EditorWindow(FrameWindow& frame, QWidget* parent)
    : QWidget(parent)
    , frame_(frame)
{
    setObjectName(QStringLiteral("EditForm"));
    setCaption(vesk::ShortTitle);
    resize(699, 498);
    setFont(stationFont(11));
    createEditor();
    createErrorPanel();
    createMenus();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(textEdit, 1);
    layout->addWidget(findBar);
    layout->addWidget(goToLineBar);
    layout->addWidget(errorPanel);

    tickTimer = new QTimer(this);
    tickTimer->setObjectName(QStringLiteral("Timer1"));
    // PreciseTimer keeps the 5 ms delay from being stretched to a coarser interval.
    tickTimer->setTimerType(Qt::PreciseTimer);
    tickTimer->setInterval(5);
    tickTimer->setSingleShot(true);
    connect(tickTimer, &QTimer::timeout, this, &EditorWindow::tick);
    // Both the editor and its viewport are watched: focus and key events arrive at the one, mouse
    // events at the other.
    textEdit->installEventFilter(this);
    textEdit->viewport()->installEventFilter(this);
    for (auto changed : {&QPlainTextEdit::textChanged, &QPlainTextEdit::cursorPositionChanged})
        connect(textEdit, changed, this, &EditorWindow::armTick);
    connect(textEdit, &QPlainTextEdit::modificationChanged, this, &EditorWindow::armTick);
    // Drives the [*] placeholder that setCaption puts in the title.
    connect(textEdit, &QPlainTextEdit::modificationChanged, this, &QWidget::setWindowModified);
    setUp();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::createEditor()
{
    textEdit = new vesk::CodeEditor(this);
    textEdit->setObjectName(QStringLiteral("Editor"));
    // The highlighter is parented to the editor and attaches to its document, so no field holds
    // it.
    new vesk::Mcs51Highlighter(textEdit->document(), textEdit);
    // The font follows the remembered fixed-width choice at creation; applyEditorFont changes it
    // later.
    textEdit->setFont(vesk::editorFont(vesk::fixedWidthFontChosen()));
    textEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab inserts a tab into the source instead of moving the focus.
    textEdit->setTabChangesFocus(false);
    QPalette colours = textEdit->palette();
    colours.setColor(QPalette::Text, QColor(0, 0, 128));
    // The selection stays visible while the editor has no focus.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    textEdit->setPalette(colours);
    connect(textEdit, &QPlainTextEdit::textChanged, this, &EditorWindow::onTextChanged);
    findBar = new vesk::FindBar(*textEdit, this);
    goToLineBar = new vesk::GoToLineBar(*textEdit, this);
}

void EditorWindow::createErrorPanel()
{
    errorPanel = new QWidget(this);
    errorPanel->setObjectName(QStringLiteral("Panel1"));
    errorPanel->setFixedHeight(129);
    const QColor edge(120, 20, 20);
    const QColor middle(230, 150, 120);
    auto* column = new QVBoxLayout(errorPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new vesk::StripArt(Qt::Horizontal, 9, edge, middle, errorPanel));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    errorList = new QListWidget(errorPanel);
    errorList->setObjectName(QStringLiteral("ListBox1"));
    errorList->setFont(stationFont(13));
    errorList->setStyleSheet(QStringLiteral("QListWidget { color: maroon; } QListWidget::item { height: 16px; }"));
    errorList->setCursor(Qt::PointingHandCursor);
    // errorEntryClicked relies on list row n matching entry n of those given to the editor.
    connect(errorList, &QListWidget::itemClicked, this, &EditorWindow::errorEntryClicked);
    row->addWidget(errorList, 1);
    auto* side = new QWidget(errorPanel);
    side->setFixedWidth(113);
    side->setStyleSheet(QStringLiteral("background: #7a1414;"));
    auto* sideLayout = new QVBoxLayout(side);
    closeErrorsButton = new QPushButton(vesk::CloseText, side);
    closeErrorsButton->setObjectName(QStringLiteral("SpeedButton1"));
    closeErrorsButton->setFlat(true);
    closeErrorsButton->setFont(stationFont(13));
    closeErrorsButton->setStyleSheet(QStringLiteral("color: yellow;"));
    closeErrorsButton->setCursor(Qt::PointingHandCursor);
    connect(closeErrorsButton, &QPushButton::clicked, this, &EditorWindow::closeErrorPanel);
    sideLayout->addStretch();
    sideLayout->addWidget(closeErrorsButton);
    sideLayout->addStretch();
    row->addWidget(side);
    column->addLayout(row, 1);
    column->addWidget(new vesk::StripArt(Qt::Horizontal, 9, edge, middle, errorPanel));
}

void EditorWindow::createMenus()
{
    // Items start from the keyboard while this window holds the focus.
    auto item = [this](QMenu* menu, const QString& caption, const QKeySequence& key, auto onClick) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(key);
        // Limited to this window and its children, so the same keys in several open editor windows
        // never clash.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, onClick);
        return action;
    };
    // These items carry no shortcut and run the frame's own action, so each service is carried out
    // by the frame.
    auto frameItem = [this](QMenu* menu, const QString& caption, QAction* target) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, target, &QAction::trigger);
        return action;
    };

    fileMenu = new QMenu(QStringLiteral("&File"), this);
    newAction = item(fileMenu, QStringLiteral("&Baru"), QKeySequence(QStringLiteral("Ctrl+N")), &EditorWindow::newFile);
    openAction = item(fileMenu, QStringLiteral("&Buka File"), QKeySequence(QStringLiteral("Ctrl+O")), &EditorWindow::openFile);
    recentFilesMenu = fileMenu->addMenu(QStringLiteral("File terakhir"));
    recentFilesMenu->setToolTipsVisible(true);
    connect(recentFilesMenu, &QMenu::aboutToShow, this, &EditorWindow::fillRecentFiles);
    closeAction = item(fileMenu, QStringLiteral("&Tutup"), QKeySequence(QStringLiteral("Ctrl+Q")), &EditorWindow::closeWindow);
    saveAction = item(fileMenu, QStringLiteral("&Simpan"), QKeySequence(QStringLiteral("Ctrl+S")), &EditorWindow::saveFile);
    saveAsAction = item(fileMenu, QStringLiteral("Simpan Di..."), QKeySequence(QStringLiteral("Ctrl+Alt+S")), &EditorWindow::saveFileAs);
    printAction = item(fileMenu, QStringLiteral("&Cetak"), QKeySequence(QStringLiteral("Ctrl+P")), &EditorWindow::printFile);
    printerSetupAction = item(fileMenu, QStringLiteral("Setup Printer .."), QKeySequence(), &EditorWindow::printerSetup);
    fileMenu->addSeparator();
    exitAction = item(fileMenu, QStringLiteral("E&xit"), QKeySequence(QStringLiteral("Ctrl+Alt+X")),
                 [this] { frame_.exitStation(); });
    newAction->setIcon(vesk::toolbarIcon(ToolbarIcon::New));
    openAction->setIcon(vesk::toolbarIcon(ToolbarIcon::Open));
    saveAction->setIcon(vesk::toolbarIcon(ToolbarIcon::Save));
    printAction->setIcon(vesk::toolbarIcon(ToolbarIcon::Print));

    editMenu = new QMenu(QStringLiteral("&Editor"), this);
    cutAction = item(editMenu, QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")), [this] { textEdit->cut(); });
    copyAction = item(editMenu, QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")), [this] { textEdit->copy(); });
    pasteAction = item(editMenu, QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")), [this] { textEdit->paste(); });
    deleteAction = item(editMenu, QStringLiteral("De&lete"), QKeySequence(QStringLiteral("Ctrl+D")),
                   [this] { textEdit->textCursor().removeSelectedText(); });
    editMenu->addSeparator();
    selectAllAction = item(editMenu, QStringLiteral("Select &all"), QKeySequence(QStringLiteral("Ctrl+A")),
                      [this] { textEdit->selectAll(); });
    editMenu->addSeparator();
    findAction = item(editMenu, QStringLiteral("Cari"), QKeySequence(QStringLiteral("Ctrl+F")), [this] { findBar->showFind(); });
    // With nothing sought yet, F3 opens the bar to ask for it.
    findNextAction = item(editMenu, QStringLiteral("Cari berikutnya"), QKeySequence(QStringLiteral("F3")), [this] {
        if (!findBar->findNext())
            findBar->showFind();
    });
    replaceAction = item(editMenu, vesk::ReplaceText, QKeySequence(QStringLiteral("Ctrl+H")), [this] { findBar->showReplace(); });
    goToLineAction = item(editMenu, QStringLiteral("Ke baris"), QKeySequence(QStringLiteral("Ctrl+G")), [this] { goToLineBar->open(); });
    // Redo answers both the Windows habit and the Linux one.
    redoAction = new QAction(this);
    // Made by hand because it has two shortcuts and no menu entry.
    redoAction->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    redoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(redoAction);
    connect(redoAction, &QAction::triggered, textEdit, &QPlainTextEdit::redo);
    connect(editMenu, &QMenu::aboutToShow, this, &EditorWindow::updateEditMenu);

    servicesMenu = new QMenu(QString::fromUtf8(vesk::ServicesTitle), this);
    eraseRomAction = frameItem(servicesMenu, QString::fromUtf8(vesk::EraseServiceName), frame_.eraseRomAction);
    readRomAction = frameItem(servicesMenu, QString::fromUtf8(vesk::ReadServiceName), frame_.readRomToolAction);
    readRomAction->setIcon(vesk::toolbarIcon(ToolbarIcon::ReadChip));
    compileAction = servicesMenu->addAction(QString::fromUtf8(vesk::CompileText));
    programAction = servicesMenu->addAction(QStringLiteral("Program"));
    programHexFileAction = frameItem(servicesMenu, vesk::ProgramHexFileText, frame_.programHexFileAction);
    blankCheckAction = frameItem(servicesMenu, QString::fromUtf8(vesk::BlankCheckServiceName), frame_.blankCheckAction);
    identifyAction = frameItem(servicesMenu, QString::fromUtf8(vesk::IdentifyServiceName), frame_.identifyAction);
    lockBit1Action = item(servicesMenu, QStringLiteral("Lock Bit 1"), QKeySequence(), &EditorWindow::lockBit1Clicked);
    lockBit2Action = item(servicesMenu, QStringLiteral("Lock Bit 2"), QKeySequence(), &EditorWindow::lockBit2Clicked);
    lockBit3Action = item(servicesMenu, QStringLiteral("Lock Bit 3"), QKeySequence(), &EditorWindow::lockBit3Clicked);
    // Checkable, so each click flips the mark before lockBitToDialog copies it into the shared
    // lock-bit dialog.
    for (QAction* lockBit : lockBitItems())
        lockBit->setCheckable(true);

    settingsMenu = new QMenu(QStringLiteral("Pengaturan"), this);
    // lockBitWindow is one dialog shared by every editor window.
    downloaderAction = settingsMenu->addAction(QStringLiteral("Lock Bit Program"), this, [] { lockBitWindow->show(); });
    programmerAction = frameItem(settingsMenu, vesk::ProgrammerMenuText, frame_.programmerAction);
    fixedWidthFontAction = settingsMenu->addAction(QStringLiteral("Huruf lebar tetap"));
    fixedWidthFontAction->setCheckable(true);
    // The check mark starts from the stored setting.
    fixedWidthFontAction->setChecked(vesk::fixedWidthFontChosen());
    // Every editor window follows the choice at once.
    connect(fixedWidthFontAction, &QAction::triggered, this, [this](bool chosen) {
        vesk::setFixedWidthFontChosen(chosen);
        // applyEditorFont also sets each window's own check mark, keeping every window's Settings
        // menu in step.
        for (EditorWindow* editor : frame_.editors())
            editor->applyEditorFont();
    });

    mainMenu = {fileMenu, editMenu, servicesMenu, settingsMenu};

    contextMenu = new QMenu(this);
    contextMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // Context items reuse the main captions but call the editor directly.
    contextCutAction = contextMenu->addAction(cutAction->text(), textEdit, &QPlainTextEdit::cut);
    contextCopyAction = contextMenu->addAction(copyAction->text(), textEdit, &QPlainTextEdit::copy);
    contextPasteAction = contextMenu->addAction(pasteAction->text(), textEdit, &QPlainTextEdit::paste);
    // The same update enables the context items from the clipboard and the selection.
    connect(contextMenu, &QMenu::aboutToShow, this, &EditorWindow::updateEditMenu);
    // Both the window and the editor raise the custom menu; the point is mapped from whichever
    // widget asked.
    for (QWidget* area : {static_cast<QWidget*>(this), static_cast<QWidget*>(textEdit)}) {
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(area, &QWidget::customContextMenuRequested, this,
                [this, area](const QPoint& at) { contextMenu->popup(area->mapToGlobal(at)); });
    }
}

void EditorWindow::setUp()
{
    errorPanel->hide();
    // save checks for this name to route an untitled text through saveAs.
    fileName = vesk::UntitledName;
}

void EditorWindow::loadFile(const QString& path)
{
    // Name and caption are set before reading, so a failed read leaves the window named after the
    // path with its old text and encoding.
    fileName = path;
    setCaption(QFileInfo(path).fileName());
    vesk::SourceText source;
    QString reason;
    if (!vesk::readSourceFile(path, source, &reason)) {
        vesk::Prompts::error(this, vesk::OpenFailedText.arg(path, reason));
        return;
    }
    encoding_ = source.encoding;
    // Only a file that was read goes into the recent files.
    vesk::RecentFiles::add(path);
    textEdit->setPlainText(source.text);
    textEdit->moveCursor(QTextCursor::Start);
    // Caret at the start and the flag cleared, so a freshly loaded file counts as unchanged.
    textEdit->document()->setModified(false);
}

bool EditorWindow::save()
{
    if (fileName == vesk::UntitledName)
        return saveAs();
    // The raw text keeps every character as typed (the plain-text view would
    // turn no-break spaces into blanks); its paragraph breaks become line ends.
    QString text = textEdit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QString reason;
    if (!vesk::writeSourceFile(fileName, text, encoding_, &reason)) {
        vesk::Prompts::error(this, vesk::SaveFailedText.arg(fileName, reason));
        return false;
    }
    // Clearing the modified flag also removes the title's [*] through modificationChanged.
    emit unsavedChanged(false);
    textEdit->document()->setModified(false);
    return true;
}

bool EditorWindow::saveAs()
{
    QString path = vesk::Prompts::saveFileName(this, fileName, SaveFilter, DefaultSuffix);
    if (path.isEmpty())
        return false;
    // A name without a suffix gets one: "prog" becomes "prog.V51", while "prog.asm" stays as
    // chosen.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + DefaultSuffix;
    // fileName changes before the write, so a failed write still leaves the window renamed to the
    // new path.
    fileName = path;
    setCaption(QFileInfo(path).fileName());
    if (!save())
        return false;
    // Only a completed save adds the path to the recent files.
    vesk::RecentFiles::add(path);
    return true;
}

bool EditorWindow::mayClose()
{
    if (!textEdit->document()->isModified())
        return true;
    // Cancel keeps the window, Yes keeps it only when the save fails, and any other answer closes
    // without saving.
    switch (vesk::Prompts::question(this, QStringLiteral("Simpan file Anda ke %1 ?").arg(fileName))) {
    case vesk::Prompts::Answer::Cancel:
        return false;
    case vesk::Prompts::Answer::Yes:
        // A save that did not complete keeps the window and its text.
        return save();
    default:
        return true;
    }
}

void EditorWindow::setCaption(const QString& name)
{
    // Qt shows [*] only while windowModified is set.
    setWindowTitle(name + QStringLiteral("[*]"));
}

void EditorWindow::applyEditorFont()
{
    const bool fixedWidth = vesk::fixedWidthFontChosen();
    fixedWidthFontAction->setChecked(fixedWidth);
    textEdit->setFont(vesk::editorFont(fixedWidth));
}

void EditorWindow::fillRecentFiles()
{
    // Rebuilt each time the submenu opens, so it shows the current list; entries are numbered from
    // 1 as accelerators, the third reading "&3 name".
    recentFilesMenu->clear();
    const QStringList files = vesk::RecentFiles::list();
    for (int n = 0; n < files.size(); ++n) {
        QAction* entry = recentFilesMenu->addAction(QStringLiteral("&%1 %2").arg(n + 1).arg(QFileInfo(files[n]).fileName()));
        entry->setToolTip(files[n]);
        // Each entry captures its full path and opens it through the frame.
        connect(entry, &QAction::triggered, this, [this, path = files[n]] { frame_.openPath(path); });
    }
    if (files.isEmpty())
        recentFilesMenu->addAction(QStringLiteral("(kosong)"))->setEnabled(false);
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

// The tick only has work after something happened to the focused text (a key,
// a click, a change, the focus itself) or to the mailbox, so it runs 5 ms after
// such an event instead of every 5 ms: an idle station wakes up for nothing.
void EditorWindow::armTick()
{
    // A pending tick is not restarted, so a burst of events gives one tick 5 ms after the first,
    // not after the last.
    if (!tickTimer->isActive() && textEdit->hasFocus())
        tickTimer->start();
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textEdit || watched == textEdit->viewport()) {
        // FocusOut cancels a pending tick; any other event on the editor or its viewport arms one,
        // which is how gaining the focus and clicks start ticking.
        if (event->type() == QEvent::FocusOut)
            tickTimer->stop();
        else
            armTick();
    }
    // The filter only watches; every event still reaches its target.
    return QWidget::eventFilter(watched, event);
}

void EditorWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The build result dialog is shared and may not exist yet, hence the null check.
    if (buildResultDialog)
        buildResultDialog->repaint();
}

void EditorWindow::newFile()
{
    frame_.newFile();
}

void EditorWindow::openFile()
{
    frame_.openFile();
}

void EditorWindow::closeWindow()
{
    // Inside an MDI area the subwindow is closed; a free-standing window closes itself, and
    // closeEvent then asks about unsaved text.
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget()))
        window->close();
    else
        close();
}

void EditorWindow::saveFile()
{
    save();
}

void EditorWindow::saveFileAs()
{
    saveAs();
}

QPrinter& EditorWindow::printer()
{
    // Made on first use and kept, so what printer setup chose carries over to printing.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

void EditorWindow::printFile()
{
    // A cancelled print dialog prints nothing.
    if (!vesk::Prompts::print(this, &printer()))
        return;
    printer().setDocName(fileName);
    textEdit->print(&printer());
}

void EditorWindow::printerSetup()
{
    vesk::Prompts::printerSetup(this, &printer());
}

void EditorWindow::updateEditMenu()
{
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // Paste needs text on the clipboard; null mime data counts as none.
    const bool pasteable = clipboard && clipboard->hasText();
    const bool selected = textEdit->textCursor().hasSelection();
    for (QAction* paste : {pasteAction, contextPasteAction})
        paste->setEnabled(pasteable);
    // Cut, copy and delete need a selection in the editor.
    for (QAction* needsSelection : {cutAction, copyAction, contextCutAction, contextCopyAction, deleteAction})
        needsSelection->setEnabled(selected);
    selectAllAction->setEnabled(true);
}

void EditorWindow::onTextChanged()
{
    // Reports the document's modified flag after each edit, which the frame can use for its own
    // state.
    emit unsavedChanged(textEdit->document()->isModified());
}

void EditorWindow::closeErrorPanel()
{
    // Only the panel is hidden: the editor keeps its error entries, so margin marks and tooltips
    // remain.
    errorPanel->hide();
}
