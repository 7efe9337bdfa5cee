#include <gtest/gtest.h>

#include "effects/effects.h"
#include "effects_fixture.h"

namespace glint::test {
namespace {

struct EffectCase {
    const char* name;
    void (*start)(Context&);
    RunTimer timer;
    bool clock;  // the clocks darken the grid at Start and keep a second until their first tick
};

const EffectCase kEffects[] = {
    {"RandomSparkle", randomStart, RunTimer::Sparkle, false},
    {"DigitalClock", digitalStart, RunTimer::DigitalClock, true},
    {"AnalogClock", analogStart, RunTimer::AnalogClock, true},
};

class EffectStart : public ::testing::TestWithParam<EffectCase> {};

// The user's drawing on frame 2 of 3, shown on the grid.
FrameBytes drawUserFrame(Harness& h) {
    h.setFrames(3, 2);
    FrameBytes drawing{};
    for (int k = 0; k < kCells; k += 7) drawing[k] = 1;
    setCurrentFrameBytes(h.s, drawing);
    return drawing;
}

TEST_P(EffectStart, KeepsTheUsersFrameAndLeavesTheStoreAlone) {
    Harness h;
    const FrameBytes drawing = drawUserFrame(h);
    const std::vector<std::uint8_t> store = h.s.doc.frameStore();

    GetParam().start(h.ctx);

    ASSERT_TRUE(h.s.run.frameBeforeEffect.has_value());
    EXPECT_EQ(picture(*h.s.run.frameBeforeEffect), picture(drawing));
    EXPECT_EQ(h.s.doc.frameStore(), store);  // until the first tick the matrix shows the frame as it was
    EXPECT_EQ(h.s.doc.currentFrame(), 2);
    EXPECT_EQ(h.s.view.counterText, "1/1");
    if (GetParam().clock) {
        EXPECT_TRUE(allDark(gridCells(h.s)));
    } else {
        EXPECT_EQ(picture(gridCells(h.s)), picture(drawing));
    }
}

TEST_P(EffectStart, AFrameAlreadyKeptIsNotReplaced) {
    Harness h;
    drawUserFrame(h);
    FrameBytes earlier{};
    earlier[0] = 1;
    h.s.run.frameBeforeEffect = earlier;

    GetParam().start(h.ctx);

    EXPECT_EQ(picture(*h.s.run.frameBeforeEffect), picture(earlier));
}

TEST_P(EffectStart, EntersTheRunningStateWithOnlyItsOwnTimer) {
    Harness h;
    h.s.run.timer(RunTimer::Playback).enable();
    h.s.run.timer(RunTimer::Sparkle).setInterval(301);

    GetParam().start(h.ctx);

    EXPECT_EQ(h.s.run.animationOn, 1);
    EXPECT_EQ(h.port.nulregs, 1);
    for (RunTimer timer :
         {RunTimer::Playback, RunTimer::Sparkle, RunTimer::DigitalClock, RunTimer::AnalogClock}) {
        EXPECT_EQ(h.s.run.timer(timer).enabled, timer == GetParam().timer) << static_cast<int>(timer);
    }
    // The sparkle's first tick comes after the interval of its last run; a clock's a second away.
    EXPECT_EQ(h.s.run.timer(GetParam().timer).interval, GetParam().clock ? 1000 : 301);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectStart, ::testing::ValuesIn(kEffects),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace glint::test
