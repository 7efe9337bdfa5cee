#include "core/frames.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

TEST(StoreCells, StoresAPictureIntoTheCurrentFrameOnly) {
    WindowState s;
    s.doc.assign(std::vector<std::uint8_t>(3 * 256, 7));
    s.doc.setCurrentFrame(2);
    CellBits cells{};
    cells[0] = cells[255] = true;
    storeCells(s, cells);
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(s.doc.frameStore()[k], 7);
        EXPECT_EQ(s.doc.frameStore()[256 + k], (k == 0 || k == 255) ? 1 : 0) << k;
        EXPECT_EQ(s.doc.frameStore()[512 + k], 7);
    }
}

TEST(LitCells, OnlyTheValueOneIsLit) {
    WindowState s;
    s.doc.assign(std::vector<std::uint8_t>(3 * 256, 0));
    s.doc.setCurrentFrame(3);
    s.doc.setByte(512, 1);
    s.doc.setByte(767, 1);
    s.doc.setByte(513, 2);  // hand-edited value: shown unlit
    s.doc.setByte(0, 1);    // another frame
    const CellBits cells = litCells(s);
    for (int k = 0; k < 256; ++k) EXPECT_EQ(cells[k], k == 0 || k == 255) << k;
    storeCells(s, cells);
    EXPECT_EQ(s.doc.frameStore()[513], 0);  // the next store of that frame turns it into 0
}

// The grid shows the current frame, an effect's picture while one runs, and nothing while blanked.
TEST(GridCells, ShowWhatTheStateSays) {
    WindowState s;
    s.doc.setByte(0, 1);
    EXPECT_TRUE(gridCells(s)[0]);
    CellBits effect{};
    effect[9] = true;
    s.run.effectPicture = effect;
    EXPECT_EQ(gridCells(s), effect);
    s.view.screenBlank = 1;
    EXPECT_EQ(gridCells(s), CellBits{});
    s.run.effectPicture.reset();
    EXPECT_EQ(gridCells(s), CellBits{});
    s.view.screenBlank = 0;
    EXPECT_EQ(gridCells(s), litCells(s));
}

TEST(FrameCounter, RunsNumbersTogether) {
    WindowState s;
    s.doc.resize(12);
    s.doc.setCurrentFrame(3);
    EXPECT_EQ(frameCounterText(s), "3/12");
}

}  // namespace
}  // namespace glint
