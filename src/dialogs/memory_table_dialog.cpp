#include "memory_table_dialog.h"

#include "banner.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<MemoryTableDialog> memoryTableDialog;

namespace {

constexpr int ColumnWidths[MemoryTableDialog::Columns] = {50, 23, 23, 23, 23, 25, 23, 23, 23,
                                               23, 23, 23, 23, 23, 23, 23, 23};
const QColor HeaderColour(235, 254, 241);

} // namespace

MemoryTableDialog::MemoryTableDialog(QWidget* parent)
    : StationDialog(QStringLiteral("VeskAtra Loader 5"), QSize(480, 441), ToolWindow, parent)
{
    setObjectName(QStringLiteral("Form3"));
    banner = new BannerArea(memoryTableBanner(), this);
    banner->setObjectName(QStringLiteral("SXSkinPaintBox1"));
    banner->setFixedHeight(33);

    grid = new QTableWidget(0, Columns, this);
    grid->setObjectName(QStringLiteral("StringGrid1"));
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

    doneButton = handButton(this, QStringLiteral("Selesai"), QRect(0, 0, 100, 25));
    doneButton->setObjectName(QStringLiteral("SXSkinButton1"));
    doneButton->setFixedSize(100, 25);
    connect(doneButton, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 8, 15, 8);
    layout->setSpacing(7);
    layout->addWidget(banner);
    layout->addWidget(grid, 1);
    layout->addWidget(doneButton, 0, Qt::AlignHCenter);

    fillHeader();
    setRowCount(InitialRows);
    memoryTableDialog = this;
}

void MemoryTableDialog::fillHeader()
{
    setCell(0, 0, " Address");
    for (int column = 1; column < Columns; ++column)
        setCell(0, column, QStringLiteral(" %1").arg(column - 1, 2, 16, QLatin1Char('0')).toUpper().toStdString());
    for (int column = 0; column < Columns; ++column)
        grid->setColumnWidth(column, ColumnWidths[column]);
}

void MemoryTableDialog::setCell(int row, int column, const std::string& value)
{
    const QString text = QString::fromStdString(value);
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
}

void MemoryTableDialog::setRowCount(int rows) { resizeTable(qMax(0, rows - 1)); }

// New rows get their fixed address cell in the header colour.
void MemoryTableDialog::resizeTable(int tableRows)
{
    const int before = grid->rowCount();
    grid->setRowCount(tableRows);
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

int MemoryTableDialog::rowCount() const { return grid->rowCount() + 1; }
