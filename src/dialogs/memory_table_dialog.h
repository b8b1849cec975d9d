#pragma once
#include "link/service_views.h"
#include "station_dialog.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class BannerArea;
class QCheckBox;
class QPushButton;
class QTableWidget;

// The memory table window: the chip's code memory, 16 bytes to a row, each row
// also as text, and the bytes saved as an Intel HEX file.
//
// Grid numbering follows the memory read: row 0 is the header row (" Address",
// " 00" ... " 0F"), data row r holds the bytes from address (r - 1) * 16, and
// the row count includes the header row. The header row is the table's fixed
// horizontal header, so data row r is row r - 1 of `grid`; use
// cellText() and rowCount() to read the grid in the memory read's numbering.
// After the memory read's Columns comes the window's own AsciiColumn (" ASCII"):
// the row's bytes 20H..7EH as their characters, the others as '.'.
class MemoryTableDialog : public StationDialog, public vesk::MemoryTableView {
    Q_OBJECT
public:
    explicit MemoryTableDialog(QWidget* parent = nullptr);

    BannerArea* banner;       // SXSkinPaintBox1
    QTableWidget* grid;       // StringGrid1
    QPushButton* doneButton;  // SXSkinButton1: "Selesai"
    QCheckBox* keepErasedRowsBox; // "Simpan juga baris FFH": the saved file keeps rows of only FFH
    QPushButton* saveHexButton;   // "Simpan ke HEX ..."

    // The memory read's columns: the address, then 16 bytes.
    static constexpr int Columns = 17;
    static constexpr int AsciiColumn = Columns;
    static constexpr int InitialRows = 200;

    // The source the station works on: the HEX file is proposed beside it.
    void setSourceFile(const QString& path) { sourceFile_ = path; }

    // vesk::MemoryTableView
    void setCell(int row, int column, const std::string& text) override;
    void setRowCount(int rows) override;
    void show() override;

    QString cellText(int row, int column) const;
    int rowCount() const;

private:
    void fillHeader();
    void resizeTable(int tableRows);
    void showByteAsText(int row, int column, const QString& byteText);
    // The bytes of the rows read, from address 0000H; nothing while a cell holds no byte.
    std::optional<std::vector<std::uint8_t>> readBytes() const;
    // "Simpan ke HEX ...": asks for a file name and writes the bytes read there.
    void saveAsHex();

    QString sourceFile_;
};

// Cleared when the window goes.
extern QPointer<MemoryTableDialog> memoryTableDialog;
