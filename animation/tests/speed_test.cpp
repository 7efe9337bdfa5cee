/*
 * Tests the speed buttons. reduceSpeed and enlargeSpeed move the tick interval along two ladders
 * of milliseconds, and minSpeed and maxSpeed jump to the ends at 3333 and 40 ms. speedText shows
 * the rate in Hz. The fixture sets a German locale so that computed rates show a decimal comma,
 * and TearDown restores the C locale so later tests are not affected.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <string>

#include "animation/animation.h"
#include "animation/tests/harness.h"

namespace glint {
namespace {

using test::Harness;

class Speed : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Harness h;
    std::string label1() const { return h.s.run.speedText; }
};

struct Rung {
    int ms;
    const char* rate;
};

TEST_F(Speed, ReduceSpeedClimbsTheFirstLadderFromFortyMs) {
    // The expected texts are 1000 / ms cut to one decimal, e.g. 1000 / 145 = 6.89 gives "6,8". The
    // last step jumps from 2238 to 3333.
    const Rung ladder[] = {{48, "20,8"},  {58, "17,2"},  {70, "14,2"},  {84, "11,9"},  {101, "9,9"},
                           {121, "8,2"},  {145, "6,8"},  {174, "5,7"},  {209, "4,7"},  {251, "3,9"},
                           {301, "3,3"},  {361, "2,7"},  {433, "2,3"},  {520, "1,9"},  {624, "1,6"},
                           {749, "1,3"},  {899, "1,1"},  {1079, "0,9"}, {1295, "0,7"}, {1554, "0,6"},
                           {1865, "0,5"}, {2238, "0,4"}, {3333, "0,3"}};
    maxSpeed(h.ctx);
    for (const Rung& r : ladder) {
        reduceSpeed(h.ctx);
        EXPECT_EQ(h.s.run.tickIntervalMs, r.ms);
        EXPECT_EQ(label1(), std::string(r.rate) + " Hz") << r.ms;
    }
}

TEST_F(Speed, EnlargeSpeedDescendsTheSecondLadderFromTheSlowest) {
    // This ladder's values differ from the first's (e.g. 2227 against 2238). A zero decimal is
    // dropped: 250 ms gives "4", and 83 ms (12.04) gives "12".
    const Rung ladder[] = {{2227, "0,4"}, {1856, "0,5"}, {1547, "0,6"}, {1289, "0,7"}, {1074, "0,9"},
                           {895, "1,1"},  {746, "1,3"},  {622, "1,6"},  {518, "1,9"},  {432, "2,3"},
                           {360, "2,7"},  {300, "3,3"},  {250, "4"},    {208, "4,8"},  {173, "5,7"},
                           {144, "6,9"},  {120, "8,3"},  {100, "10"},   {83, "12"},    {69, "14,4"},
                           {58, "17,2"},  {48, "20,8"},  {40, "25"}};
    minSpeed(h.ctx);
    EXPECT_EQ(label1(), "0,3 Hz");
    for (const Rung& r : ladder) {
        enlargeSpeed(h.ctx);
        EXPECT_EQ(h.s.run.tickIntervalMs, r.ms);
        EXPECT_EQ(label1(), std::string(r.rate) + " Hz") << r.ms;
    }
}

TEST_F(Speed, ReverseStepsAndTheSharedRungs) {
    struct Case {
        int from;
        void (*step)(Context&);
        int to;
    } const cases[] = {{301, enlargeSpeed, 251},   {300, reduceSpeed, 360}, {58, reduceSpeed, 70},
                       {3333, enlargeSpeed, 2227}, {40, enlargeSpeed, 40},  {3333, reduceSpeed, 3333}};
    for (const Case& c : cases) {
        // The interval is held as a 16-bit value, hence the cast.
        h.s.run.tickIntervalMs = static_cast<std::int16_t>(c.from);
        c.step(h.ctx);
        EXPECT_EQ(h.s.run.tickIntervalMs, c.to) << c.from;
    }
}

TEST_F(Speed, FixedTexts) {
    maxSpeed(h.ctx);
    EXPECT_EQ(label1(), "25 Hz");
    reduceSpeed(h.ctx);
    EXPECT_EQ(h.s.run.tickIntervalMs, 48);
    EXPECT_EQ(label1(), "20,8 Hz");

    // From the start value, twelve steps down reach the slowest.
    Harness fresh;
    // The start value is 301 ms, and the first ladder holds twelve rungs from 361 to 3333.
    for (int i = 0; i < 12; ++i) reduceSpeed(fresh.ctx);
    EXPECT_EQ(fresh.s.run.tickIntervalMs, 3333);
    EXPECT_EQ(fresh.s.run.speedText, "0,3 Hz");
}

// Each end of the ladder, however it is reached, plays the rate that its caption shows.
TEST_F(Speed, TheEndsOfTheLadderPlayTheRateTheirCaptionsShow) {
    const struct {
        const char* name;
        void (*step)(Context&);
        int times;
    } ends[] = {{"Min speed", minSpeed, 1},
                {"Max speed", maxSpeed, 1},
                {"Reduce speed to the end", reduceSpeed, 30},
                {"Enlarge speed to the end", enlargeSpeed, 30}};
    for (const auto& end : ends) {
        Harness fresh;
        // Thirty steps are more than either ladder's 23 rungs, so every case ends at 40 or 3333
        // ms.
        for (int i = 0; i < end.times; ++i) end.step(fresh.ctx);
        std::string shown = fresh.s.run.speedText;
        shown = shown.substr(0, shown.find(' '));
        std::replace(shown.begin(), shown.end(), ',', '.');
        const double played = 1000.0 / fresh.s.run.tickIntervalMs;
        // The caption's number, with its comma turned into a point, must match 1000 / ms within a
        // thousandth of itself, e.g. 0.3 against 1000 / 3333 = 0.30003.
        EXPECT_NEAR(played, std::stod(shown), std::stod(shown) / 1000) << end.name;
    }
}

TEST_F(Speed, ComputedRatesUseTheUsersDecimalSeparatorFixedOnesAComma) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // From 301 ms one reduce gives 361 ms, which is 2.77 cut to "2.7" with the English point. The
    // minimum's fixed "0,3" keeps its comma, while the 2227 ms rung reached after it is computed.
    reduceSpeed(h.ctx);
    EXPECT_EQ(label1(), "2.7 Hz");
    minSpeed(h.ctx);
    EXPECT_EQ(label1(), "0,3 Hz");
    enlargeSpeed(h.ctx);
    EXPECT_EQ(label1(), "0.4 Hz");
}

}  // namespace
}  // namespace glint
