/*
 * Tests the two texts built from a Timing. timingLeftOut names what a format without timing leaves
 * out, and frameTimingText builds the status bar line for the current frame.
 */
#include "animation/timing_text.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

struct LeftOutCase {
    const char* name;
    Timing timing;
    std::string text;
};

TEST(TimingText, WhatAFormatWithoutTimingLeavesOut) {
    std::vector<Section> seven;
    // Seven one-frame sections, only the first named, so five are listed and the text ends "and 2
    // more sections".
    for (int n = 1; n <= 7; ++n) seven.push_back({n, n, 2, n == 1 ? "one" : ""});
    std::vector<std::uint32_t> scattered(20, 0);
    // Every even index timed gives frames 1, 3, … 19, ten separate runs, two more than are listed
    // before "…".
    for (std::size_t i = 0; i < scattered.size(); i += 2) scattered[i] = 100;
    const LeftOutCase cases[] = {
        {"nothing", {}, ""},
        {"one frame", {{0, 300}, {}}, "the duration of frame 2"},
        {"runs of frames", {{100, 100, 0, 50, 0, 60, 60, 60}, {}}, "the durations of 6 frames (1-2, 4, 6-8)"},
        {"many runs", {scattered, {}}, "the durations of 10 frames (1, 3, 5, 7, 9, 11, 13, 15, …)"},
        {"a section", {{}, {{2, 4, 3, ""}}}, "the section frames 2-4 × 3"},
        {"durations and sections",
         {{0, 0, 40}, {{1, 1, 2, "a"}, {2, 2, 2, "b"}}},
         "the duration of frame 3, the sections \"a\" (frames 1-1 × 2) and \"b\" (frames 2-2 × 2)"},
        {"many sections",
         {{}, seven},
         "the sections \"one\" (frames 1-1 × 2), frames 2-2 × 2, frames 3-3 × 2, frames 4-4 × 2, frames 5-5 "
         "× "
         "2 and 2 more sections"},
    };
    for (const LeftOutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timingLeftOut(c.timing), c.text);
    }
}

TEST(TimingText, TheStatusBarTellsTheCurrentFramesTiming) {
    WindowState s;
    // Four blank frames. Frame 2 has 500 ms of its own and lies in "chorus", frames 2 to 3, played
    // four times.
    s.doc.assign(std::vector<std::uint8_t>(4 * kCells, 0), {{0, 500, 0, 0}, {{2, 3, 4, "chorus"}}});
    s.run.tickIntervalMs = 301;
    EXPECT_EQ(frameTimingText(s), "Frame 1/4: global speed (301 ms)");
    s.doc.setCurrentFrame(2);
    EXPECT_EQ(frameTimingText(s), "Frame 2/4: 500 ms, section \"chorus\" (frames 2-3 × 4)");
    // The pass is shown only while animationOn is 1.
    s.run.animationOn = 1;
    s.run.sectionPass = 3;
    EXPECT_EQ(frameTimingText(s), "Frame 2/4: 500 ms, section \"chorus\" (frames 2-3 × 4), pass 3");
    // Any effect picture, even an all-off one, empties the text.
    s.run.effectPicture = CellBits{};  // a clock or the sparkle: no frame is shown
    EXPECT_EQ(frameTimingText(s), "");
}

}  // namespace
}  // namespace glint
