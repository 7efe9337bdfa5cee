/*
 * Tests Stroke, the press, move and release sequence that paints grid cells along a pointer path.
 * Positions are in layout units, 240 per cell, so the grid spans 0 to 3840 on each axis. A left
 * press toggles its cell and the stroke paints that new state; a right press paints unlit. Moves
 * and the release paint every cell on the line from the last point, up to the grid's edge. A table
 * drives the common cases on frame 2 of 3, and further tests cover the changed-cell list and
 * refusal during animation or blanking.
 */
#include "editing/stroke.h"

#include <limits>

#include "editing_fixture.h"

namespace glint::test {
namespace {

// The centre of a cell in layout units.
struct At {
    float x, y;
};
constexpr At centre(int row, int column) {
    // Row 4, column 4 gives (1080, 1080), the middle of cell 68.
    return {static_cast<float>(column) * 240.0f + 120.0f, static_cast<float>(row) * 240.0f + 120.0f};
}

struct StrokeCase {
    const char* name;
    std::vector<int> litBefore;
    bool rightButton;
    At press;
    std::vector<At> moves;
    At release;
    std::vector<int> litAfter;
};

class Strokes : public EditingTest, public ::testing::WithParamInterface<StrokeCase> {};

// A stroke on frame 2 of 3: the grid and frame 2 end up alike, the other frames keep every byte.
TEST_P(Strokes, PaintTheCellsThePointerCrosses) {
    const StrokeCase& k = GetParam();
    useFrames(3, 2);
    setImage(k.litBefore);
    const std::vector<std::uint8_t> before = s.doc.frameStore();
    Stroke stroke;
    // press returns false when no stroke starts, and every table case presses on the grid.
    ASSERT_TRUE(stroke.press(ctx, k.press.x, k.press.y, k.rightButton));
    for (const At& m : k.moves) stroke.move(ctx, m.x, m.y);
    stroke.release(ctx, k.release.x, k.release.y);
    EXPECT_FALSE(stroke.active());
    EXPECT_EQ(shownCells(), k.litAfter);
    expectStoredAsShown();
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Block 1 holds frame 2, the frame being painted, which is checked against the grid
        // instead.
        if (i / kCells == 1) continue;
        ASSERT_EQ(s.doc.frameStore()[i], before[i]) << "byte " << i;
    }
    EXPECT_EQ(port.nulregs, 0);  // like a click, a stroke leaves the registers alone
}

const float kOff = -100.0f;     // left of or above the grid
// 3845 lies past 16 * 240 = 3840, so a press there is off the grid.
const float kBeyond = 3845.0f;  // the capture area's extra pixel at the right or bottom

// Cells are listed as row * 16 + column. SteepLine from (0,0) to (3,1) takes one cell per row: 0,
// 16, 33, 49. A left press on lit cell 68 turns it off and paints 69 and 70 off too.
const StrokeCase kStrokes[] = {
    {"PressAloneLightsTheCell", {}, false, centre(4, 4), {}, centre(4, 4), {68}},
    {"PressOnALitCellPaintsUnlit", {68, 69, 70}, false, centre(4, 4), {centre(4, 6)}, centre(4, 6), {}},
    {"OneFastMoveAcrossARowLeavesNoGap",
     {},
     false,
     centre(2, 0),
     {centre(2, 9)},
     centre(2, 9),
     {32, 33, 34, 35, 36, 37, 38, 39, 40, 41}},
    {"FastDiagonal", {}, false, centre(0, 0), {centre(3, 3)}, centre(3, 3), {0, 17, 34, 51}},
    {"SteepLineOneCellPerRow", {}, false, centre(0, 0), {centre(3, 1)}, centre(3, 1), {0, 16, 33, 49}},
    {"ReleaseWithoutMovesPaintsUpToIt", {}, false, centre(7, 2), {}, centre(7, 4), {114, 115, 116}},
    {"BackAndForthKeepsOneState",
     {},
     false,
     centre(1, 1),
     {centre(1, 3), centre(1, 1)},
     centre(1, 2),
     {17, 18, 19}},
    {"RightButtonPaintsUnlit", {17, 18, 19, 20}, true, centre(1, 0), {centre(1, 3)}, centre(1, 3), {20}},
    {"RightButtonOnAnUnlitCellStaysUnlit", {}, true, centre(0, 0), {centre(0, 5)}, centre(0, 5), {}},
    // Leaving the grid paints the cells up to its edge; the release off the grid toggles nothing.
    {"ReleaseBesideTheGrid", {}, false, centre(5, 13), {}, {5000.0f, 5 * 240.0f + 120.0f}, {93, 94, 95}},
    {"ReleaseInTheCaptureAreasExtraPixel", {}, false, centre(15, 14), {}, {kBeyond, kBeyond}, {254, 255}},
    {"ReleaseAboveTheGrid", {}, false, centre(1, 8), {}, {8 * 240.0f + 120.0f, kOff}, {8, 24}},
    {"APathOutsideTheGridPaintsNothing",
     {},
     false,
     centre(0, 0),
     {{kOff, 120.0f}, {kOff, 3000.0f}},
     {kOff, 3000.0f},
     {0}},
    {"NotANumberEndsNothingAndPaintsNothing",
     {},
     false,
     centre(3, 3),
     {{std::numeric_limits<float>::quiet_NaN(), 100.0f}},
     centre(3, 3),
     {51}},
};

INSTANTIATE_TEST_SUITE_P(Stroke, Strokes, ::testing::ValuesIn(kStrokes), ByName{});

TEST_F(EditingTest, StrokeRecordsTheCellsItChanged) {
    setImage({2});
    Stroke stroke;
    // The stroke crosses cells 0 to 4 of row 0, but only cells whose state actually changed are
    // recorded.
    ASSERT_TRUE(stroke.press(ctx, centre(0, 0).x, centre(0, 0).y, false));
    stroke.release(ctx, centre(0, 4).x, centre(0, 4).y);
    EXPECT_EQ(stroke.changed(), (std::vector<int>{0, 1, 3, 4}));  // cell 2 was lit already
}

TEST_F(EditingTest, StrokeIsRefusedWhileRunningOrBlankedAndEndsWhenEitherStarts) {
    // Each flag is tested alone: first set before the press, then raised in the middle of a
    // stroke.
    for (int* flag : {&s.run.animationOn, &s.view.screenBlank}) {
        setImage({});
        *flag = 1;
        Stroke stroke;
        // The refused press leaves no stroke, so the release that follows paints nothing.
        EXPECT_FALSE(stroke.press(ctx, 120.0f, 120.0f, false));
        stroke.release(ctx, 2000.0f, 120.0f);
        *flag = 0;
        EXPECT_TRUE(shownCells().empty());

        ASSERT_TRUE(stroke.press(ctx, 120.0f, 120.0f, false));
        *flag = 1;
        // With the flag raised, the next move ends the stroke without painting. After the flag is
        // cleared, a further move paints nothing, which leaves only the pressed cell 0.
        stroke.move(ctx, 2000.0f, 120.0f);
        EXPECT_FALSE(stroke.active());
        *flag = 0;
        stroke.move(ctx, 3000.0f, 120.0f);
        EXPECT_EQ(shownCells(), std::vector<int>{0});
    }
}

TEST_F(EditingTest, StrokePressedOffTheGridDoesNotStart) {
    Stroke stroke;
    // Presses at x = 3845 and x = -1 are off the grid and start no stroke.
    EXPECT_FALSE(stroke.press(ctx, 3845.0f, 100.0f, false));
    EXPECT_FALSE(stroke.press(ctx, -1.0f, 100.0f, false));
    stroke.release(ctx, 100.0f, 100.0f);
    EXPECT_TRUE(shownCells().empty());
}

}  // namespace
}  // namespace glint::test
