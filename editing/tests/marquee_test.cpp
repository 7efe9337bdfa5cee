/*
 * Tests text layout and scrolling. layoutText turns glyphs into one Bitmap strip for a scroll
 * direction and spacing. marqueeFrames cuts that strip into 16 x 16 frames that slide it across
 * the matrix. The helpers build glyphs from text rows and render bitmaps and frames back as rows
 * of '#' and '.', so each expectation reads as a picture.
 */
#include "editing/marquee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glint {
namespace {

// A glyph drawn as text, '#' for ink.
Glyph glyph(const std::vector<std::string>& rows) {
    // Width comes from the first row and height from the row count. Ink is filled row by row, 1
    // for '#'.
    Glyph g{static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()), {}};
    for (const std::string& r : rows)
        for (char ch : r) g.ink.push_back(ch == '#' ? 1 : 0);
    return g;
}

std::vector<std::string> art(const Bitmap& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.height; ++y) {
        std::string r;
        for (int x = 0; x < b.width; ++x) r += b.at(x, y) ? '#' : '.';
        rows.push_back(r);
    }
    return rows;
}

std::vector<std::string> art(const FrameBytes& f) {
    // A frame reads as a kSide x kSide bitmap with the same row-major byte order.
    Bitmap b{kSide, kSide, std::vector<std::uint8_t>(f.begin(), f.end())};
    return art(b);
}

// A four-wide, seven-high font cell: blank rows above and below, a blank column at the right.
const Glyph kH = glyph({"....", "#.#.", "#.#.", "###.", "#.#.", "#.#.", "...."});
const Glyph kI = glyph({"....", ".#..", ".#..", ".#..", ".#..", ".#..", "...."});
const Glyph kSpace = glyph({"....", "....", "....", "....", "....", "....", "...."});
const Glyph kLowDot = glyph({"....", "....", "....", "....", "....", "....", ".#.."});

TEST(LayoutText, LeftNarrowsEachGlyphToItsInkAndKeepsTheLine) {
    EXPECT_EQ(art(layoutText({kH, kI}, ScrollDirection::Left, 1)),
              (std::vector<std::string>{"#.#.#", "#.#.#", "###.#", "#.#.#", "#.#.#"}));
    // A glyph without ink keeps all four of its columns, so spacing 0 gives 3 + 4 + 1 = 8.
    EXPECT_EQ(art(layoutText({kH, kSpace, kI}, ScrollDirection::Left, 0)),
              (std::vector<std::string>{"#.#....#", "#.#....#", "###....#", "#.#....#", "#.#....#"}));
    // A glyph low on the line keeps its place below the others.
    EXPECT_EQ(art(layoutText({kI, kLowDot}, ScrollDirection::Left, 2)),
              (std::vector<std::string>{"#...", "#...", "#...", "#...", "#...", "...#"}));
}

TEST(LayoutText, UpStacksGlyphsCentredAcrossTheMatrix) {
    // Each glyph's five ink rows are stacked with two blank rows between them: 5 + 2 + 5 = 12 rows
    // of width 16. H's three ink columns start at (16 - 3) / 2 = 6 and I's column sits at (16 - 1)
    // / 2 = 7.
    const Bitmap strip = layoutText({kH, kI}, ScrollDirection::Up, 2);
    const std::string hRow = "......#.#.......";
    const std::string hBar = "......###.......";
    const std::string iRow = ".......#........";
    const std::string none(16, '.');
    EXPECT_EQ(art(strip), (std::vector<std::string>{hRow, hRow, hBar, hRow, hRow, none, none, iRow, iRow,
                                                    iRow, iRow, iRow}));
}

TEST(LayoutText, TextWithoutInkIsEmpty) {
    EXPECT_EQ(layoutText({}, ScrollDirection::Left, 1).width, 0);
    // Glyphs that are all blank give a strip of zero height.
    EXPECT_EQ(layoutText({kSpace, kSpace}, ScrollDirection::Up, 1).height, 0);
    // A strip with no ink yields no frames.
    EXPECT_TRUE(marqueeFrames(layoutText({kSpace}, ScrollDirection::Left, 1), ScrollDirection::Left).empty());
}

TEST(MarqueeFrames, LeftComesInAtTheRightAndLeavesAtTheLeft) {
    const Bitmap strip = layoutText({kH, kI}, ScrollDirection::Left, 1);
    const std::vector<FrameBytes> frames = marqueeFrames(strip, ScrollDirection::Left);
    // There is one frame per step from the strip's first column entering at column 15 to its last
    // column leaving column 0: width 5 plus 15 gives 20.
    ASSERT_EQ(frames.size(), 5u + 15u);
    const std::vector<std::string> first = art(frames.front());
    // By frame 15 the strip's column 0 has reached column 0, so the whole strip shows at the left.
    const std::vector<std::string> whole = art(frames[15]);
    const std::vector<std::string> last = art(frames.back());
    for (int row = 0; row < kSide; ++row) {
        const bool text = row >= 5 && row <= 9;  // five rows centred in sixteen
        EXPECT_EQ(first[row], text ? "...............#" : std::string(16, '.')) << row;
        EXPECT_EQ(whole[row].substr(0, 5), text ? art(strip)[static_cast<std::size_t>(row - 5)] : ".....")
            << row;
        EXPECT_EQ(last[row], text ? "#..............." : std::string(16, '.')) << row;
    }
}

TEST(MarqueeFrames, UpComesInAtTheBottomAndLeavesAtTheTop) {
    const Bitmap strip = layoutText({kH, kI}, ScrollDirection::Up, 2);
    const std::vector<FrameBytes> frames = marqueeFrames(strip, ScrollDirection::Up);
    // Twelve strip rows plus 15 steps. The first frame shows strip row 0 on row 15 and the last
    // shows strip row 11 on row 0.
    ASSERT_EQ(frames.size(), 12u + 15u);
    EXPECT_EQ(art(frames.front())[15], "......#.#.......");
    EXPECT_EQ(art(frames.front())[14], std::string(16, '.'));
    EXPECT_EQ(art(frames.back())[0], ".......#........");
    EXPECT_EQ(art(frames.back())[1], std::string(16, '.'));
}

// A strip taller than the matrix keeps its middle rows.
TEST(MarqueeFrames, ThickStripLosesBothEdges) {
    Bitmap strip{1, 20, std::vector<std::uint8_t>(20, 0)};
    // Ink sits on rows 1, 2 and 17 of 20. Cropping (20 - 16) / 2 = 2 rows off the top drops row 1
    // and keeps rows 2 and 17.
    strip.ink[1] = strip.ink[2] = strip.ink[17] = 1;
    const std::vector<FrameBytes> frames = marqueeFrames(strip, ScrollDirection::Left);
    // A one-column strip gives 1 + 15 frames, and the first frame shows that column at column 15.
    ASSERT_EQ(frames.size(), 16u);
    // Rows 2 ... 17 of the strip are shown: its row 2 on the top row, row 17 on the bottom.
    EXPECT_EQ(frames.front()[cellIndex(0, 15)], 1);
    EXPECT_EQ(frames.front()[cellIndex(15, 15)], 1);
    int lit = 0;
    for (auto b : frames.front()) lit += b;
    // Only the two kept rows are lit, so the ink on row 1 is gone.
    EXPECT_EQ(lit, 2);
}

}  // namespace
}  // namespace glint
