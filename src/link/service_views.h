#pragma once
#include <string>

namespace vesk {

// What the chip services show while they run: the progress dialog's caption
// label, its three labels (address, write, read) and its progress bar. The window
// binds these to its widgets; the command line prints them; tests record them.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void setCaption(const std::string&) {}
    virtual void setAddressText(const std::string&) {}
    virtual void setWriteText(const std::string&) {}
    virtual void setReadText(const std::string&) {}
    virtual void setLabelsVisible(bool /*address*/, bool /*write*/, bool /*read*/) {}
    virtual void setProgressRange(int /*minimum*/, int /*maximum*/) {}
    virtual void setProgress(int /*position*/) {}
    virtual void show() {}
    virtual void hide() {}
    // Paint now: the services block the event loop while they run.
    virtual void refresh() {}
};

// The memory table: 17 columns (the row's address, then 16 bytes), row 0 the header.
class MemoryTableView {
public:
    virtual ~MemoryTableView() = default;
    virtual void setCell(int row, int column, const std::string& text) = 0;
    virtual void setRowCount(int rows) = 0;
    virtual void show() {}
};

} // namespace vesk
