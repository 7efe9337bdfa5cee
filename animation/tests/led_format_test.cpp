/*
 * Tests the .led reading and writing code. ledLineValue turns one line into a cell value or a
 * refusal, and parseLed turns whole texts into frames of 256 cells with a problem, the refused
 * line and the length of a short last frame. LedReader is fed the same texts in pieces and must
 * agree with parseLed, while appendLedLines must reproduce the bytes Save writes. Most
 * expectations are tables whose case name is printed when a row fails.
 */
#include "animation/led_format.h"

#include <gtest/gtest.h>

#include "animation/tests/harness.h"
#include "core/state.h"

namespace glint {
namespace {

// One line and the value ledLineValue must return for it.
struct LineCase {
    const char* name;
    std::string line;
    int value;  // kOutOfRange or kNotCellLine: refused
};

TEST(LedLineValue, ReadsTheNumberAtTheStartOfTheLine) {
    // The rows show the accepted form of a line. Blanks anywhere are dropped, so " 1 2 " reads 12.
    // A leading sign is allowed. A fraction rounds half to even: 0.5 gives 0, 2.5 gives 2, 254.5
    // gives 254 and 255.5 gives 256, which is refused. Empty, blank, sign-only and point-only
    // lines read as 0. Values below 0 or above 255 expect -1, while trailing text makes the line
    // kNotCellLine.
    const LineCase cases[] = {
        {"written zero", " 0 ", 0},
        {"written one", " 1 ", 1},
        {"hand-edited value kept", " 2 ", 2},
        {"two digits", "17", 17},
        {"largest", " 255 ", 255},
        {"plus sign", "+3", 3},
        {"blanks inside the number", " 1 2 ", 12},
        {"tab before", "\t4", 4},
        {"leading zeros", "00000000000042", 42},
        {"text after the number", "7abc", kNotCellLine},
        {"empty line", "", 0},
        {"blanks only", "   ", 0},
        {"letters", "abc", kNotCellLine},
        {"a second point", "1.2.3", kNotCellLine},
        {"an exponent", "1e3", kNotCellLine},
        {"a sign after the number", "3-", kNotCellLine},
        {"text after a number out of range", "999999x", kNotCellLine},
        {"sign only", "-", 0},
        {"point only", ".", 0},
        {"half rounds to even, down", "0.5", 0},
        {"half rounds to even, up", "1.5", 2},
        {"half rounds to even at two", "2.5", 2},
        {"above half", "2.51", 3},
        {"below half", "2.49999", 2},
        {"point first", ".9", 1},
        {"negative zero", "-0", 0},
        {"negative rounding to zero", "-0.4", 0},
        {"negative half to zero", "-0.5", 0},
        {"254.5 to even", "254.5", 254},
        {"300", " 300 ", -1},
        {"minus one", "-1", -1},
        {"negative rounding to minus one", "-0.6", -1},
        {"255.5 rounds to 256", "255.5", -1},
        {"256", "256", -1},
        {"very long number", std::string(400, '9'), -1},
        {"very long number, fraction and blanks", std::string(400, '9') + ".5  ", -1},
    };
    // The case name goes to the failure message so a failing row names itself.
    for (const LineCase& c : cases) EXPECT_EQ(ledLineValue(c.line), c.value) << c.name;
}

// line is the 1-based number of the refused line, and 0 when nothing is refused or the refusal
// names no line.
struct ParseCase {
    const char* name;
    std::string text;
    LedProblem problem;
    int frames;
    std::size_t line;  // the refused line
};

std::string repeated(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(ParseLed, FramesFollowTheLines) {
    // Save writes each cell as " 1 \r\n", five bytes, so frame.size() - 2 drops only the last line
    // end and frame.size() - 5 drops the whole last line.
    const std::string frame = test::ledText(std::vector<std::uint8_t>(256, 1));
    // Strips every CR to give the LF-only form of a text.
    auto lf = [](std::string s) {
        std::string out;
        for (char ch : s)
            if (ch != '\r') out += ch;
        return out;
    };
    // Lines of "1\n" keep the kMaxFrames case far smaller than Save's form would.
    const std::string shortFrame = repeated("1\n", 256);
    const ParseCase cases[] = {
        {"one written frame", frame, LedProblem::None, 1, 0},
        {"three written frames", frame + frame + frame, LedProblem::None, 3, 0},
        {"LF only", lf(frame + frame), LedProblem::None, 2, 0},
        {"missing last line end", frame.substr(0, frame.size() - 2), LedProblem::None, 1, 0},
        {"one line", " 1 ", LedProblem::None, 1, 0},
        {"one more line starts a frame", frame + " 1 \r\n", LedProblem::None, 2, 0},
        {"a lone line end is one line", "\r\n", LedProblem::None, 1, 0},
        {"empty", "", LedProblem::NoLines, 0, 0},
        {"300 on line 2", " 0 \r\n 300 \r\n 0 \r\n", LedProblem::ValueOutOfRange, 0, 2},
        {"-1 on line 258", frame + " 0 \n-1\n", LedProblem::ValueOutOfRange, 0, 258},
        {"a control byte", frame + "\x1b[0m\r\n", LedProblem::NotText, 0, 0},
        {"text that is no animation", "hello\r\nworld", LedProblem::NotCellLine, 0, 1},
        {"a word after frames", frame + " 1 \r\n(c) me\r\n", LedProblem::NotCellLine, 0, 258},
        {"a control byte after a value out of range", " 300 \r\n\x01", LedProblem::NotText, 0, 0},
        {"the most frames", repeated(shortFrame, kMaxFrames), LedProblem::None, kMaxFrames, 0},
        {"one line more", repeated(shortFrame, kMaxFrames) + "0\n", LedProblem::TooManyFrames, 0, 0},
    };
    for (const ParseCase& c : cases) {
        const LedParse p = parseLed(c.text);
        EXPECT_EQ(p.problem, c.problem) << c.name;
        EXPECT_EQ(p.frameCount, c.frames) << c.name;
        // A refused parse expects zero frames, so it also expects no cells at all.
        EXPECT_EQ(p.cells.size(), static_cast<std::size_t>(c.frames) * 256) << c.name;
        EXPECT_EQ(p.line, c.line) << c.name;
    }
}

TEST(ParseLed, AShortLastFrameIsPaddedAndSaidSo) {
    const std::string frame = test::ledText(std::vector<std::uint8_t>(256, 1));
    struct Case {
        std::string text;
        std::size_t lastFrameLines;
    };
    // lastFrameLines is 0 when the last frame is complete; dropping the last five bytes leaves 255
    // lines in the only frame.
    for (const Case& c : {Case{frame, 0}, Case{frame + frame, 0}, Case{frame + " 1 \r\n 1 \r\n", 2},
                          Case{" 1 ", 1}, Case{frame.substr(0, frame.size() - 5), 255}}) {
        const LedParse p = parseLed(c.text);
        ASSERT_EQ(p.problem, LedProblem::None);
        EXPECT_EQ(p.lastFrameLines, c.lastFrameLines) << c.text.size();
    }
}

TEST(ParseLed, LineEndsOfEveryKindAndCellsWithoutALineStayZero) {
    // CR, LF and CR LF each end one line, but "\n\r" is two ends, so the cells after 3 are two
    // empty lines read as 0, then 9, then padding.
    const LedParse p = parseLed(" 1 \r 2 \n 3 \r\n\n\r 9");
    ASSERT_EQ(p.problem, LedProblem::None);
    const std::vector<std::uint8_t> first(p.cells.begin(), p.cells.begin() + 8);
    EXPECT_EQ(first, (std::vector<std::uint8_t>{1, 2, 3, 0, 0, 9, 0, 0}));
    EXPECT_EQ(p.cells.size(), 256u);
}

TEST(ParseLed, WrittenLinesMixedWithOthersKeepTheirOrder) {
    // The word-at-a-time reading of written lines must hand over cleanly to line-by-line reading.
    std::vector<std::uint8_t> cells(512, 0);
    for (std::size_t k = 0; k < cells.size(); ++k)
        cells[k] = static_cast<std::uint8_t>((k * 37) % 7 == 0 ? k % 256 : k % 2);
    const LedParse p = parseLed(test::ledText(cells));
    ASSERT_EQ(p.problem, LedProblem::None);
    EXPECT_EQ(p.cells, cells);
}

TEST(ParseLed, EveryValueAsSaveWritesItAndLinesThatOnlyLookLikeIt) {
    // Lines of every value in Save's form are read without the general line reader; lines that
    // differ from that form anywhere are still read (or refused) by it. Each line sits among
    // written ones so that the fast reading runs on both sides of it.
    std::vector<std::uint8_t> every(256 * 2);
    // Since 7 is odd, k * 7 % 256 takes every value 0–255 once per 256 cells, so each value
    // appears twice.
    for (std::size_t k = 0; k < every.size(); ++k) every[k] = static_cast<std::uint8_t>(k * 7 % 256);
    const LedParse all = parseLed(test::ledText(every));
    ASSERT_EQ(all.problem, LedProblem::None);
    EXPECT_EQ(all.cells, every);

    const struct {
        const char* line;
        int value;  // -1: refused
    } cases[] = {{" 255 \r\n", 255}, {" 256 \r\n", -1}, {" 999 \r\n", -1}, {" 2555 \r\n", -1},
                 {" 007 \r\n", 7},   {" 42  \r\n", 42}, {"  42 \r\n", 42}, {" 4 2 \r\n", 42},
                 {" 42\r\n", 42},    {" 42 \n", 42},    {" 42 \r", 42}};
    const std::string before = test::ledText(std::vector<std::uint8_t>{1, 200, 0});
    const std::string after = test::ledText(std::vector<std::uint8_t>{17, 1, 0, 1});
    for (const auto& c : cases) {
        const LedParse p = parseLed(before + c.line + after);
        if (c.value < 0) {
            EXPECT_EQ(p.problem, LedProblem::ValueOutOfRange) << c.line;
            EXPECT_EQ(p.line, 4u) << c.line;
            continue;
        }
        ASSERT_EQ(p.problem, LedProblem::None) << c.line;
        // The first eight cells are the three before, the tested value, then the four after.
        const std::vector<std::uint8_t> start(p.cells.begin(), p.cells.begin() + 8);
        EXPECT_EQ(start,
                  (std::vector<std::uint8_t>{1, 200, 0, static_cast<std::uint8_t>(c.value), 17, 1, 0, 1}))
            << c.line;
    }
}

TEST(LedReader, PiecesOfAnySizeReadLikeTheWhole) {
    // Line ends split between pieces (CR | LF), lines split anywhere, a refusal in a later piece.
    const std::string texts[] = {
        test::ledText(std::vector<std::uint8_t>{1, 0, 17, 255, 2, 1, 1, 0}) + "\r\n\r 7\n 1. 5 \r",
        " 1 \r\n 0 \r\n 1 \r\n 0 \r\n 1 \r\n 2 \r\n 300 \r\n 1 \r\n",
        " 1 \r\n\r\r\n\n 12",
        " 1 \r\nabc\r\n 1 \r\n",
        // The verdict on a NUL does not depend on whether an earlier piece already held a problem.
        std::string(" 1 \r\n 300 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n\0", 41),
        std::string(" 1 \r\n hello \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n\0", 38),
        " 0 \r\n 3\xff 5 \r\n 17 \r\n 300 \r\n \x05 1 \r\n",  // found by the fuzzer
        "abc\r\r\n\n 12",
    };
    for (const std::string& text : texts) {
        const LedParse whole = parseLed(text);
        // Piece sizes from 1 upward put boundaries at every offset, including between a CR and its
        // LF.
        for (std::size_t step = 1; step <= 13; ++step) {
            LedReader reader;
            for (std::size_t pos = 0; pos < text.size(); pos += step)
                reader.feed(std::string_view(text).substr(pos, step));
            const LedParse pieces = reader.finish();
            EXPECT_EQ(pieces.problem, whole.problem) << step;
            EXPECT_EQ(pieces.line, whole.line) << step;
            EXPECT_EQ(pieces.cells, whole.cells) << step;
        }
    }
}

// The written form is a blank, the decimal value, a blank and CR LF, so 256 cells of 1 take 1280
// bytes per frame.
TEST(AppendLedLines, WritesTheBytesOfEarlierVersions) {
    const std::vector<std::uint8_t> cells{0, 1, 2, 17, 255};
    EXPECT_EQ(test::ledText(cells), std::string(" 0 \r\n 1 \r\n 2 \r\n 17 \r\n 255 \r\n"));
    EXPECT_EQ(test::ledText(std::vector<std::uint8_t>(256 * 3, 1)).size(), 1280u * 3);
}

}  // namespace
}  // namespace glint
