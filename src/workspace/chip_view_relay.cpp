/*
 * Lets callers on any thread drive the download progress view and the memory table without
 * touching widgets: ProgressSide and TableSide record each call into one mutex-guarded Pending
 * record, and the GUI thread applies it to the targets at a flush. A setting overwrites the one
 * before it until the flush, while steps and table cells pile up in call order. The first record
 * after a flush posts one start of a single-shot paint timer, so a burst of calls costs one apply
 * after PaintIntervalMs. A null target set by setTargets drops its share of the changes.
 */
#include "chip_view_relay.h"

using vesk::DownloadView;

class ChipViewRelay::ProgressSide final : public DownloadView {
public:
    explicit ProgressSide(ChipViewRelay& relay) : relay_(relay) {}
    // Only the last text given before a flush reaches the view.
    void setCaption(const std::string& text) override { relay_.record([&](Pending& p) { p.caption = text; }); }
    void setAddressText(const std::string& text) override { relay_.record([&](Pending& p) { p.address = text; }); }
    void setWriteText(const std::string& text) override { relay_.record([&](Pending& p) { p.write = text; }); }
    void setReadText(const std::string& text) override { relay_.record([&](Pending& p) { p.read = text; }); }
    void setLabelsVisible(bool address, bool write, bool read) override
    {
        relay_.record([&](Pending& p) { p.labelsVisible = std::array<bool, 3>{address, write, read}; });
    }
    void setProgressRange(int minimum, int maximum) override
    {
        relay_.record([&](Pending& p) { p.range = std::pair(minimum, maximum); });
    }
    void setProgress(int position) override { relay_.record([&](Pending& p) { p.position = position; }); }
    // The last show or hide before a flush decides the visibility.
    void show() override { relay_.record([](Pending& p) { p.progressVisible = true; }); }
    void hide() override { relay_.record([](Pending& p) { p.progressVisible = false; }); }
    // The GUI thread paints on its own now; every change already asked for a paint.
    void refresh() override {}
    void setCaptionTone(Tone tone) override { relay_.record([&](Pending& p) { p.tone = tone; }); }
    // Steps are kept in full and added in order.
    void addStep(const std::string& step) override { relay_.record([&](Pending& p) { p.steps.push_back(step); }); }
    void setButtonCaption(const std::string& caption) override
    {
        relay_.record([&](Pending& p) { p.button = caption; });
    }

private:
    ChipViewRelay& relay_;
};

class ChipViewRelay::TableSide final : public vesk::MemoryTableView {
public:
    explicit TableSide(ChipViewRelay& relay) : relay_(relay) {}
    void setCell(int row, int column, const std::string& text) override
    {
        relay_.record([&](Pending& p) { p.cells.push_back({row, column, text}); });
    }
    // A row count is stored among the cells with the NoColumn marker, so it keeps its place
    // relative to the cell writes.
    void setRowCount(int rows) override { relay_.record([&](Pending& p) { p.cells.push_back({rows, NoColumn, {}}); }); }
    void show() override { relay_.record([](Pending& p) { p.tableShown = true; }); }

private:
    ChipViewRelay& relay_;
};

ChipViewRelay::ChipViewRelay(QObject* parent)
    : QObject(parent)
    , progressSide_(std::make_unique<ProgressSide>(*this))
    , tableSide_(std::make_unique<TableSide>(*this))
{
    // Single-shot: each flush needs a fresh start from record or from a nested flush.
    paintTimer_.setSingleShot(true);
    paintTimer_.setInterval(PaintIntervalMs);
    connect(&paintTimer_, &QTimer::timeout, this, &ChipViewRelay::flush);
}

ChipViewRelay::~ChipViewRelay() = default;

void ChipViewRelay::setTargets(DownloadView* progress, vesk::MemoryTableView* table)
{
    progressTarget_ = progress;
    tableTarget_ = table;
}

DownloadView& ChipViewRelay::progress() { return *progressSide_; }
vesk::MemoryTableView& ChipViewRelay::table() { return *tableSide_; }

template <typename Change>
void ChipViewRelay::record(Change&& change)
{
    {
        // The lock covers only the merge; posting the paint happens outside it.
        const std::lock_guard lock(mutex_);
        change(pending_);
    }
    // exchange returns the previous flag, so only the first record since the last flush posts; the
    // queued call runs on the relay's thread, and an active timer is not restarted, so repeated
    // calls do not postpone painting.
    if (!paintDue_.exchange(true)) {
        QMetaObject::invokeMethod(this, [this] {
            if (!paintTimer_.isActive())
                paintTimer_.start();
        }, Qt::QueuedConnection);
    }
}

void ChipViewRelay::flush()
{
    // Showing or hiding a dialog may run the event loop; a flush from there would
    // apply newer changes under the ones being applied.
    if (flushing_) {
        // Re-arms the timer so the changes still pending are applied after the current flush
        // finishes.
        paintTimer_.start();
        return;
    }
    flushing_ = true;
    // Cleared before the swap: a record landing after this posts a new paint, so no change is left
    // waiting without a timer.
    paintDue_ = false;
    Pending changes;
    {
        const std::lock_guard lock(mutex_);
        // Swapping leaves pending_ empty, and apply runs without the lock held.
        std::swap(changes, pending_);
    }
    apply(changes);
    flushing_ = false;
}

void ChipViewRelay::apply(Pending& changes)
{
    // Tone comes before caption, labels before their texts and the range before the position it
    // bounds; the button caption is applied last.
    if (DownloadView* view = progressTarget_) {
        if (changes.tone)
            view->setCaptionTone(*changes.tone);
        if (changes.caption)
            view->setCaption(*changes.caption);
        if (changes.labelsVisible)
            view->setLabelsVisible((*changes.labelsVisible)[0], (*changes.labelsVisible)[1], (*changes.labelsVisible)[2]);
        if (changes.address)
            view->setAddressText(*changes.address);
        if (changes.write)
            view->setWriteText(*changes.write);
        if (changes.read)
            view->setReadText(*changes.read);
        if (changes.range)
            view->setProgressRange(changes.range->first, changes.range->second);
        if (changes.position)
            view->setProgress(*changes.position);
        for (const std::string& step : changes.steps)
            view->addStep(step);
        if (changes.button)
            view->setButtonCaption(*changes.button);
    }
    if (vesk::MemoryTableView* table = tableTarget_) {
        for (const CellChange& cell : changes.cells) {
            // Row counts and cell writes are applied in the order they were recorded.
            if (cell.column == NoColumn)
                table->setRowCount(cell.row);
            else
                table->setCell(cell.row, cell.column, cell.text);
        }
    }
    // Visibility comes after all contents, so a dialog being shown already holds the new values.
    if (progressTarget_ && changes.progressVisible) {
        if (*changes.progressVisible)
            progressTarget_->show();
        else
            progressTarget_->hide();
    }
    if (tableTarget_ && changes.tableShown)
        tableTarget_->show();
}
