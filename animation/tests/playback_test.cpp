/*
 * Tests startStop and playbackTick against the harness in both editions. Starting enables the
 * playback timer with a 1000 ms interval and leaves the shown frame and registers alone. Each tick
 * advances the current frame with wraparound, clears the registers, updates the counter and grid,
 * and applies the speed in force. Stopping disables the timer, keeps the frame reached, shows the
 * grid again after blanking, and ends a running effect by restoring the user's frame.
 */
#include <gtest/gtest.h>

#include "animation/animation.h"
#include "animation/tests/harness.h"
#include "core/frames.h"

namespace glint {
namespace {

using test::Harness;

// The editions the tests loop over.
const Edition kEditions[] = {Edition::Full, Edition::AnimOnly};

TEST(Playback, StartEntersTheRunningStateFromTheShownFrame) {
    for (Edition edition : kEditions) {
        Harness h(edition);
        h.makeAnimation(3, 2);
        startStop(h.ctx);
        EXPECT_EQ(h.s.run.animationOn, 1);
        EXPECT_TRUE(h.timer(RunTimer::Playback).enabled);
        // The first tick comes after the interval the timer has: 1000 ms before any tick.
        EXPECT_EQ(h.timer(RunTimer::Playback).interval, 1000);
        EXPECT_EQ(h.s.doc.currentFrame(), 2);
        EXPECT_EQ(h.port.nulregs, 0);
    }
}

TEST(Playback, TicksStepAroundFromTheShownFrame) {
    Harness h;
    h.makeAnimation(3, 3);
    startStop(h.ctx);
    // Starting at frame 3 of 3, the first tick wraps to frame 1.
    for (int expected : {1, 2, 3, 1, 2}) {
        playbackTick(h.ctx);
        EXPECT_EQ(h.s.doc.currentFrame(), expected);
        EXPECT_EQ(h.label2(), std::to_string(expected) + "/3");
        EXPECT_EQ(h.gridBytes(), h.frame(expected));
    }
    // Five ticks give five clears, because start itself clears none.
    EXPECT_EQ(h.port.nulregs, 5);  // each tick clears the registers
    EXPECT_EQ(h.s.doc.frameStore(), test::countingFrames(3));
}

TEST(Playback, EachTickSetsTheIntervalInForce) {
    Harness h;
    startStop(h.ctx);
    // Taken after start, so only restarts caused by later ticks are counted.
    const unsigned startsAfterStart = h.timer(RunTimer::Playback).starts;
    // maxSpeed sets 40 ms, which takes effect at the next tick; a tick restarts the timer only
    // when the interval changes.
    maxSpeed(h.ctx);  // applied by the next tick, not before
    EXPECT_EQ(h.timer(RunTimer::Playback).interval, 1000);
    playbackTick(h.ctx);
    EXPECT_EQ(h.timer(RunTimer::Playback).interval, 40);
    EXPECT_EQ(h.timer(RunTimer::Playback).starts, startsAfterStart + 1);
    playbackTick(h.ctx);  // the same interval keeps the timer's schedule
    EXPECT_EQ(h.timer(RunTimer::Playback).starts, startsAfterStart + 1);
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
        EXPECT_FALSE(h.timer(RunTimer::Playback).enabled);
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

TEST(Playback, TheGridStaysDarkWhileBlankedAndStopShowsItAgain) {
    Harness h;
    h.makeAnimation(3, 3);
    // Blanking keeps the grid dark while the ticks still move the frame from 3 through 1 to 2;
    // stop clears screenBlank and shows frame 2.
    h.s.view.screenBlank = 1;
    startStop(h.ctx);
    EXPECT_EQ(h.gridBytes(), std::vector<std::uint8_t>(256, 0));
    playbackTick(h.ctx);
    playbackTick(h.ctx);
    EXPECT_EQ(h.label2(), "2/3");
    EXPECT_EQ(h.gridBytes(), std::vector<std::uint8_t>(256, 0));
    startStop(h.ctx);
    EXPECT_EQ(h.s.view.screenBlank, 0);
    EXPECT_EQ(h.gridBytes(), h.frame(2));
}

TEST(Playback, OnlyTheFullEditionRewritesTheCounterAtStop) {
    for (Edition edition : kEditions) {
        Harness h(edition);
        h.makeAnimation(3, 2);
        // animationOn is set by hand so that startStop acts as a stop without a start.
        h.s.run.animationOn = 1;
        h.s.view.counterText = "13";  // the sparkle's level
        startStop(h.ctx);
        // Only the full edition rewrites the counter at stop; AnimOnly leaves the existing text.
        EXPECT_EQ(h.label2(), edition == Edition::Full ? "2/3" : "13");
    }
}

TEST(Playback, StopEndsAnEffectAndGivesBackTheUsersFrame) {
    Harness h;
    h.makeAnimation(2, 2);
    // The user's frame is saved before the clock face is drawn over it in the store.
    const FrameBytes users = currentFrameBytes(h.s);
    // An effect running: it saved the user's frame and has drawn its own into the store.
    h.s.run.animationOn = 1;
    h.s.run.frameBeforeEffect = users;
    h.s.run.timer(RunTimer::DigitalClock).enable();
    FrameBytes clockFace{};
    clockFace.fill(1);
    setCurrentFrameBytes(h.s, clockFace);
    // effectPicture records the clock face's lit cells as the effect's own picture.
    h.s.run.effectPicture = litCells(h.s);

    startStop(h.ctx);
    EXPECT_FALSE(h.timer(RunTimer::DigitalClock).enabled);
    EXPECT_FALSE(h.s.run.frameBeforeEffect.has_value());
    EXPECT_EQ(currentFrameBytes(h.s), users);
    EXPECT_EQ(h.gridBytes(), h.frame(2));
    // The store matches countingFrames again, so the clock face drawn into it is gone.
    EXPECT_EQ(h.s.doc.frameStore(), test::countingFrames(2));
}

}  // namespace
}  // namespace glint
