/*
 * Tests the .glint text format on its own. glintText writes frames and timing; parseGlint reads
 * text back into cells, frame count, timing and a problem message; looksLikeGlint recognises a
 * .glint text by its header. Round trips, hand-written variants and a table of malformed texts
 * with their exact messages pin the format down. A refused text must yield no cells, no frames and
 * no timing.
 */
#include "animation/glint_format.h"

#include <gtest/gtest.h>

#include "core/state.h"

namespace glint {
namespace {

// A dark frame line: sixteen rows of four hex digits, separated by single spaces.
const std::string kBlankRows =
    "0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000";

// Two frames: the first with the top-left LED and the rightmost LED of row 2 lit, the second dark.
std::vector<std::uint8_t> twoFrames() {
    std::vector<std::uint8_t> cells(2 * kCells, 0);
    cells[cellIndex(0, 0)] = 1;
    cells[cellIndex(1, kSide - 1)] = 1;
    return cells;
}

TEST(GlintFormat, WritesOneLinePerFrameThenTheSections) {
    const Timing timing{{250, 0},
                        {
                            {1, 2, 3, "wink twice"},
                        }};
    // Row 1 "8000" sets the highest bit for the top-left LED, and row 2 "0001" sets the lowest for
    // the rightmost. The 250 ms duration is written "250ms", the 0 of frame 2 writes nothing, and
    // a section line follows the frames.
    EXPECT_EQ(glintText(twoFrames(), timing),
              "glint 1\n"
              "8000 0001 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 250ms\n" +
                  kBlankRows + "\nsection 1-2 x3 wink twice\n");
    // With no timing, only the header and the frame line are written.
    EXPECT_EQ(glintText(std::vector<std::uint8_t>(kCells, 0), {}), "glint 1\n" + kBlankRows + "\n");
}

TEST(GlintFormat, ReadsBackWhatItWrites) {
    std::vector<std::uint8_t> cells(5 * kCells);
    // A fixed, irregular mix of lit and dark cells over five frames.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = (i * 7919 % 13) < 5 ? 1 : 0;
    // The timings cover no timing at all, both duration limits 20 and 655350, a non-ASCII UTF-8
    // name, a section with an empty name, and a doubled space inside a name that must survive.
    const Timing timings[] = {
        {},
        {{20, 0, 655350, 0, 1000}, {}},
        {{}, {{2, 3, 9999, "Ünïcode ✓ name"}, {5, 5, 1, ""}}},
        {{0, 0, 0, 0, 40}, {{1, 4, 2, "a  b"}}},
    };
    for (const Timing& timing : timings) {
        const GlintParse back = parseGlint(glintText(cells, timing));
        ASSERT_EQ(back.problem, "");
        EXPECT_EQ(back.frameCount, 5);
        EXPECT_EQ(back.cells, cells);
        EXPECT_EQ(back.timing, timing);
    }
    // Only 1 is lit: other byte values, which a .led keeps, are written dark.
    std::vector<std::uint8_t> odd(kCells, 2);
    // Every cell holds 2 except cell 3, so only cell 3 may come back lit.
    odd[3] = 1;
    std::vector<std::uint8_t> lit(kCells, 0);
    lit[3] = 1;
    EXPECT_EQ(parseGlint(glintText(odd, {})).cells, lit);
}

TEST(GlintFormat, ReadsWhatPeopleAndOtherEditorsWrite) {
    // Mixes what the reader must accept: a leading mark before the header, CR LF endings, a
    // comment and a blank line, leading blanks and a tab between rows, uppercase MS and X, padding
    // around a section name, and a last line without its end.
    const std::string text =
        "\xEF\xBB\xBFglint 1\r\n"
        "# a comment, then a blank line\r\n"
        "\r\n"
        "  8000\t0001 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000  250MS \r\n"
        "0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000\r\n"
        "section 1-2 X3   wink twice  \r\n"
        "section 3-3 x1\r\n"
        "FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF FFFF";  // no line end
    const GlintParse p = parseGlint(text);
    ASSERT_EQ(p.problem, "");
    ASSERT_EQ(p.frameCount, 3);
    const std::vector<std::uint8_t> first = twoFrames();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), p.cells.begin()));
    // The third frame, all FFFF, is read with every cell lit.
    EXPECT_EQ(std::count(p.cells.begin() + 2 * kCells, p.cells.end(), 1), kCells);
    // Frame 3 gets duration 0, and the section written without a name gets an empty one.
    EXPECT_EQ(p.timing, (Timing{{250, 0, 0}, {{1, 2, 3, "wink twice"}, {3, 3, 1, ""}}}));
    EXPECT_TRUE(looksLikeGlint(text));
    EXPECT_TRUE(looksLikeGlint(" \tglint 1\n"));  // read as "glint 1"
    EXPECT_EQ(parseGlint(" \tglint 1\n" + kBlankRows).problem, "");
    EXPECT_FALSE(looksLikeGlint(" 0 \r\n"));
    // The header must be the word glint followed by a version, not a longer word.
    EXPECT_FALSE(looksLikeGlint("glintboard\n"));
}

struct Malformed {
    const char* name;
    std::string text;
    std::string problem;
};

TEST(GlintFormat, RefusesMalformedFilesSayingWhere) {
    const std::string head = "glint 1\n";
    const std::string frame = kBlankRows + "\n";
    const Malformed cases[] = {
        {"empty", "", "it is empty"},
        {"a .led file", " 0 \r\n 1 \r\n", "it is not a .glint file (its first line is not \"glint 1\")"},
        {"no version", "glint\n" + frame, "it is not a .glint file (its first line is not \"glint 1\")"},
        {"a newer version", "glint 2\n" + frame,
         "it was written by a newer glintboard (format version 2; this one reads version 1)"},
        {"version 0", "glint 0\n" + frame,
         "its first line names no format version this glintboard reads (\"glint 1\")"},
        {"no frame", head + "section 1-1 x2\n", "it holds no frame"},
        {"only the header", head, "it holds no frame"},
        {"a short frame", head + "0000 0000\n",
         "line 2: a frame line holds 16 rows of four hex digits and an optional duration; this one holds 2 "
         "fields"},
        {"too many fields", head + kBlankRows + " 20ms 30ms\n",
         "line 2: a frame line holds 16 rows of four hex digits and an optional duration; this one holds 18 "
         "fields"},
        {"a bad row", head + frame + "0000 0000 zz00" + kBlankRows.substr(14) + "\n",
         "line 3: row 3, \"zz00\", is not four hex digits"},
        {"a row of five digits", head + "00000" + kBlankRows.substr(4) + "\n",
         "line 2: row 1, \"00000\", is not four hex digits"},
        {"a duration without unit", head + kBlankRows + " 250\n",
         "line 2: \"250\" is not a duration such as 120ms"},
        {"a negative duration", head + kBlankRows + " -5ms\n",
         "line 2: \"-5ms\" is not a duration such as 120ms"},
        {"a duration too short", head + kBlankRows + " 19ms\n",
         "line 2: the duration 19ms lies outside 20-655350 ms"},
        {"a duration too long", head + kBlankRows + " 655351ms\n",
         "line 2: the duration 655351ms lies outside 20-655350 ms"},
        {"a section without repeats", head + frame + "section 1-1\n",
         "line 3: a section is written \"section FIRST-LAST xREPEATS NAME\""},
        {"a section without range", head + frame + "section 1 x2\n",
         "line 3: a section is written \"section FIRST-LAST xREPEATS NAME\""},
        {"a section past the end", head + frame + "section 1-2 x2\n",
         "line 3: the section 1-2 does not lie within frames 1-1"},
        {"a section that never plays", head + frame + "section 1-1 x0\n",
         "line 3: a section plays 1 to 9999 times, not 0"},
        {"overlapping sections", head + frame + frame + frame + "section 2-3 x2\nsection 1-2 x2\n",
         "line 5: the section 2-3 overlaps the section 1-2"},
        {"a control character",
         head + frame +
             "section 1-1 x2 a\x01"
             "b\n",
         "line 3: it is not UTF-8 text without control characters"},
        {"not UTF-8", head + frame + "section 1-1 x2 caf\xE9\n",
         "line 3: it is not UTF-8 text without control characters"},
        {"a NUL", head + std::string("\0", 1) + "\n",
         "line 2: it is not UTF-8 text without control characters"},
    };
    // SCOPED_TRACE labels each failure with the case name. Every refusal must also leave cells,
    // frame count and timing empty.
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        const GlintParse p = parseGlint(c.text);
        EXPECT_EQ(p.problem, c.problem);
        EXPECT_TRUE(p.cells.empty());
        EXPECT_EQ(p.frameCount, 0);
        EXPECT_TRUE(p.timing.empty());
    }
}

// One frame past kMaxFrames is enough to refuse the whole text.
TEST(GlintFormat, RefusesMoreFramesThanAnAnimationHolds) {
    std::string text = "glint 1\n";
    for (int n = 0; n <= kMaxFrames; ++n) text += kBlankRows + "\n";
    EXPECT_EQ(parseGlint(text).problem, "it holds more than 32767 frames, the most an animation can have");
}

}  // namespace
}  // namespace glint
