/*
 * Tests the random sparkle effect. Density clicks move randomLevel in steps of 5 between 5 and 130
 * and show (130 - level) / 5 as counterText. Each tick relights every cell from one random draw
 * per cell. Scripted draws pin down the exact lit cells, and seeded draws check the average lit
 * share against 1 / randomLevel.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/effect_start.h"
#include "effects/effects.h"
#include "effects_fixture.h"

namespace glint::test {
namespace {

// The first click shows 14, so the starting level is 65. Five clicks reach 40, shown as (130 - 40)
// / 5 = 18.
TEST(RandomSparkle, FiveDenserClicksFromStartGiveLevel18) {
    Harness h;
    std::vector<std::string> labels;
    for (int i = 0; i < 5; ++i) {
        randomDenser(h.ctx);
        labels.push_back(h.s.view.counterText);
    }
    EXPECT_EQ(h.s.run.randomLevel, 40);
    EXPECT_EQ(labels, (std::vector<std::string>{"14", "15", "16", "17", "18"}));
}

TEST(RandomSparkle, TheEndsOfTheRangeHold) {
    struct Case {
        const char* name;
        int level;
        void (*click)(Context&);
        int expectedLevel;
        const char* label;
    };
    const Case cases[] = {
        {"denser at the densest", 5, randomDenser, 5, "25"},
        {"denser to the densest", 10, randomDenser, 5, "25"},
        {"sparser at the sparsest", 130, randomSparser, 130, "0"},
        {"sparser to the sparsest", 125, randomSparser, 130, "0"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.s.run.randomLevel = c.level;
        c.click(h.ctx);
        EXPECT_EQ(h.s.run.randomLevel, c.expectedLevel) << c.name;
        EXPECT_EQ(h.s.view.counterText, c.label) << c.name;  // the label is written again
    }
}

TEST(RandomSparkle, ACellIsLitWhenTheWholePartOfUTimesTheLevelIsOne) {
    Harness h;
    // Frame 2 of 2 is current, so frame 1, the first kCells bytes of the store, must stay zero.
    h.setFrames(2, 2);
    h.s.run.tickIntervalMs = 84;
    effectCanvas(h.s).fill(true);  // nothing of the previous picture survives a tick
    // randomLevel 65: lit for 1/65 <= u < 2/65.
    h.random.script = {0.0, 0.015, 0.0154, 0.03, 0.0307, 0.031, 0.5, 0.999};
    // At level 65, the draws 0.0154, 0.03 and 0.0307 give 1.001, 1.95 and 1.9955, so cells 2, 3
    // and 4 are lit. The draws 0.015 (0.975) and 0.031 (2.015) stay dark. The 0.0 fillers keep
    // every other cell dark.
    for (int k = 8; k < kCells; ++k) h.random.script.push_back(0.0);

    randomTick(h.ctx);

    EXPECT_EQ(h.random.draws, kCells);
    EXPECT_EQ(pictureOf({2, 3, 4}), picture(gridCells(h.s)));
    EXPECT_EQ(picture(currentFrameBytes(h.s)), picture(gridCells(h.s)));
    EXPECT_EQ(std::count(h.s.doc.frameStore().begin(), h.s.doc.frameStore().begin() + kCells, 1),
              0);  // frame 1 untouched
    // 13 is (130 - 65) / 5 at the starting level.
    EXPECT_EQ(h.s.view.counterText, "13");
    EXPECT_EQ(h.s.run.timer(RunTimer::Sparkle).interval, 84);
    EXPECT_EQ(h.port.nulregs, 1);
}

// Over 2000 ticks, the share of lit cells must come within the tolerance of 1 / randomLevel.
// Seeding with the level makes each run repeatable.
TEST(RandomSparkle, ASeededSourceGivesTheChosenDensity) {
    struct Case {
        int randomLevel;
        double tolerance;
    };
    for (const Case c : {Case{5, 0.004}, Case{30, 0.002}, Case{65, 0.001}, Case{130, 0.0008}}) {
        Harness h;
        h.random.seed(static_cast<std::uint64_t>(c.randomLevel));
        h.s.run.randomLevel = c.randomLevel;
        constexpr int kTicks = 2000;
        long lit = 0;
        for (int i = 0; i < kTicks; ++i) {
            randomTick(h.ctx);
            const CellBits grid = gridCells(h.s);
            lit += std::count(grid.begin(), grid.end(), true);
        }
        const double share = static_cast<double>(lit) / (kTicks * kCells);
        EXPECT_NEAR(share, 1.0 / c.randomLevel, c.tolerance) << "randomLevel " << c.randomLevel;
    }
}

// Level 5 lights about a fifth of the cells, so more than 20 lit bytes shows the pattern reached
// the frame while the grid stayed dark.
TEST(RandomSparkle, ABlankedGridStaysDarkWhileTheFrameHoldsThePattern) {
    Harness h;
    h.s.view.screenBlank = 1;
    h.s.run.randomLevel = 5;
    randomTick(h.ctx);
    EXPECT_TRUE(allDark(gridCells(h.s)));
    const FrameBytes stored = currentFrameBytes(h.s);
    EXPECT_GT(std::count(stored.begin(), stored.end(), 1), 20);
}

// Two sparser clicks move the level from 65 to 75. After the stop and restart, the first tick
// shows (130 - 75) / 5 = 11.
TEST(RandomSparkle, ALevelChosenEarlierHoldsForTheNextRun) {
    Harness h;
    randomStart(h.ctx);
    randomSparser(h.ctx);
    randomSparser(h.ctx);
    // Stop as the window does it: the timers go off and the buttons come back.
    h.s.run.timer(RunTimer::Sparkle).disable();
    h.s.run.animationOn = 0;
    h.s.view.counterText = "1/1";
    randomStart(h.ctx);
    EXPECT_EQ(h.s.view.counterText, "1/1");  // until the first tick
    randomTick(h.ctx);
    EXPECT_EQ(h.s.view.counterText, "11");
}

}  // namespace
}  // namespace glint::test
