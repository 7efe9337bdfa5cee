/*
 * Tests the click path: pointerMove maps layout units to a cell at 240 units per cell, and
 * pointerRelease toggles one byte of the current frame. Tables cover edge, out-of-range and
 * non-finite positions, and the states that refuse a release while moves still track.
 */
#include <limits>
#include <string>

#include "editing_fixture.h"

namespace glint::test {
namespace {

struct Position {
    const char* name;
    float x, y;
    int cell;
};

class PointerMapping : public EditingTest, public ::testing::WithParamInterface<Position> {};

TEST_P(PointerMapping, SelectsTheCellUnderThePointer) {
    const Position& p = GetParam();
    // Seeded with 77, which no row expects, so a move that leaves pointerCell untouched fails.
    s.view.pointerCell = 77;
    pointerMove(ctx, p.x, p.y);
    EXPECT_EQ(s.view.pointerCell, p.cell);
    EXPECT_EQ(cellAtPosition(p.x, p.y), p.cell);
}

// Each cell is row * 16 + column, with x choosing the column. For example, 3840 across clamps to
// column 15 and 2000 down is row 8, giving 143. A NaN x counts as column 0, so NaN over 3000 gives
// row 12, column 0. +infinity across and -infinity down give row 0, column 15.
const Position kPositions[] = {
    {"LastUnitOfColumn0", 239.9f, 1.0f, 0},
    {"FirstUnitOfColumn1", 240.0f, 1.0f, 1},
    {"LastUnitOfRow15", 1.0f, 3839.9f, 240},
    {"FirstUnitOfRow1", 1.0f, 240.0f, 16},
    {"Origin", 0.0f, 0.0f, 0},
    {"LeftOfAndAboveTheGrid", -500.0f, -0.5f, 0},
    {"RightStripAboveTheGrid", 3850.0f, -20.0f, 15},
    {"RightStripOfTheCaptureArea", 3840.0f, 2000.0f, 8 * 16 + 15},
    {"BottomRightCornerOfTheCaptureArea", 3854.9f, 3854.9f, 255},
    {"FarBeyondTheGrid", 1e9f, 1e9f, 255},
    {"MiddleOfCell_5_9", 9 * 240.0f + 120.0f, 5 * 240.0f + 120.0f, 5 * 16 + 9},
    {"NotANumber", std::numeric_limits<float>::quiet_NaN(), 3000.0f, 12 * 16},
    {"Infinite", std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 15},
};

INSTANTIATE_TEST_SUITE_P(Grid, PointerMapping, ::testing::ValuesIn(kPositions), ByName());

using DrawingTest = EditingTest;

// A fresh WindowState has pointerCell 0, so the release toggles cell 0.
TEST_F(DrawingTest, ReleaseBeforeAnyMoveTogglesCell0) {
    pointerRelease(ctx);
    EXPECT_EQ(shownCells(), std::vector<int>{0});
    EXPECT_EQ(s.doc.frameStore()[0], 1);
}

TEST_F(DrawingTest, TwoReleasesOnOneCellRestoreIt) {
    setImage({3, 40});
    pointerMove(ctx, 3 * 240.0f + 5, 2 * 240.0f + 5);  // cell 35
    pointerRelease(ctx);
    EXPECT_EQ(shownCells(), (std::vector<int>{3, 35, 40}));
    expectStoredAsShown();
    pointerRelease(ctx);
    EXPECT_EQ(shownCells(), (std::vector<int>{3, 40}));
    expectStoredAsShown();
}

TEST_F(DrawingTest, ReleaseWritesOneByteOfTheCurrentFrameOnly) {
    useFrames(5, 3);
    // A stale byte elsewhere in the frame shows that the release stores one cell, not the grid.
    s.doc.setByte(2 * kCells + 200, 2);
    const auto before = s.doc.frameStore();
    pointerMove(ctx, 3000.0f, 100.0f);  // cell 12
    pointerRelease(ctx);
    // Frames are 1-based, so frame 3 starts at 2 * kCells. Every other byte, the stale 2 included,
    // must be unchanged.
    for (std::size_t i = 0; i < s.doc.frameStore().size(); ++i) {
        if (i == 2 * kCells + 12) continue;
        ASSERT_EQ(s.doc.frameStore()[i], before[i]) << "byte " << i;
    }
    // setImage({}) in useFrames zeroed the current frame, so the toggle gives 1.
    EXPECT_EQ(s.doc.frameStore()[2 * kCells + 12], 1);
    EXPECT_EQ(shownCells(), std::vector<int>{12});
}

TEST_F(DrawingTest, ReleaseLeavesTheRegistersAlone) {
    pointerMove(ctx, 500.0f, 500.0f);
    pointerRelease(ctx);
    // nulregs counts register clears on the fake port; a release must make none.
    EXPECT_EQ(port.nulregs, 0);
}

struct Refusal {
    const char* name;
    int animationOn;
    int screenBlank;
};

class RefusedRelease : public EditingTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedRelease, ChangesNothingButMovesStillTrack) {
    setImage({0, 255});
    s.run.animationOn = GetParam().animationOn;
    s.view.screenBlank = GetParam().screenBlank;
    const auto grid = gridCells(s);
    const auto store = s.doc.frameStore();
    // 3850 lies in the capture area's extra pixel, so it maps to the last cell.
    pointerMove(ctx, 3850.0f, 3850.0f);
    EXPECT_EQ(s.view.pointerCell, 255);
    pointerRelease(ctx);
    EXPECT_EQ(gridCells(s), grid);
    EXPECT_EQ(s.doc.frameStore(), store);
}

// Either condition alone refuses the release, as do both together.
const Refusal kRefusals[] = {
    {"AnimationRunning", 1, 0},
    {"GridBlanked", 0, 1},
    {"Both", 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Drawing, RefusedRelease, ::testing::ValuesIn(kRefusals), ByName());

}  // namespace
}  // namespace glint::test
