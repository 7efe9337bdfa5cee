// The pixel mapping: strip layouts, lit colour and brightness, and the words that choose them.
#include "port/pixel_map.h"

#include <gtest/gtest.h>

#include "testing/mapping_cases.h"

namespace glint {
namespace {

// With rows read from the top-left, every pixel p from 0 to kCells − 1 shows cell p.
TEST(PixelMap, DefaultsSendEachCellToThePixelOfTheSameIndex) {
    for (int p = 0; p < kCells; ++p) EXPECT_EQ(cellOfPixel(p, StripMap::Rows, StripOrigin::TopLeft), p);
}

// Each shared case pairs a layout with the pixels it must light for one frame whose pattern
// differs under every mirror and turn, so a wrong layout lights other pixels; c.name labels the
// failure.
TEST(PixelMap, EveryLayoutPlacesTheAsymmetricFrame) {
    for (const auto& c : testcases::mappingCases()) {
        PixelMapping mapping;
        mapping.map = c.map;
        mapping.origin = c.origin;
        EXPECT_EQ(testcases::litPixelsOf(mapFrame(testcases::asymmetricFrame(), mapping)), c.litPixels)
            << c.name;
    }
}

// kCells pixels give kCells distinct cells only if no two pixels share a cell, so the map is
// one-to-one.
TEST(PixelMap, EveryLayoutIsAOneToOneMapOfTheCells) {
    for (const auto& c : testcases::mappingCases()) {
        std::set<int> cells;
        for (int p = 0; p < kCells; ++p) cells.insert(cellOfPixel(p, c.map, c.origin));
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(kCells)) << c.name;
    }
}

// Each channel is colour × brightness / 255, rounded: 255 × 128 / 255 = 128 and 128 × 128 / 255 ≈
// 64.25, which rounds to 64.
TEST(PixelMap, LitColourScaledByBrightnessUnlitBlack) {
    struct Case {
        Rgb color;
        std::uint8_t brightness;
        Rgb expected;
    };
    const Case cases[] = {
        {{255, 255, 255}, 255, {255, 255, 255}},
        {{0x10, 0x20, 0x30}, 255, {0x10, 0x20, 0x30}},  // the colour exactly as given
        {{255, 128, 0}, 128, {128, 64, 0}},             // rounded to the nearest step
        {{255, 255, 255}, 1, {1, 1, 1}},                // the dimmest step still glows
        {{255, 255, 255}, 0, {0, 0, 0}},
    };
    FrameBytes frame{};
    // Cell 5 is lit, so pixel 5's three bytes, 15 to 17, carry the colour.
    frame[5] = 1;
    // Cell 6 holds 2, so its bytes 18 to 20 must stay zero like an unlit cell.
    frame[6] = 2;  // a stray store value shows unlit
    for (const auto& c : cases) {
        const PixelFrame px = mapFrame(frame, {StripMap::Rows, StripOrigin::TopLeft, c.color, c.brightness});
        EXPECT_EQ((Rgb{px[15], px[16], px[17]}), c.expected)
            << nameOf(c.color) << " at " << int{c.brightness};
        // Every byte outside 15 to 17 is checked, which covers cell 6's pixel; ASSERT ends the
        // test at the first stray byte.
        for (std::size_t i = 0; i < px.size(); ++i) {
            if (i < 15 || i > 17) {
                ASSERT_EQ(px[i], 0) << "byte " << i;
            }
        }
    }
}

TEST(PixelMap, WordsReadBackAsWrittenAndOthersAreRefused) {
    // Each name written by nameOf must parse back to the same value.
    for (auto m : {StripMap::Rows, StripMap::Serpentine}) EXPECT_EQ(parseStripMap(nameOf(m)), m);
    for (auto o :
         {StripOrigin::TopLeft, StripOrigin::TopRight, StripOrigin::BottomLeft, StripOrigin::BottomRight})
        EXPECT_EQ(parseStripOrigin(nameOf(o)), o);
    // The parser takes a leading # and lowercase digits, while nameOf writes uppercase digits
    // without the #.
    EXPECT_EQ(parseRgb("#ff8000"), (Rgb{255, 128, 0}));
    EXPECT_EQ(nameOf(Rgb{255, 128, 0}), "FF8000");
    EXPECT_EQ(parseBrightness("0"), 0);
    EXPECT_EQ(parseBrightness("255"), 255);

    // Only the exact spellings pass: case, a missing letter or a trailing space is refused.
    for (const char* bad : {"", "row", "Rows", "serpentine "}) EXPECT_FALSE(parseStripMap(bad)) << bad;
    for (const char* bad : {"", "top", "topleft", "left-top"}) EXPECT_FALSE(parseStripOrigin(bad)) << bad;
    // Exactly six hex digits are needed, with at most a leading #.
    for (const char* bad : {"", "FFF", "FF800", "FF80000", "GG0000", "#", "ff 800"})
        EXPECT_FALSE(parseRgb(bad)) << bad;
    // Only plain decimal digits from 0 to 255 are taken; a sign, a space or a trailing letter is
    // refused.
    for (const char* bad : {"", "-1", "256", "1000", "12a", " 5", "+5"})
        EXPECT_FALSE(parseBrightness(bad)) << bad;
}

}  // namespace
}  // namespace glint
