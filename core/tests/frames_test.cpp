#include "core/frames.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

TEST(Zapmat, StoresGridIntoCurrentFrameOnly) {
    WindowState s;
    s.doc.assign(std::vector<std::uint8_t>(3 * 256, 7));
    s.doc.setCurrentFrame(2);
    s.view.grid.fill(false);
    s.view.grid[0] = s.view.grid[255] = true;
    zapmat(s);
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(s.doc.frameStore()[k], 7);
        EXPECT_EQ(s.doc.frameStore()[256 + k], (k == 0 || k == 255) ? 1 : 0) << k;
        EXPECT_EQ(s.doc.frameStore()[512 + k], 7);
    }
}

TEST(Chitmat, ShowsOnlyTheValueOneAsLit) {
    WindowState s;
    s.doc.assign(std::vector<std::uint8_t>(3 * 256, 0));
    s.doc.setCurrentFrame(3);
    s.doc.setByte(512, 1);
    s.doc.setByte(767, 1);
    s.doc.setByte(513, 2);  // hand-edited value: shown unlit
    s.doc.setByte(0, 1);    // another frame
    s.view.grid.fill(true);
    chitmat(s);
    for (int k = 0; k < 256; ++k) EXPECT_EQ(s.view.grid[k], k == 0 || k == 255) << k;
    zapmat(s);
    EXPECT_EQ(s.doc.frameStore()[513], 0);  // the next store of that frame turns it into 0
}

TEST(Chitmat, CornersSurviveARoundTrip) {
    WindowState s;
    s.doc.setByte(0, 1);
    s.doc.setByte(255, 1);
    chitmat(s);
    zapmat(s);
    chitmat(s);
    FrameBytes expected{};
    expected[0] = expected[255] = 1;
    EXPECT_EQ(currentFrameBytes(s), expected);
}

TEST(FrameCounter, RunsNumbersTogether) {
    WindowState s;
    s.doc.resize(12);
    s.doc.setCurrentFrame(3);
    EXPECT_EQ(frameCounterText(s), "3/12");
}

}  // namespace
}  // namespace glint
