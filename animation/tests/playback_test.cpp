#include <gtest/gtest.h>

#include "animation/animation.h"
#include "animation/tests/harness.h"
#include "core/frames.h"

namespace glint {
namespace {

using test::Harness;

const Edition kEditions[] = {Edition::Full, Edition::AnimOnly};

TEST(Playback, StartEntersTheRunningStateFromTheShownFrame) {
    for (Edition edition : kEditions) {
        Harness h(edition);
        h.makeAnimation(3, 2);
        h.c.show(Ctl::Command21);
        startStop(h.ctx);
        EXPECT_EQ(h.s.run.animationOn, 1);
        EXPECT_EQ(h.c[Ctl::Command33].picture, Pic::StopSquare);
        EXPECT_EQ(h.c[Ctl::Command33].toolTip, "Stop");
        EXPECT_TRUE(h.c.timerEnabled(Ctl::Timer2));
        // The first tick comes after the interval the timer has: 1000 ms before any tick.
        EXPECT_EQ(h.c.interval(Ctl::Timer2), 1000);
        for (Ctl hidden : {Ctl::Command5, Ctl::Command17, Ctl::Command18, Ctl::Command20, Ctl::Command21,
                           Ctl::Command25, Ctl::Command28})
            EXPECT_FALSE(h.visible(hidden)) << hidden;
        for (Ctl shown : {Ctl::Command1, Ctl::Command4, Ctl::Command19, Ctl::Command27, Ctl::Command33})
            EXPECT_TRUE(h.visible(shown)) << shown;
        EXPECT_EQ(h.s.doc.currentFrame(), 2);
        EXPECT_EQ(h.port.nulregs, 0);
    }
}

TEST(Playback, TicksStepAroundFromTheShownFrame) {
    Harness h;
    h.makeAnimation(3, 3);
    startStop(h.ctx);
    for (int expected : {1, 2, 3, 1, 2}) {
        playbackTick(h.ctx);
        EXPECT_EQ(h.s.doc.currentFrame(), expected);
        EXPECT_EQ(h.label2(), std::to_string(expected) + "/3");
        EXPECT_EQ(h.gridBytes(), h.frame(expected));
    }
    EXPECT_EQ(h.port.nulregs, 5);  // each tick clears the registers
    EXPECT_EQ(h.s.doc.frameStore(), test::countingFrames(3));
}

TEST(Playback, EachTickSetsTheIntervalInForce) {
    Harness h;
    startStop(h.ctx);
    const unsigned startsAfterStart = h.c[Ctl::Timer2].starts;
    maxSpeed(h.ctx);  // applied by the next tick, not before
    EXPECT_EQ(h.c.interval(Ctl::Timer2), 1000);
    playbackTick(h.ctx);
    EXPECT_EQ(h.c.interval(Ctl::Timer2), 40);
    EXPECT_EQ(h.c[Ctl::Timer2].starts, startsAfterStart + 1);
    playbackTick(h.ctx);  // the same interval keeps the timer's schedule
    EXPECT_EQ(h.c[Ctl::Timer2].starts, startsAfterStart + 1);
    EXPECT_TRUE(h.visible(Ctl::Command1));  // speed buttons stay while playing
}

TEST(Playback, StopShowsAndKeepsTheFrameItStoppedAt) {
    for (Edition edition : kEditions) {
        Harness h(edition);
        h.makeAnimation(3, 1);
        startStop(h.ctx);
        playbackTick(h.ctx);
        startStop(h.ctx);
        EXPECT_EQ(h.s.run.animationOn, 0);
        EXPECT_EQ(h.s.doc.currentFrame(), 2);
        EXPECT_EQ(h.gridBytes(), h.frame(2));
        EXPECT_EQ(h.s.doc.frameStore(), test::countingFrames(3));
        EXPECT_FALSE(h.c.timerEnabled(Ctl::Timer2));
        EXPECT_EQ(h.c[Ctl::Command33].picture, edition == Edition::Full ? Pic::Play45 : Pic::Play21);
        EXPECT_EQ(h.c[Ctl::Command33].toolTip, "Start");
        EXPECT_EQ(h.frameButtons(), "21 22 23 24 25 26");
        for (Ctl shown : {Ctl::Command5, Ctl::Command17, Ctl::Command18, Ctl::Command20, Ctl::Command28})
            EXPECT_TRUE(h.visible(shown)) << shown;
        if (edition == Edition::Full) {
            EXPECT_TRUE(h.visible(Ctl::Command31));
            EXPECT_FALSE(h.visible(Ctl::Command32));
        }
    }
}

TEST(Playback, StopBeforeAnyTickLeavesTheFrameAsItWas) {
    Harness h;
    h.makeAnimation(2, 2);
    startStop(h.ctx);
    startStop(h.ctx);
    EXPECT_EQ(h.s.doc.currentFrame(), 2);
    EXPECT_EQ(h.label2(), "2/2");
    EXPECT_EQ(h.gridBytes(), h.frame(2));
    EXPECT_EQ(h.s.doc.frameStore(), test::countingFrames(2));
}

TEST(Playback, AfterStopAddImageFollowsTheCount) {
    struct Case {
        int frames, current;
        const char* buttons;
    } const cases[] = {{1, 1, "25"}, {50, 50, "21 22 26"}, {3, 1, "23 24 25 26"}};
    for (const Case& c : cases) {
        Harness h;
        h.makeAnimation(c.frames, c.current);
        startStop(h.ctx);
        startStop(h.ctx);
        EXPECT_EQ(h.frameButtons(), c.buttons);
    }
}

TEST(Playback, TheGridStaysDarkWhileBlankedAndStopShowsItAgain) {
    Harness h;
    h.makeAnimation(3, 3);
    h.s.view.screenBlank = 1;
    h.c.setToolTip(Ctl::Command27, "Matrix on");
    h.c.setPicture(Ctl::Command27, Pic::MonitorOff);
    startStop(h.ctx);
    EXPECT_EQ(h.gridBytes(), std::vector<std::uint8_t>(256, 0));
    playbackTick(h.ctx);
    playbackTick(h.ctx);
    EXPECT_EQ(h.label2(), "2/3");
    EXPECT_EQ(h.gridBytes(), std::vector<std::uint8_t>(256, 0));
    startStop(h.ctx);
    EXPECT_EQ(h.s.view.screenBlank, 0);
    EXPECT_EQ(h.c[Ctl::Command27].toolTip, "Matrix off");
    EXPECT_EQ(h.c[Ctl::Command27].picture, Pic::MonitorOn);
    EXPECT_EQ(h.gridBytes(), h.frame(2));
}

TEST(Playback, OnlyTheFullEditionRewritesTheCounterAtStop) {
    for (Edition edition : kEditions) {
        Harness h(edition);
        h.makeAnimation(3, 2);
        h.s.run.animationOn = 1;
        h.c.setCaption(Ctl::Label2, "13");  // the sparkle's level
        startStop(h.ctx);
        EXPECT_EQ(h.label2(), edition == Edition::Full ? "2/3" : "13");
    }
}

TEST(Playback, StopEndsAnEffectAndGivesBackTheUsersFrame) {
    Harness h;
    h.makeAnimation(2, 2);
    const FrameBytes users = currentFrameBytes(h.s);
    // An effect running: it saved the user's frame and has drawn its own into the store.
    h.s.run.animationOn = 1;
    h.s.run.frameBeforeEffect = users;
    h.c.enableTimer(Ctl::Timer4);
    h.c.hide(Ctl::Command31);
    FrameBytes clockFace{};
    clockFace.fill(1);
    setCurrentFrameBytes(h.s, clockFace);
    chitmat(h.s);

    startStop(h.ctx);
    EXPECT_FALSE(h.c.timerEnabled(Ctl::Timer4));
    EXPECT_FALSE(h.s.run.frameBeforeEffect.has_value());
    EXPECT_EQ(currentFrameBytes(h.s), users);
    EXPECT_EQ(h.gridBytes(), h.frame(2));
    EXPECT_TRUE(h.visible(Ctl::Command31));
    EXPECT_EQ(h.s.doc.frameStore(), test::countingFrames(2));
}

}  // namespace
}  // namespace glint
