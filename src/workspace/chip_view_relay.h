#pragma once
#include "download/download_view.h"
#include "link/service_views.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The progress dialog and the memory table as the chip work on the worker thread
// drives them. Calls from any thread only record what changed; the GUI thread
// applies it at the screen's pace (at most one paint per PaintIntervalMs), so a
// caption that changes eight thousand times a second costs some sixty paints.
// Texts and the progress keep their latest value, step lines and table cells
// arrive all and in order, and the dialogs show or hide after their contents.
class ChipViewRelay : public QObject {
    Q_OBJECT
public:
    static constexpr int PaintIntervalMs = 16;

    explicit ChipViewRelay(QObject* parent = nullptr);
    ~ChipViewRelay() override;

    // Where the changes go (the table may be null: its changes are dropped).
    void setTargets(vesk::DownloadView* progress, vesk::MemoryTableView* table);
    // What the chip work drives (thread-safe).
    vesk::DownloadView& progress();
    vesk::MemoryTableView& table();

    // Applies what changed so far (GUI thread).
    void flush();

private:
    class ProgressSide;
    class TableSide;
    struct CellChange {
        int row;
        int column; // NoColumn: the change is the row count `row`
        std::string text;
    };
    static constexpr int NoColumn = -1;
    struct Pending {
        std::optional<std::string> caption, address, write, read, button;
        std::optional<vesk::DownloadView::Tone> tone;
        std::optional<std::array<bool, 3>> labelsVisible;
        std::optional<std::pair<int, int>> range;
        std::optional<int> position;
        std::vector<std::string> steps;
        std::optional<bool> progressVisible;
        std::vector<CellChange> cells;
        bool tableShown = false;
    };

    template <typename Change>
    void record(Change&& change);
    void apply(Pending& pending);

    std::unique_ptr<ProgressSide> progressSide_;
    std::unique_ptr<TableSide> tableSide_;
    vesk::DownloadView* progressTarget_ = nullptr;
    vesk::MemoryTableView* tableTarget_ = nullptr;
    std::mutex mutex_;
    Pending pending_;
    // Set while a paint is due, so only the first change after a paint asks for one.
    std::atomic<bool> paintDue_ = false;
    QTimer paintTimer_;
    bool flushing_ = false;
};
