/*
 * Builds the memory table dialog: a banner, a grid made of one address column, the byte columns
 * and a text column, and a save row below. Rows are counted as a string grid counts them: row 0 is
 * the horizontal header and row n is grid row n - 1, so rowCount is one above the grid's own
 * count. Every write goes through setCell, which grows the grid when needed and mirrors each byte
 * cell into its character in the text column. readBytes parses the byte cells back, and saveAsHex
 * writes them to an Intel HEX file.
 */
#include "memory_table_dialog.h"

#include "banner.h"
#include "file_texts.h"
#include "look.h"
#include "memory_hex_file.h"
#include "prompts.h"
#include "station_texts.h"
#include "link/service_texts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<MemoryTableDialog> memoryTableDialog;

namespace {

constexpr int ColumnWidths[MemoryTableDialog::Columns] = {50, 23, 23, 23, 23, 25, 23, 23, 23,
                                               23, 23, 23, 23, 23, 23, 23, 23};
// Byte columns per row: every column after the address column. This is also the length of each
// row's text.
constexpr int BytesPerRow = MemoryTableDialog::Columns - 1;
const QColor HeaderColour(235, 254, 241);
const QString NothingReadText = QStringLiteral("Belum ada data ROM untuk disimpan. Jalankan Baca ROM dahulu.");

// The row's text in the grid's size with every character as wide as the next, so
// the rows line up under each other.
QFont asciiFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(8);
    return font;
}

// A byte cell's text (" A5") as its byte.
std::optional<std::uint8_t> cellByte(const QString& text)
{
    bool ok = false;
    // Example: " A5" trims to "A5" and gives A5H; "5", "1A5" or "zz" give nullopt, so an empty or
    // partly filled cell counts as no byte.
    const uint value = text.trimmed().toUInt(&ok, 16);
    if (!ok || text.trimmed().size() != 2)
        return std::nullopt;
    return std::uint8_t(value);
}

QChar asciiCharacter(std::optional<std::uint8_t> byte)
{
    if (!byte)
        return QLatin1Char(' ');
    // Printable ASCII from 20H to 7EH shows as itself (41H as A). Any other byte shows as a dot,
    // and a cell that holds no byte shows as a space.
    return *byte >= 0x20 && *byte <= 0x7E ? QLatin1Char(char(*byte)) : QLatin1Char('.');
}

} // namespace

MemoryTableDialog::MemoryTableDialog(QWidget* parent)
    : StationDialog(vesk::StationTitle, QSize(600, 441), ToolWindow, parent)
{
    setObjectName(QStringLiteral("Form3"));
    banner = new BannerArea(memoryTableBanner(), this);
    banner->setObjectName(QStringLiteral("SXSkinPaintBox1"));
    banner->setFixedHeight(33);

    grid = new QTableWidget(0, Columns + 1, this);
    grid->setObjectName(QStringLiteral("StringGrid1"));
    setLookRole(grid, "memoryGrid");
    // With no edit triggers, the cells change only through setCell.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(18);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setMinimumSectionSize(18);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setFixedHeight(18);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
    grid->viewport()->setCursor(Qt::IBeamCursor);
    grid->setMinimumSize(100, 100);

    doneButton = handButton(this, vesk::DoneText, QRect(0, 0, 100, 25));
    doneButton->setObjectName(QStringLiteral("SXSkinButton1"));
    doneButton->setFixedSize(100, 25);
    connect(doneButton, &QPushButton::clicked, this, &QWidget::hide);
    keepErasedRowsBox = new QCheckBox(QStringLiteral("Simpan juga baris FFH"), this);
    keepErasedRowsBox->setObjectName(QStringLiteral("keepErasedRowsBox"));
    saveHexButton = handButton(this, QStringLiteral("Simpan ke HEX ..."), QRect(0, 0, 120, 25));
    saveHexButton->setObjectName(QStringLiteral("saveHexButton"));
    saveHexButton->setFixedSize(120, 25);
    connect(saveHexButton, &QPushButton::clicked, this, &MemoryTableDialog::saveAsHex);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 8, 15, 8);
    layout->setSpacing(7);
    layout->addWidget(banner);
    layout->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(keepErasedRowsBox);
    buttons->addWidget(saveHexButton);
    buttons->addStretch();
    buttons->addWidget(doneButton);
    layout->addLayout(buttons);

    fillHeader();
    setRowCount(InitialRows);
    memoryTableDialog = this;
}

void MemoryTableDialog::fillHeader()
{
    setCell(0, 0, std::string(vesk::AddressColumnTitle));
    for (int column = 1; column < Columns; ++column)
        setCell(0, column, QStringLiteral(" %1").arg(column - 1, 2, 16, QLatin1Char('0')).toUpper().toStdString());
    setCell(0, AsciiColumn, " ASCII");
    for (int column = 0; column < Columns; ++column)
        grid->setColumnWidth(column, ColumnWidths[column]);
    // The text column is as wide as a full row of W characters in the fixed font, plus 6, so no
    // row's text is cut off.
    grid->setColumnWidth(AsciiColumn, QFontMetrics(asciiFont()).horizontalAdvance(QString(BytesPerRow, QLatin1Char('W'))) + 6);
}

void MemoryTableDialog::setCell(int row, int column, const std::string& value)
{
    const QString text = QString::fromStdString(value);
    // Row 0 addresses the horizontal header items, which are created on first use.
    if (row == 0) {
        auto* header = grid->horizontalHeaderItem(column);
        if (!header)
            grid->setHorizontalHeaderItem(column, header = new QTableWidgetItem);
        header->setText(text);
        return;
    }
    // The memory read writes a row before it counts it, as a string grid keeps
    // cells beyond its row count.
    if (row > grid->rowCount())
        resizeTable(row);
    QTableWidgetItem* item = grid->item(row - 1, column);
    if (item)
        item->setText(text);
    else
        grid->setItem(row - 1, column, new QTableWidgetItem(text));
    // Only byte columns feed the text column; the address and text columns do not.
    if (column > 0 && column < Columns)
        showByteAsText(row, column, text);
}

// One character of the row's text follows its byte cell.
void MemoryTableDialog::showByteAsText(int row, int column, const QString& byteText)
{
    QTableWidgetItem* ascii = grid->item(row - 1, AsciiColumn);
    if (!ascii) {
        // A row's text starts as spaces, one per byte column, in the fixed font, so an unwritten
        // byte shows as a blank.
        ascii = new QTableWidgetItem(QString(BytesPerRow, QLatin1Char(' ')));
        ascii->setFont(asciiFont());
        grid->setItem(row - 1, AsciiColumn, ascii);
    }
    QString text = ascii->text();
    // Byte column 1 sets character 0.
    text[column - 1] = asciiCharacter(cellByte(byteText));
    ascii->setText(text);
}

// Rows include the header row, so 10 rows make 9 grid rows; 0 or less leaves an empty grid.
void MemoryTableDialog::setRowCount(int rows) { resizeTable(qMax(0, rows - 1)); }

// New rows get their fixed address cell in the header colour.
void MemoryTableDialog::resizeTable(int tableRows)
{
    const int before = grid->rowCount();
    grid->setRowCount(tableRows);
    // Only rows added here get an address item; a shrinking grid drops its last rows and adds
    // nothing. Each address item is enabled but neither selectable nor editable.
    for (int row = before; row < tableRows; ++row) {
        auto* address = new QTableWidgetItem;
        address->setBackground(HeaderColour);
        address->setFlags(Qt::ItemIsEnabled);
        grid->setItem(row, 0, address);
    }
}

void MemoryTableDialog::show() { StationDialog::show(); }

QString MemoryTableDialog::cellText(int row, int column) const
{
    if (row == 0) {
        const QTableWidgetItem* header = grid->horizontalHeaderItem(column);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* item = grid->item(row - 1, column);
    return item ? item->text() : QString();
}

// Includes header row 0, matching setRowCount.
int MemoryTableDialog::rowCount() const { return grid->rowCount() + 1; }

std::optional<std::vector<std::uint8_t>> MemoryTableDialog::readBytes() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(grid->rowCount() * BytesPerRow));
    // Bytes come in row order, so row r, byte column c lands at offset (r - 1) × BytesPerRow + (c
    // - 1). Address cells are not read.
    for (int row = 1; row < rowCount(); ++row) {
        for (int column = 1; column < Columns; ++column) {
            const auto byte = cellByte(cellText(row, column));
            // One cell without a two-digit hex byte makes the whole read nullopt, so no partial
            // image is ever saved.
            if (!byte)
                return std::nullopt;
            bytes.push_back(*byte);
        }
    }
    // A grid without rows also counts as nothing read.
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

void MemoryTableDialog::saveAsHex()
{
    const auto bytes = readBytes();
    if (!bytes) {
        vesk::Prompts::message(this, NothingReadText);
        return;
    }
    QString path = vesk::Prompts::saveFileName(this, vesk::proposedMemoryHexPath(sourceFile_), vesk::HexFileFilter,
                                               QStringLiteral("hex"));
    // An empty path means the user cancelled.
    if (path.isEmpty())
        return;
    // A name without a suffix gets .hex: rom becomes rom.hex, while rom.bin is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".hex");
    QString reason;
    if (!vesk::writeMemoryHex(path, *bytes, keepErasedRowsBox->isChecked(), &reason))
        vesk::Prompts::error(this, vesk::SaveFailedText.arg(path, reason));
}
