/*
 * Pins text rendering to exact LED patterns for Terminus at 12 pixels in each mode, and checks
 * pass lengths and the conversion of time into pixels. Each case renders a word at a given elapsed
 * time and compares rows of '#' and '.' with a table. The rendering tests assert first that the
 * font really resolves to Terminus.
 */
#include "livetext/text_frames.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include "livetext/glyphs.h"
#include "livetext/tests/livetext_fixture.h"

namespace glint {
namespace {

using livetexttest::art;
using std::chrono::milliseconds;
using Art = std::vector<std::string>;

// One dark row, as wide as the 16-column matrix.
const std::string kDark(16, '.');

// Terminus at 12 pixels (fonts-terminus-otb), one column between letters, 20 pixels per second.
// "HI" is 9 columns wide and fits; "HELLO" is 29 and does not.
const Art kHiLeft12 = {
    kDark,
    kDark,
    kDark,
    kDark,  //
    "....#...#.###...",
    "....#...#..#....",
    "....#...#..#....",
    "....#####..#....",
    "....#...#..#....",
    "....#...#..#....",
    "....#...#..#....",
    "....#...#.###...",  //
    kDark,
    kDark,
    kDark,
    kDark,
};
// At 700 ms and 20 pixels a second the strip has moved 14 rows up: the lower rows of H, a dark
// row, then the top of I.
const Art kHiUp14 = {
    kDark,
    kDark,
    ".....#...#......",
    ".....#...#......",
    ".....#...#......",
    ".....#####......",
    ".....#...#......",
    ".....#...#......",
    ".....#...#......",
    ".....#...#......",
    kDark,
    "......###.......",
    ".......#........",
    ".......#........",
    ".......#........",
    ".......#........",
};
// "HI" is 9 columns wide, so 7 spare columns split as 3 on the left and 4 on the right.
const Art kHiStatic = {
    kDark,
    kDark,
    kDark,
    kDark,  //
    "...#...#.###....",
    "...#...#..#.....",
    "...#...#..#.....",
    "...#####..#.....",
    "...#...#..#.....",
    "...#...#..#.....",
    "...#...#..#.....",
    "...#...#.###....",  //
    kDark,
    kDark,
    kDark,
    kDark,
};
// At step s the strip's first column sits at matrix column 16 - s. For 24 that is -8, so strip
// column 8 is at the left edge.
const Art kHelloLeft24 = {
    kDark,
    kDark,
    kDark,
    kDark,  //
    "###.#.....#.....",
    "....#.....#.....",
    "....#.....#.....",
    "##..#.....#.....",
    "....#.....#.....",
    "....#.....#.....",
    "....#.....#.....",
    "###.#####.#####.",  //
    kDark,
    kDark,
    kDark,
    kDark,
};
// Thirty rows up, with the letters stacked one per line and each centred across.
const Art kHelloUp30 = {
    ".....#..........",
    ".....#..........",
    ".....#####......",
    kDark,
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#..........",
    ".....#####......",
    kDark,
    ".....#..........",
    ".....#..........",
    ".....#..........",
};

struct Case {
    const char* name;
    const char* text;
    TextMode mode;
    // Milliseconds since the start, handed to renderText.
    int ms;
    const Art* expected;
};

class Render : public ::testing::TestWithParam<Case> {};

// A mismatch prints both arts, so failures show as pictures.
TEST_P(Render, GivesTheseLeds) {
    livetexttest::application();
    // QFontInfo names the family actually matched, so a missing font fails here with a hint
    // instead of as wrong art.
    ASSERT_EQ(QFontInfo(matrixFont("Terminus", 12)).family(), "Terminus") << "install fonts-terminus-otb";
    const Case& c = GetParam();
    TextLook look;
    look.mode = c.mode;
    EXPECT_EQ(art(renderText(c.text, look, milliseconds(c.ms))), *c.expected);
}

// Steps follow from 20 pixels a second: 600 ms is 12 pixels and 1850 ms is 37, which is 12 into
// the second pass of 25.
INSTANTIATE_TEST_SUITE_P(Fixtures, Render,
                         ::testing::Values(
                             // 12 pixels in: the word's first column at column 4.
                             Case{"ShortLeft", "HI", TextMode::ScrollLeft, 600, &kHiLeft12},
                             // The second pass (25 pixels each) is the first again.
                             Case{"ShortLeftSecondPass", "HI", TextMode::ScrollLeft, 600 + 1250, &kHiLeft12},
                             // 14 pixels up: H above I, each letter centred across.
                             Case{"ShortUp", "HI", TextMode::ScrollUp, 700, &kHiUp14},
                             Case{"ShortStaticStandsCentred", "HI", TextMode::Static, 0, &kHiStatic},
                             Case{"ShortStaticStillStands", "HI", TextMode::Static, 60'000, &kHiStatic},
                             // 24 pixels in: the end of E, L, L.
                             Case{"LongLeft", "HELLO", TextMode::ScrollLeft, 1200, &kHelloLeft24},
                             Case{"LongUp", "HELLO", TextMode::ScrollUp, 1500, &kHelloUp30},
                             // Wider than the matrix, static text scrolls as to the left.
                             Case{"LongStaticScrolls", "HELLO", TextMode::Static, 1200, &kHelloLeft24}),
                         [](const auto& row) { return std::string(row.param.name); });

// A pass is the strip's length plus the matrix side, so the text enters from dark and leaves to
// dark.
TEST(Render, APassRunsFromDarkToDark) {
    livetexttest::application();
    TextLook look;
    const Bitmap strip = textStrip("HI", look);
    // 9 columns of "HI" plus 16; scrolling up, 17 rows plus 16 gives 33.
    EXPECT_EQ(passLength(strip, TextMode::ScrollLeft), 9 + 16);
    EXPECT_EQ(passLength(textStrip("HI", TextLook{.mode = TextMode::ScrollUp}), TextMode::ScrollUp), 17 + 16);
    EXPECT_EQ(passFrame(strip, TextMode::ScrollLeft, 0), FrameBytes{});
    EXPECT_NE(passFrame(strip, TextMode::ScrollLeft, 1), FrameBytes{});   // its first column at the edge
    EXPECT_NE(passFrame(strip, TextMode::ScrollLeft, 24), FrameBytes{});  // its last column leaving
    // Ink-less text is a dark pass of the matrix's side.
    EXPECT_EQ(passLength(textStrip("   ", look), TextMode::ScrollLeft), 16);
    // The empty text renders dark at any time.
    EXPECT_EQ(renderText("", look, milliseconds(300)), FrameBytes{});
    EXPECT_EQ(renderText(" ", TextLook{.mode = TextMode::Static}, milliseconds(0)), FrameBytes{});
}

TEST(Render, SpeedIsPixelsPerSecond) {
    // Pixels are truncated: 49 ms at 20 a second is 0.98, which gives 0.
    EXPECT_EQ(pixelsTravelled(20, milliseconds(49)), 0);
    EXPECT_EQ(pixelsTravelled(20, milliseconds(50)), 1);
    EXPECT_EQ(pixelsTravelled(20, milliseconds(1000)), 20);
    // 7.5 times 0.4 seconds is exactly 3.
    EXPECT_EQ(pixelsTravelled(7.5, milliseconds(400)), 3);
}

}  // namespace
}  // namespace glint
