#include <gtest/gtest.h>

#include "effects/effects.h"
#include "effects_fixture.h"

namespace glint::test {
namespace {

struct EffectCase {
    const char* name;
    void (*start)(Context&);
    const char* timer;
    bool clock;  // the clocks darken the grid at Start and keep a second until their first tick
};

const EffectCase kEffects[] = {
    {"RandomSparkle", randomStart, "Timer3", false},
    {"DigitalClock", digitalStart, "Timer4", true},
    {"AnalogClock", analogStart, "Timer5", true},
};

class EffectStart : public ::testing::TestWithParam<EffectCase> {};

// The user's drawing on frame 2 of 3, shown on the grid.
FrameBytes drawUserFrame(Harness& h) {
    h.setFrames(3, 2);
    FrameBytes drawing{};
    for (int k = 0; k < kCells; k += 7) drawing[k] = 1;
    setCurrentFrameBytes(h.s, drawing);
    chitmat(h.s);
    return drawing;
}

TEST_P(EffectStart, KeepsTheUsersFrameAndLeavesTheStoreAlone) {
    Harness h;
    const FrameBytes drawing = drawUserFrame(h);
    const std::vector<std::uint8_t> store = h.s.frameStore;

    GetParam().start(h.ctx);

    ASSERT_TRUE(h.s.frameBeforeEffect.has_value());
    EXPECT_EQ(picture(*h.s.frameBeforeEffect), picture(drawing));
    EXPECT_EQ(h.s.frameStore, store);  // until the first tick the matrix shows the frame as it was
    EXPECT_EQ(h.s.currentFrame, 2);
    EXPECT_EQ(h.c.caption("Label2"), "1/1");
    if (GetParam().clock) {
        EXPECT_TRUE(allDark(h.s.grid));
    } else {
        EXPECT_EQ(picture(h.s.grid), picture(drawing));
    }
}

TEST_P(EffectStart, AFrameAlreadyKeptIsNotReplaced) {
    Harness h;
    drawUserFrame(h);
    FrameBytes earlier{};
    earlier[0] = 1;
    h.s.frameBeforeEffect = earlier;

    GetParam().start(h.ctx);

    EXPECT_EQ(picture(*h.s.frameBeforeEffect), picture(earlier));
}

TEST_P(EffectStart, EntersTheRunningStateWithOnlyItsOwnTimer) {
    Harness h;
    h.c.enableTimer("Timer2");
    h.c.setInterval("Timer3", 301);

    GetParam().start(h.ctx);

    EXPECT_EQ(h.s.animationOn, 1);
    EXPECT_EQ(h.port.nulregs, 1);
    for (const char* timer : {"Timer2", "Timer3", "Timer4", "Timer5"}) {
        EXPECT_EQ(h.c.timerEnabled(timer), std::string(timer) == GetParam().timer) << timer;
    }
    // The sparkle's first tick comes after the interval of its last run; a clock's a second away.
    EXPECT_EQ(h.c.interval(GetParam().timer), GetParam().clock ? 1000 : 301);
    EXPECT_EQ(h.c["Command33"].picture, Pic::StopSquare);
    EXPECT_EQ(h.c["Command33"].toolTip, "Stop");
    for (const char* hidden : {"Command28", "Command29", "Command30", "Command31", "Command5", "Command17"}) {
        EXPECT_FALSE(h.c.visible(hidden)) << hidden;
    }
    EXPECT_TRUE(h.c.visible("Command33"));
    EXPECT_TRUE(h.c.visible("Command1"));  // the speed buttons stay usable
    // "RND+" and "RND-" belong to the sparkle alone.
    EXPECT_EQ(h.c.visible("Command32"), !GetParam().clock);
    EXPECT_EQ(h.c.visible("Command34"), !GetParam().clock);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectStart, ::testing::ValuesIn(kEffects),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace glint::test
