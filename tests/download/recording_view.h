/*
 * Test double of DownloadView that stores the last value given to each setter and counts
 * refreshes. It keeps every progress position and added step in order, and lets a test hook into
 * progress through progressed.
 */
#pragma once
#include "download/download_view.h"

#include <functional>
#include <string>
#include <vector>

namespace vesk::test {

// The progress dialog as a download leaves it, with the history a test asks about.
struct RecordingView : DownloadView {
    void setCaption(const std::string& text) override { caption = text; }
    void setAddressText(const std::string& text) override { address = text; }
    void setWriteText(const std::string& text) override { write = text; }
    void setReadText(const std::string& text) override { read = text; }
    void setProgressRange(int minimum, int maximum) override { range = {minimum, maximum}; }
    // The position is appended before the hook runs, so the hook finds its own position as the
    // last entry of positions.
    void setProgress(int position) override
    {
        positions.push_back(position);
        if (progressed)
            progressed(position);
    }
    void show() override { visible = true; }
    void hide() override { visible = false; }
    void refresh() override { ++refreshes; }
    void setCaptionTone(Tone t) override { tone = t; }
    void addStep(const std::string& step) override { steps.push_back(step); }
    void setButtonCaption(const std::string& caption) override { button = caption; }

    // The start values model a fresh dialog: button text BATAL, range 0 to 100, blue tone, hidden.
    std::string caption, address, write, read, button = "BATAL";
    std::pair<int, int> range{0, 100};
    std::vector<int> positions;
    std::vector<std::string> steps;
    Tone tone = Tone::Blue;
    bool visible = false;
    int refreshes = 0;
    // Runs at every progress position, as the download reaches it.
    std::function<void(int position)> progressed;
};

} // namespace vesk::test
