#pragma once
#include <string>
#include <vector>

namespace vesk {

// One byte of the image being downloaded: its code address ("%0.4X"), the data
// text exactly as the HEX file spells it, and what the chip read back (empty
// until that row has been programmed).
struct ImageRow {
    std::string address;
    std::string data;
    std::string readBack;
};

// The image table: one row per data byte in the order of the HEX text, with no
// sorting, merging or gap filling. Like the grid it stands for it never has fewer
// than one row; an emptied table is one row of empty cells.
class ImageTable {
public:
    ImageTable() { clear(); }

    void clear() { rows_.assign(1, ImageRow{}); }
    int rowCount() const { return int(rows_.size()); }
    void setRowCount(int count) { rows_.resize(count < 1 ? 1 : std::size_t(count)); }

    ImageRow& row(int index) { return rows_.at(std::size_t(index)); }
    const ImageRow& row(int index) const { return rows_.at(std::size_t(index)); }

private:
    std::vector<ImageRow> rows_;
};

} // namespace vesk
