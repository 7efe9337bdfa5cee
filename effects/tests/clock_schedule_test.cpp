/*
 * Runs the same schedule checks against both clocks as a parameterised suite. Each ClockCase names
 * the start and tick functions and the timer they drive. The checks read only that timer's
 * interval, start count and enabled flag.
 */
#include <gtest/gtest.h>

#include "effects/effects.h"
#include "effects_fixture.h"

namespace glint::test {
namespace {

struct ClockCase {
    const char* name;
    void (*start)(Context&);
    void (*tick)(Context&);
    RunTimer timer;
};

const ClockCase kClocks[] = {
    {"Digital", digitalStart, digitalTick, RunTimer::DigitalClock},
    {"Analog", analogStart, analogTick, RunTimer::AnalogClock},
};

class ClockSchedule : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockSchedule, EachTickComesJustAfterTheNextChangeOfSecond) {
    const struct {
        int millisecond;
        int interval;
    } cases[] = {{0, 1005}, {1, 1004}, {250, 755}, {500, 505}, {994, 11}, {999, 6}};
    Harness h;
    GetParam().start(h.ctx);
    for (const auto& c : cases) {
        h.clock.set(14, 30, 15, c.millisecond);
        const unsigned starts = h.s.run.timer(GetParam().timer).starts;
        GetParam().tick(h.ctx);
        EXPECT_EQ(h.s.run.timer(GetParam().timer).interval, c.interval) << "at millisecond " << c.millisecond;
        EXPECT_GT(h.s.run.timer(GetParam().timer).starts, starts) << "countdown restarted from the reading";
        EXPECT_TRUE(h.s.run.timer(GetParam().timer).enabled);
    }
}

TEST_P(ClockSchedule, TheFirstTickComesASecondAfterStart) {
    Harness h;
    GetParam().start(h.ctx);
    EXPECT_EQ(h.s.run.timer(GetParam().timer).interval, 1000);
    h.clock.set(9, 0, 0, 300);
    GetParam().tick(h.ctx);
    // The tick at millisecond 300 sets the interval to 1005 - 300 = 705.
    EXPECT_EQ(h.s.run.timer(GetParam().timer).interval, 705);
    // Stopped and started again: a second again, not the last tick's remainder.
    h.s.run.timer(GetParam().timer).disable();
    h.s.run.animationOn = 0;
    GetParam().start(h.ctx);
    EXPECT_EQ(h.s.run.timer(GetParam().timer).interval, 1000);
    EXPECT_TRUE(h.s.run.timer(GetParam().timer).enabled);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ClockSchedule, ::testing::ValuesIn(kClocks),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace glint::test
