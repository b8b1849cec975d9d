/*
 * Checks that vesk::firstGeometry places a client area wanted at 749 x 549 so that, with the
 * window decoration added around it, the whole frame fits inside the available screen area.
 */
#include "workspace/frame_placement.h"

#include <gtest/gtest.h>

// At twice the scale a 1280 x 900 screen offers 640 x 450 logical pixels (less a panel).
TEST(FramePlacement, FirstGeometryKeepsTheWholeFrameOnTheScreen)
{
    // These are the decoration widths on the left, top, right and bottom: the frame is 8 pixels
    // wider and 28 taller than its client area.
    const QMargins decoration(4, 24, 4, 4);
    struct Case {
        const char* name;
        QRect available;
        QRect expected;
    };
    // Traces: at 1x the 757 x 577 frame is centred, x = 0 + 261 + 4 = 265 and y = 149 + 24 = 173;
    // at 2x the client area is shrunk to 640 - 8 = 632 by 438 - 28 = 410; with the panel it is 592
    // - 8 = 584 wide, starting at 48 + 4 = 52.
    const Case cases[] = {
        {"1x: wanted size, centred", {0, 0, 1280, 876}, {265, 173, 749, 549}},
        {"2x: shrunk to the area", {0, 0, 640, 438}, {4, 24, 632, 410}},
        {"2x, panel at the left", {48, 0, 592, 450}, {52, 24, 584, 422}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect client = vesk::firstGeometry({749, 549}, c.available, decoration);
        EXPECT_EQ(client, c.expected);
        EXPECT_TRUE(c.available.contains(client.marginsAdded(decoration)));
    }
}
