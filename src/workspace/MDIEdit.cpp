/*
 * An editor child window of the frame: a plain-text editor above an error panel that starts
 * hidden, with its own menus handed to the frame through showMenuOf. New and Open go to the
 * frame's handlers; save, save-as, print and close are handled here, and most MCU items re-trigger
 * the frame's own actions. Each text change sets the frame's save button from the document's
 * modified flag. A 5 ms single-shot Timer1 runs Timer1Timer only after editor activity while the
 * editor has focus. Closing a modified document asks whether to save, and the window stays if the
 * user cancels or the save fails.
 */
#include "MDIEdit.h"

#include "MDIFrame.h"
#include "dialogs/Unit1.h"
#include "dialogs/Unit6.h"
#include "dialogs/prompts.h"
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
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using vesk::ToolbarIcon;

namespace {

// SaveAs appends DefaultSuffix when the chosen name has no extension.
const QString SaveFilter = QStringLiteral(
    "Vesk Assembley File (*.V51);;Assembley File (*.Asm);;Perane File (*.P51);;All File (*)");
const QString DefaultSuffix = QStringLiteral("V51");

// The style hint lets Qt fall back to a sans-serif face when the named font is not installed.
QFont stationFont(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TEditForm::TEditForm(TFrameForm& frame, QWidget* parent)
    : QWidget(parent)
    , frame_(frame)
{
    setWindowTitle(QStringLiteral("VeskAtra"));
    resize(699, 498);
    setFont(stationFont(11));
    createEditor();
    createErrorPanel();
    createMenus();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Editor, 1);
    layout->addWidget(Panel1);
    // StringGrid1 is created hidden and kept out of the layout.
    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->hide();

    Timer1 = new QTimer(this);
    // armTick starts the timer only while it is idle, so a burst of events within 5 ms yields a
    // single Timer1Timer call.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(5);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TEditForm::Timer1Timer);
    // Both the editor and its viewport are filtered, because mouse events arrive at the viewport
    // while key and focus events arrive at the editor.
    Editor->installEventFilter(this);
    Editor->viewport()->installEventFilter(this);
    for (auto changed : {&QPlainTextEdit::textChanged, &QPlainTextEdit::cursorPositionChanged})
        connect(Editor, changed, this, &TEditForm::armTick);
    connect(Editor, &QPlainTextEdit::modificationChanged, this, &TEditForm::armTick);
    // FormCreate runs last because it uses the widgets built above, Panel1 and StringGrid1 among
    // them.
    FormCreate();
}

TEditForm::~TEditForm() = default;

void TEditForm::createEditor()
{
    Editor = new QPlainTextEdit(this);
    Editor->setFont(stationFont(13));
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setTabChangesFocus(false);
    QPalette colours = Editor->palette();
    colours.setColor(QPalette::Text, QColor(0, 0, 128));
    // The selection stays visible while the editor has no focus.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    Editor->setPalette(colours);
    connect(Editor, &QPlainTextEdit::textChanged, this, &TEditForm::EditorChange);
}

void TEditForm::createErrorPanel()
{
    Panel1 = new QWidget(this);
    // The panel has a fixed height of 129 px, with a 9 px strip above and below the list row.
    Panel1->setFixedHeight(129);
    const QColor edge(120, 20, 20);
    const QColor middle(230, 150, 120);
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new vesk::StripArt(Qt::Horizontal, 9, edge, middle, Panel1));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    ListBox1 = new QListWidget(Panel1);
    ListBox1->setFont(stationFont(13));
    // Fixes every list item at 16 px high, in maroon text.
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { color: maroon; } QListWidget::item { height: 16px; }"));
    ListBox1->setCursor(Qt::PointingHandCursor);
    connect(ListBox1, &QListWidget::itemClicked, this, &TEditForm::ListBox1Click);
    row->addWidget(ListBox1, 1);
    auto* side = new QWidget(Panel1);
    side->setFixedWidth(113);
    side->setStyleSheet(QStringLiteral("background: #7a1414;"));
    auto* sideLayout = new QVBoxLayout(side);
    SpeedButton1 = new QPushButton(QStringLiteral("Tutup"), side);
    SpeedButton1->setFlat(true);
    SpeedButton1->setFont(stationFont(13));
    SpeedButton1->setStyleSheet(QStringLiteral("color: yellow;"));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    connect(SpeedButton1, &QPushButton::clicked, this, &TEditForm::SpeedButton1Click);
    sideLayout->addStretch();
    sideLayout->addWidget(SpeedButton1);
    sideLayout->addStretch();
    row->addWidget(side);
    column->addLayout(row, 1);
    column->addWidget(new vesk::StripArt(Qt::Horizontal, 9, edge, middle, Panel1));
}

void TEditForm::createMenus()
{
    // Items start from the keyboard while this window holds the focus.
    auto item = [this](QMenu* menu, const QString& caption, const QKeySequence& key, auto onClick) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(key);
        // The shortcut context and addAction on this form keep each shortcut local to this editor
        // window and its children, so two open editors do not clash.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, onClick);
        return action;
    };
    // Forwards to one of the frame's actions without setting a shortcut, so the frame's handler
    // does the work.
    auto frameItem = [this](QMenu* menu, const QString& caption, QAction* target) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, target, &QAction::trigger);
        return action;
    };

    File1 = new QMenu(QStringLiteral("&File"), this);
    New1 = item(File1, QStringLiteral("&Baru"), QKeySequence(QStringLiteral("Ctrl+N")), &TEditForm::New1Click);
    Open1 = item(File1, QStringLiteral("&Buka File"), QKeySequence(QStringLiteral("Ctrl+O")), &TEditForm::Open1Click);
    Close1 = item(File1, QStringLiteral("&Tutup"), QKeySequence(QStringLiteral("Ctrl+Q")), &TEditForm::Close1Click);
    Save1 = item(File1, QStringLiteral("&Simpan"), QKeySequence(QStringLiteral("Ctrl+S")), &TEditForm::Save1Click);
    Saveas1 = item(File1, QStringLiteral("Simpan Di..."), QKeySequence(QStringLiteral("Ctrl+Alt+S")), &TEditForm::Saveas1Click);
    Print1 = item(File1, QStringLiteral("&Cetak"), QKeySequence(QStringLiteral("Ctrl+P")), &TEditForm::Print1Click);
    Printersetup1 = item(File1, QStringLiteral("Setup Printer .."), QKeySequence(), &TEditForm::Printersetup1Click);
    File1->addSeparator();
    // Exit goes through the frame's own handler rather than closing only this window.
    Exit1 = item(File1, QStringLiteral("E&xit"), QKeySequence(QStringLiteral("Ctrl+Alt+X")),
                 [this] { frame_.Exit1Click(); });
    New1->setIcon(vesk::toolbarIcon(ToolbarIcon::New));
    Open1->setIcon(vesk::toolbarIcon(ToolbarIcon::Open));
    Save1->setIcon(vesk::toolbarIcon(ToolbarIcon::Save));
    Print1->setIcon(vesk::toolbarIcon(ToolbarIcon::Print));

    Edit1 = new QMenu(QStringLiteral("&Editor"), this);
    Cut1 = item(Edit1, QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")), [this] { Editor->cut(); });
    Copy1 = item(Edit1, QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")), [this] { Editor->copy(); });
    Paste1 = item(Edit1, QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")), [this] { Editor->paste(); });
    Delete1 = item(Edit1, QStringLiteral("De&lete"), QKeySequence(QStringLiteral("Ctrl+D")),
                   [this] { Editor->textCursor().removeSelectedText(); });
    Edit1->addSeparator();
    Selectall1 = item(Edit1, QStringLiteral("Select &all"), QKeySequence(QStringLiteral("Ctrl+A")),
                      [this] { Editor->selectAll(); });
    connect(Edit1, &QMenu::aboutToShow, this, &TEditForm::Edit1Click);

    LayananMCU1 = new QMenu(QStringLiteral("Layanan MCU"), this);
    Ersae1 = frameItem(LayananMCU1, QStringLiteral("Hapus ROM"), frame_.HapusROM1);
    BacaROM1 = frameItem(LayananMCU1, QStringLiteral("Baca ROM"), frame_.ToolButton9);
    BacaROM1->setIcon(vesk::toolbarIcon(ToolbarIcon::ReadChip));
    Compile1 = LayananMCU1->addAction(QStringLiteral("Compile"));
    Program1 = LayananMCU1->addAction(QStringLiteral("Program"));
    CekBlankData1 = frameItem(LayananMCU1, QStringLiteral("Cek Blank Data"), frame_.BlankChek1);
    CekSignature1 = frameItem(LayananMCU1, QStringLiteral("Cek Type MCU"), frame_.CekSignature1);
    LockBit11 = item(LayananMCU1, QStringLiteral("Lock Bit 1"), QKeySequence(), &TEditForm::LockBit11Click);
    LockBit21 = item(LayananMCU1, QStringLiteral("Lock Bit 2"), QKeySequence(), &TEditForm::LockBit21Click);
    LockBit31 = item(LayananMCU1, QStringLiteral("Lock Bit 3"), QKeySequence(), &TEditForm::LockBit31Click);
    for (QAction* lockBit : lockBitItems())
        lockBit->setCheckable(true);

    Pengaturan1 = new QMenu(QStringLiteral("Pengaturan"), this);
    Downloader1 = Pengaturan1->addAction(QStringLiteral("Lock Bit Program"), this, [] { Form6->show(); });

    // MainMenu1 holds the four menus in order.
    MainMenu1 = {File1, Edit1, LayananMCU1, Pengaturan1};

    PopupMenu1 = new QMenu(this);
    // The popup reuses the editor menu's captions, & mnemonics included, and calls the editor's
    // own slots.
    Cut2 = PopupMenu1->addAction(Cut1->text(), Editor, &QPlainTextEdit::cut);
    Copy2 = PopupMenu1->addAction(Copy1->text(), Editor, &QPlainTextEdit::copy);
    Paste2 = PopupMenu1->addAction(Paste1->text(), Editor, &QPlainTextEdit::paste);
    // Edit1Click updates Paste2, Cut2 and Copy2 as well, so it also serves to refresh the popup.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TEditForm::Edit1Click);
    // Both the form and the editor request a custom context menu, so the editor's built-in menu is
    // replaced by PopupMenu1. The popup opens at the click, mapped to global coordinates.
    for (QWidget* area : {static_cast<QWidget*>(this), static_cast<QWidget*>(Editor)}) {
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(area, &QWidget::customContextMenuRequested, this,
                [this, area](const QPoint& at) { PopupMenu1->popup(area->mapToGlobal(at)); });
    }
}

void TEditForm::FormCreate()
{
    frame_.showMenuOf(this);
    Panel1->hide();
    StringGrid1->hide();
    // UntitledName marks a document that was never saved; Save() sends it through SaveAs.
    FileName = vesk::UntitledName;
    frame_.Banner->hide();
    for (QAction* button : {frame_.Savebutton, frame_.Compilebutton, frame_.ToolButton6, frame_.ToolButton7})
        button->setVisible(true);
}

void TEditForm::LoadFile(const QString& path)
{
    FileName = path;
    setWindowTitle(QFileInfo(path).fileName());
    vesk::SourceText source;
    QString reason;
    // On failure only the error is shown; FileName and the title already hold the new path.
    if (!vesk::readSourceFile(path, source, &reason)) {
        vesk::Prompts::error(this, QStringLiteral("Tidak dapat membuka file \"%1\": %2").arg(path, reason));
        return;
    }
    // The encoding is kept so that Save writes the file back in the encoding it was read in.
    encoding_ = source.encoding;
    Editor->setPlainText(source.text);
    Editor->moveCursor(QTextCursor::Start);
    // Clearing the modified flag after loading keeps the load from counting as an edit.
    Editor->document()->setModified(false);
}

bool TEditForm::Save()
{
    // An untitled document goes through SaveAs, which comes back here with a real name.
    if (FileName == vesk::UntitledName)
        return SaveAs();
    // The raw text keeps every character as typed (the plain-text view would
    // turn no-break spaces into blanks); its paragraph breaks become line ends.
    QString text = Editor->document()->toRawText();
    // toRawText separates blocks with U+2029, and each separator becomes '\n', so three lines are
    // saved with two newlines between them.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QString reason;
    if (!vesk::writeSourceFile(FileName, text, encoding_, &reason)) {
        vesk::Prompts::error(this, QStringLiteral("Tidak dapat menyimpan file \"%1\": %2").arg(FileName, reason));
        return false;
    }
    // setModified(false) emits no textChanged, so EditorChange does not run and the frame's button
    // is disabled here.
    frame_.Savebutton->setEnabled(false);
    Editor->document()->setModified(false);
    return true;
}

bool TEditForm::SaveAs()
{
    // An empty path means the dialog was cancelled, and nothing changes.
    QString path = vesk::Prompts::saveFileName(this, FileName, SaveFilter, DefaultSuffix);
    if (path.isEmpty())
        return false;
    // A name without an extension gets .V51: "prog" becomes "prog.V51", while "prog.asm" keeps its
    // own extension.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + DefaultSuffix;
    // FileName and the title change before the write, so a failed Save still leaves the new name
    // in place.
    FileName = path;
    setWindowTitle(QFileInfo(path).fileName());
    return Save();
}

bool TEditForm::FormCloseQuery()
{
    if (!Editor->document()->isModified())
        return true;
    // Any answer other than Cancel or Yes, such as No, lets the window close without saving.
    switch (vesk::Prompts::question(this, QStringLiteral("Simpan file Anda ke %1 ?").arg(FileName))) {
    case vesk::Prompts::Answer::Cancel:
        return false;
    case vesk::Prompts::Answer::Yes:
        // A save that did not complete keeps the window and its text.
        return Save();
    default:
        return true;
    }
}

void TEditForm::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// The tick only has work after something happened to the focused text (a key,
// a click, a change, the focus itself) or to the mailbox, so it runs 5 ms after
// such an event instead of every 5 ms: an idle station wakes up for nothing.
void TEditForm::armTick()
{
    // An already pending tick is not pushed back, so it fires 5 ms after the first event of a
    // burst. Nothing is armed without focus.
    if (!Timer1->isActive() && Editor->hasFocus())
        Timer1->start();
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Editor || watched == Editor->viewport()) {
        // Losing focus cancels a pending tick. Every other event on the editor or its viewport,
        // including the focus arriving, may arm one.
        if (event->type() == QEvent::FocusOut)
            Timer1->stop();
        else
            armTick();
    }
    // The event is always passed on and never consumed here.
    return QWidget::eventFilter(watched, event);
}

void TEditForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (Form1)
        Form1->repaint();
}

void TEditForm::New1Click()
{
    // New and Open call the frame's toolbar handlers, so the menu items and the toolbar buttons
    // behave the same.
    frame_.ToolButton3Click();
}

void TEditForm::Open1Click()
{
    frame_.ToolButton4Click();
}

void TEditForm::Close1Click()
{
    // Inside an MDI area, the containing sub-window is closed so that the whole child goes.
    // Outside one, the form closes itself.
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget()))
        window->close();
    else
        close();
}

void TEditForm::Save1Click()
{
    // The result is ignored here; Save has already shown any failure.
    Save();
}

void TEditForm::Saveas1Click()
{
    SaveAs();
}

QPrinter& TEditForm::printer()
{
    // The printer is made on first use and kept, so setup choices carry over to later prints.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

void TEditForm::Print1Click()
{
    // When Prompts::print returns false, nothing is printed.
    if (!vesk::Prompts::print(this, &printer()))
        return;
    // The print job is named after the file path.
    printer().setDocName(FileName);
    Editor->print(&printer());
}

void TEditForm::Printersetup1Click()
{
    vesk::Prompts::printerSetup(this, &printer());
}

void TEditForm::Edit1Click()
{
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // Paste needs text on the clipboard; a null mimeData counts as no text.
    const bool pasteable = clipboard && clipboard->hasText();
    const bool selected = Editor->textCursor().hasSelection();
    for (QAction* paste : {Paste1, Paste2})
        paste->setEnabled(pasteable);
    for (QAction* needsSelection : {Cut1, Copy1, Cut2, Copy2, Delete1})
        needsSelection->setEnabled(selected);
    Selectall1->setEnabled(true);
}

void TEditForm::EditorChange()
{
    // Runs on every text change. Undoing back to the saved text clears the modified flag and
    // disables the button again.
    frame_.Savebutton->setEnabled(Editor->document()->isModified());
}

void TEditForm::SpeedButton1Click()
{
    // Only hides the panel; ListBox1 keeps its items.
    Panel1->hide();
}
