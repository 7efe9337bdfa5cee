/*
 * Tests how an animation's timing follows its frames. The timing holds per-frame durations and
 * loop sections. The tests cover insert, erase, move, resize and a new timing, each checked
 * through undo and redo. They also check the validation messages, setting durations over a range,
 * and the play order that repeats each section before going on.
 */
#include "core/timing.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/document.h"

namespace glint {
namespace {

// assign takes the timing with the frames and refuses one that does not fit them, as the last
// check of the problems test shows.
Animation blankFrames(int count, Timing timing = {}) {
    Animation a;
    a.assign(std::vector<std::uint8_t>(static_cast<std::size_t>(count) * kCells, 0), std::move(timing));
    return a;
}

// Five frames: frame 1 shown 100 ms, frame 3 300 ms, frame 4 400 ms; frames 2-4 play three times.
Timing fiveFrameTiming() { return {{100, 0, 300, 400, 0}, {{2, 4, 3, "chorus"}}}; }

struct RetimeCase {
    const char* name;
    std::function<void(Animation&)> change;
    Timing after;
};

// The timing follows every change of the frames, and undo and redo bring back each side exactly.
TEST(Timing, FollowsTheFramesThroughEveryChangeAndItsUndo) {
    // Frames 2-4 play three times; the timing's durations are {100, 0, 300, 400, 0}.
    const Section chorus{2, 4, 3, "chorus"};
    // The chorus section with new bounds, for the expected result of a change.
    auto with = [&](int first, int last) { return Section{first, last, 3, "chorus"}; };
    // Inserting at the section's first frame shifts the whole section, and inserting inside it
    // stretches it: two frames at 3 turn 2-4 into 2-6. Inserting at 5, right after the section,
    // leaves it alone.
    const RetimeCase cases[] = {
        {"a frame put in before the section",
         [](Animation& a) { a.insert(1, FrameBytes{}); },
         {{0, 100, 0, 300, 400, 0}, {with(3, 5)}}},
        {"frames put in within the section",
         [](Animation& a) { a.insert(3, std::vector<FrameBytes>(2)); },
         {{100, 0, 0, 0, 300, 400, 0}, {with(2, 6)}}},
        {"a frame put in right after the section",
         [](Animation& a) { a.insert(5, FrameBytes{}); },
         {{100, 0, 300, 400, 0, 0}, {chorus}}},
        {"the section's first frame deleted",
         [](Animation& a) { a.erase(2); },
         {{100, 300, 400, 0}, {with(2, 3)}}},
        {"a frame before the section deleted, taking its duration",
         [](Animation& a) { a.erase(1); },
         {{0, 300, 400, 0}, {with(1, 3)}}},
        {"every frame of the section deleted",
         [](Animation& a) {
             // Each erase at 2 takes the next frame of the section: 2-4 becomes 2-3, then 2-2,
             // then 2-1. A section with last below first is dropped.
             a.erase(2);
             a.erase(2);
             a.erase(2);
         },
         {{100, 0}, {}}},
        {"the timed frames deleted: no durations remain",
         [](Animation& a) {
             // Erasing 4 and 3 shrinks the section to 2-2, and erasing 1 shifts it to 1-1. The
             // remaining durations are all zero, so none are kept.
             a.erase(4);
             a.erase(3);
             a.erase(1);
         },
         {{}, {with(1, 1)}}},
        {"a frame moved: its duration goes along, the section stays",
         [](Animation& a) { a.move(1, 3); },
         {{0, 300, 100, 400, 0}, {chorus}}},
        {"a frame moved back", [](Animation& a) { a.move(4, 1); }, {{400, 100, 0, 300, 0}, {chorus}}},
        {"cut to three frames", [](Animation& a) { a.resize(3); }, {{100, 0, 300}, {with(2, 3)}}},
        {"grown by two", [](Animation& a) { a.resize(7); }, {{100, 0, 300, 400, 0, 0, 0}, {chorus}}},
        {"a new timing",
         [](Animation& a) {
             // A new timing replaces the whole old one, even one that times nothing yet.
             a.setTiming({{}, {{5, 5, 2, ""}}});
         },
         {{}, {{5, 5, 2, ""}}}},
    };
    // Each case is undone, redone and undone again from the same five-frame start, so both sides
    // of the step must come back exactly.
    for (const RetimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Animation a = blankFrames(5, fiveFrameTiming());
        a.beginStep();
        c.change(a);
        EditStep step = a.endStep();
        EXPECT_EQ(a.timing(), c.after);
        a.undo(step);
        EXPECT_EQ(a.timing(), fiveFrameTiming());
        EXPECT_EQ(a.frameCount(), 5);
        a.redo(step);
        EXPECT_EQ(a.timing(), c.after);
        a.undo(step);
        EXPECT_EQ(a.timing(), fiveFrameTiming());
    }
}

// An animation without durations or sections gains no Timing change from structural edits. Setting
// the same empty timing is not recorded either.
TEST(Timing, AnUntimedAnimationRecordsNoTimingAndASameTimingNoChange) {
    Animation a = blankFrames(3);
    a.beginStep();
    a.insert(2, FrameBytes{});
    a.erase(1);
    a.move(1, 2);
    a.setTiming({});
    const EditStep step = a.endStep();
    for (const EditStep::Change& c : step.changes) EXPECT_NE(c.kind, EditStep::Kind::Timing);
    EXPECT_TRUE(a.timing().empty());
}

// On four frames, frames 2-3 get 500 ms. Setting all four back to 0 leaves no durations at all.
TEST(Timing, DurationsSetForARangeAndBackToTheGlobalSpeed) {
    Timing t;
    setDurations(t, 4, 2, 3, 500);
    EXPECT_EQ(t.durations, (std::vector<std::uint32_t>{0, 500, 500, 0}));
    EXPECT_EQ(t.framesWithDuration(), 2);
    EXPECT_EQ(t.durationOf(3), 500);
    // A frame past the durations reads as 0, as any untimed frame does.
    EXPECT_EQ(t.durationOf(9), 0);
    setDurations(t, 4, 1, 4, 0);
    EXPECT_TRUE(t.durations.empty());  // nothing timed keeps nothing
    EXPECT_THROW(setDurations(t, 4, 1, 5, 100), std::out_of_range);
    EXPECT_THROW(setDurations(t, 4, 1, 1, kMinDurationMs - 1), std::out_of_range);
}

struct ProblemCase {
    const char* name;
    Timing timing;
    std::string problem;
};

// The "fits" case uses both duration bounds and the largest repeat count. Each failing case yields
// only the first problem found.
TEST(Timing, ProblemsOfATimingForItsFrames) {
    const ProblemCase cases[] = {
        {"fits", {{20, 0, 655350}, {{1, 1, 1, ""}, {2, 3, kMaxRepeats, "x"}}}, ""},
        {"durations for another count", {{100, 100}, {}}, "there are durations for 2 frames, not 3"},
        {"a duration too short", {{0, 19, 0}, {}}, "frame 2 has a duration outside 20-655350 ms"},
        {"a duration too long", {{655351, 0, 0}, {}}, "frame 1 has a duration outside 20-655350 ms"},
        {"a section past the end", {{}, {{2, 4, 2, ""}}}, "the section 2-4 does not lie within frames 1-3"},
        {"a section backwards", {{}, {{3, 2, 2, ""}}}, "the section 3-2 does not lie within frames 1-3"},
        {"no repeats", {{}, {{1, 2, 0, ""}}}, "a section plays 1 to 9999 times, not 0"},
        {"overlapping", {{}, {{1, 2, 2, ""}, {2, 3, 2, ""}}}, "the section 2-3 overlaps the section 1-2"},
        {"out of order", {{}, {{3, 3, 2, ""}, {1, 1, 2, ""}}}, "the sections are not in frame order"},
        {"a name of two lines", {{}, {{1, 1, 2, "a\nb"}}}, "a section's name is one line"},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timingProblem(c.timing, 3), c.problem);
    }
    EXPECT_THROW(blankFrames(3, cases[1].timing), std::invalid_argument);
}

struct OrderCase {
    const char* name;
    int frames;
    std::vector<Section> sections;
    std::vector<int> order;
};

// Section 2-3 played three times in five frames gives 1, 2, 3, 2, 3, 2, 3, 4, 5.
TEST(Timing, PlayOrderRepeatsEachSectionThenGoesOn) {
    const OrderCase cases[] = {
        {"no sections", 3, {}, {1, 2, 3}},
        {"a section in the middle", 5, {{2, 3, 3, ""}}, {1, 2, 3, 2, 3, 2, 3, 4, 5}},
        {"a section of one frame at the end", 3, {{3, 3, 2, ""}}, {1, 2, 3, 3}},
        {"two sections side by side", 4, {{1, 2, 2, ""}, {3, 4, 2, ""}}, {1, 2, 1, 2, 3, 4, 3, 4}},
        {"a section played once", 2, {{1, 2, 1, ""}}, {1, 2}},
        {"the whole animation", 2, {{1, 2, 3, ""}}, {1, 2, 1, 2, 1, 2}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Timing t{{}, c.sections};
        EXPECT_EQ(playOrder(t, c.frames, 1000), c.order);
        // Played on, the order starts over with frame 1 on its first pass.
        PlayPosition at{1, 1};
        for (std::size_t i = 1; i < c.order.size(); ++i) at = nextPlayPosition(t, c.frames, at).at;
        const PlayStep wrap = nextPlayPosition(t, c.frames, at);
        EXPECT_TRUE(wrap.wrapped);
        EXPECT_EQ(wrap.at, (PlayPosition{1, 1}));
    }
    // With 9999 passes, a limit of 100 entries is reached before the order wraps, so playOrder
    // returns nothing.
    EXPECT_TRUE(playOrder({{}, {{1, 1, kMaxRepeats, ""}}}, 1, 100).empty());  // too long
}

}  // namespace
}  // namespace glint
