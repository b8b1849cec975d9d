/*
 * Builds the memory table dialog: a banner, a read-only grid with an address column followed by
 * byte columns labelled with hexadecimal offsets, and a "Selesai" button that hides it, stacked by
 * a vertical layout. Callers address the grid like a string grid whose row 0 is the header:
 * setCell, cellText and rowCount add or remove one, so caller row r is table row r-1 and row 0 is
 * the horizontal header. Rows are added on demand when a write lands past the end. Each new row
 * gets an address cell in the header colour.
 */
#include "Unit3.h"

#include "banner.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TForm3* Form3 = nullptr;

namespace {

// One width per column: 50 px for the address column, then the byte columns at 23 px, with 25 px
// for one of them.
constexpr int ColumnWidths[TForm3::Columns] = {50, 23, 23, 23, 23, 25, 23, 23, 23,
                                               23, 23, 23, 23, 23, 23, 23, 23};
const QColor HeaderColour(235, 254, 241);

} // namespace

TForm3::TForm3(QWidget* parent)
    : StationDialog(QStringLiteral("VeskAtra Loader 5"), QSize(480, 441), ToolWindow, parent)
{
    setObjectName(QStringLiteral("Form3"));
    SXSkinPaintBox1 = new BannerArea(memoryTableBanner(), this);
    SXSkinPaintBox1->setFixedHeight(33);

    StringGrid1 = new QTableWidget(0, Columns, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->verticalHeader()->hide();
    // The row header is hidden but its section size still sets each row to a fixed 18 px.
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setMinimumSectionSize(18);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setMinimumSectionSize(18);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid1->horizontalHeader()->setFixedHeight(18);
    StringGrid1->setTextElideMode(Qt::ElideNone);
    StringGrid1->setWordWrap(false);
    StringGrid1->viewport()->setCursor(Qt::IBeamCursor);
    StringGrid1->setMinimumSize(100, 100);

    SXSkinButton1 = handButton(this, QStringLiteral("Selesai"), QRect(0, 0, 100, 25));
    SXSkinButton1->setFixedSize(100, 25);
    connect(SXSkinButton1, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 8, 15, 8);
    layout->setSpacing(7);
    layout->addWidget(SXSkinPaintBox1);
    layout->addWidget(StringGrid1, 1);
    layout->addWidget(SXSkinButton1, 0, Qt::AlignHCenter);

    // FormCreate fills the header and the column widths first. setRowCount(InitialRows) then
    // creates InitialRows-1 table rows, since the header counts as one row.
    FormCreate();
    setRowCount(InitialRows);
    Form3 = this;
}

void TForm3::FormCreate()
{
    setCell(0, 0, " Address");
    for (int column = 1; column < Columns; ++column)
        setCell(0, column, QStringLiteral(" %1").arg(column - 1, 2, 16, QLatin1Char('0')).toUpper().toStdString());
    for (int column = 0; column < Columns; ++column)
        StringGrid1->setColumnWidth(column, ColumnWidths[column]);
}

void TForm3::setCell(int row, int column, const std::string& value)
{
    const QString text = QString::fromStdString(value);
    // Row 0 goes to the header item, which is created on first use.
    if (row == 0) {
        auto* header = StringGrid1->horizontalHeaderItem(column);
        if (!header)
            StringGrid1->setHorizontalHeaderItem(column, header = new QTableWidgetItem);
        header->setText(text);
        return;
    }
    // The memory read writes a row before it counts it, as a string grid keeps
    // cells beyond its row count.
    if (row > StringGrid1->rowCount())
        resizeTable(row);
    // An existing item is reused, so rewriting a cell only changes its text.
    QTableWidgetItem* item = StringGrid1->item(row - 1, column);
    if (item)
        item->setText(text);
    else
        StringGrid1->setItem(row - 1, column, new QTableWidgetItem(text));
}

// rows counts the header: 1 gives no table rows, and 0 or any negative value is clamped to 0.
void TForm3::setRowCount(int rows) { resizeTable(qMax(0, rows - 1)); }

// New rows get their fixed address cell in the header colour.
void TForm3::resizeTable(int tableRows)
{
    // When shrinking, setRowCount drops the removed rows and the loop does not run. Only rows
    // added beyond the old count get a new address item.
    const int before = StringGrid1->rowCount();
    StringGrid1->setRowCount(tableRows);
    for (int row = before; row < tableRows; ++row) {
        auto* address = new QTableWidgetItem;
        address->setBackground(HeaderColour);
        // Enabled only, so the address cells can be neither selected nor edited.
        address->setFlags(Qt::ItemIsEnabled);
        StringGrid1->setItem(row, 0, address);
    }
}

void TForm3::show() { StationDialog::show(); }

QString TForm3::cellText(int row, int column) const
{
    if (row == 0) {
        const QTableWidgetItem* header = StringGrid1->horizontalHeaderItem(column);
        // A missing header or item gives an empty string, never a null dereference.
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* item = StringGrid1->item(row - 1, column);
    return item ? item->text() : QString();
}

// Adds the header row back, so for any rows of 1 or more, rowCount() equals the value last passed
// to setRowCount.
int TForm3::rowCount() const { return StringGrid1->rowCount() + 1; }
