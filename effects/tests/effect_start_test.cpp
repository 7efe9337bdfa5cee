#include <gtest/gtest.h>

#include "effects/effects.h"
#include "effects_fixture.h"

namespace glint::test {
namespace {

struct EffectCase {
    const char* name;
    void (*start)(Context&);
    Ctl timer;
    bool clock;  // the clocks darken the grid at Start and keep a second until their first tick
};

const EffectCase kEffects[] = {
    {"RandomSparkle", randomStart, Ctl::Timer3, false},
    {"DigitalClock", digitalStart, Ctl::Timer4, true},
    {"AnalogClock", analogStart, Ctl::Timer5, true},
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
    const std::vector<std::uint8_t> store = h.s.doc.frameStore();

    GetParam().start(h.ctx);

    ASSERT_TRUE(h.s.run.frameBeforeEffect.has_value());
    EXPECT_EQ(picture(*h.s.run.frameBeforeEffect), picture(drawing));
    EXPECT_EQ(h.s.doc.frameStore(), store);  // until the first tick the matrix shows the frame as it was
    EXPECT_EQ(h.s.doc.currentFrame(), 2);
    EXPECT_EQ(h.c.caption(Ctl::Label2), "1/1");
    if (GetParam().clock) {
        EXPECT_TRUE(allDark(h.s.view.grid));
    } else {
        EXPECT_EQ(picture(h.s.view.grid), picture(drawing));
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
    h.c.enableTimer(Ctl::Timer2);
    h.c.setInterval(Ctl::Timer3, 301);

    GetParam().start(h.ctx);

    EXPECT_EQ(h.s.run.animationOn, 1);
    EXPECT_EQ(h.port.nulregs, 1);
    for (Ctl timer : {Ctl::Timer2, Ctl::Timer3, Ctl::Timer4, Ctl::Timer5}) {
        EXPECT_EQ(h.c.timerEnabled(timer), timer == GetParam().timer) << timer;
    }
    // The sparkle's first tick comes after the interval of its last run; a clock's a second away.
    EXPECT_EQ(h.c.interval(GetParam().timer), GetParam().clock ? 1000 : 301);
    EXPECT_EQ(h.c[Ctl::Command33].picture, Pic::StopSquare);
    EXPECT_EQ(h.c[Ctl::Command33].toolTip, "Stop");
    for (Ctl hidden :
         {Ctl::Command28, Ctl::Command29, Ctl::Command30, Ctl::Command31, Ctl::Command5, Ctl::Command17}) {
        EXPECT_FALSE(h.c.visible(hidden)) << hidden;
    }
    EXPECT_TRUE(h.c.visible(Ctl::Command33));
    EXPECT_TRUE(h.c.visible(Ctl::Command1));  // the speed buttons stay usable
    // "RND+" and "RND-" belong to the sparkle alone.
    EXPECT_EQ(h.c.visible(Ctl::Command32), !GetParam().clock);
    EXPECT_EQ(h.c.visible(Ctl::Command34), !GetParam().clock);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectStart, ::testing::ValuesIn(kEffects),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace glint::test
