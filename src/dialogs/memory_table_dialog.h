#pragma once
#include "link/service_views.h"
#include "station_dialog.h"

#include <QPointer>

class BannerArea;
class QPushButton;
class QTableWidget;

// The memory table window: the chip's code memory, 16 bytes to a row.
//
// Grid numbering follows the memory read: row 0 is the header row (" Address",
// " 00" ... " 0F"), data row r holds the bytes from address (r - 1) * 16, and
// the row count includes the header row. The header row is the table's fixed
// horizontal header, so data row r is row r - 1 of `grid`; use
// cellText() and rowCount() to read the grid in the memory read's numbering.
class MemoryTableDialog : public StationDialog, public vesk::MemoryTableView {
    Q_OBJECT
public:
    explicit MemoryTableDialog(QWidget* parent = nullptr);

    BannerArea* banner;       // SXSkinPaintBox1
    QTableWidget* grid;       // StringGrid1
    QPushButton* doneButton;  // SXSkinButton1: "Selesai"

    static constexpr int Columns = 17;
    static constexpr int InitialRows = 200;

    // vesk::MemoryTableView
    void setCell(int row, int column, const std::string& text) override;
    void setRowCount(int rows) override;
    void show() override;

    QString cellText(int row, int column) const;
    int rowCount() const;

private:
    void fillHeader();
    void resizeTable(int tableRows);
};

// Cleared when the window goes.
extern QPointer<MemoryTableDialog> memoryTableDialog;
