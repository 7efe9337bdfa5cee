#include "core/frames.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

TEST(Zapmat, StoresGridIntoCurrentFrameOnly) {
    WindowState s;
    s.frameCount = 3;
    s.currentFrame = 2;
    s.frameStore.assign(3 * 256, 7);
    s.grid.fill(false);
    s.grid[0] = s.grid[255] = true;
    zapmat(s);
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(s.frameStore[k], 7);
        EXPECT_EQ(s.frameStore[256 + k], (k == 0 || k == 255) ? 1 : 0) << k;
        EXPECT_EQ(s.frameStore[512 + k], 7);
    }
}

TEST(Chitmat, ShowsOnlyTheValueOneAsLit) {
    WindowState s;
    s.frameCount = 3;
    s.currentFrame = 3;
    s.frameStore.assign(3 * 256, 0);
    s.frameStore[512] = 1;
    s.frameStore[767] = 1;
    s.frameStore[513] = 2;  // hand-edited value: shown unlit
    s.frameStore[0] = 1;    // another frame
    s.grid.fill(true);
    chitmat(s);
    for (int k = 0; k < 256; ++k) EXPECT_EQ(s.grid[k], k == 0 || k == 255) << k;
    zapmat(s);
    EXPECT_EQ(s.frameStore[513], 0);  // the next store of that frame turns it into 0
}

TEST(Chitmat, CornersSurviveARoundTrip) {
    WindowState s;
    s.frameStore[0] = s.frameStore[255] = 1;
    chitmat(s);
    zapmat(s);
    chitmat(s);
    FrameBytes expected{};
    expected[0] = expected[255] = 1;
    EXPECT_EQ(currentFrameBytes(s), expected);
}

TEST(FrameCounter, RunsNumbersTogether) {
    WindowState s;
    s.currentFrame = 3;
    s.frameCount = 12;
    EXPECT_EQ(frameCounterText(s), "3/12");
}

}  // namespace
}  // namespace glint
