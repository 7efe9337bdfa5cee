/*
 * Tests the analog clock effect only through analogStart and analogTick. Before each tick it sets
 * a fake clock, then compares the whole 16 x 16 grid and the current frame with drawn pictures.
 * Expected faces are built from the tables in analog_tables.h: kDial for the twelve marks,
 * ringCell for the second dot on the border, kMinuteHand, and kHourHand picked by the hour taken
 * modulo 12 and by hourZone of the minute. Several tests check that a face never carries anything
 * from earlier ticks by comparing it with faceAt, which draws one time on a freshly started clock.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/analog_tables.h"
#include "effects/effects.h"
#include "effects_fixture.h"

namespace glint::test {
namespace {

void tickAt(Harness& h, int hour, int minute, int second) {
    // The millisecond reading stays at 100 throughout this file.
    h.clock.set(hour, minute, second, 100);
    analogTick(h.ctx);
}

// The face of one time alone, drawn by a clock just started.
std::string faceAt(int hour, int minute, int second) {
    Harness h;
    analogStart(h.ctx);
    tickAt(h, hour, minute, second);
    return picture(gridCells(h.s));
}

// Returns the dial cells in kDial order minus those in `dark`. They are ints, so joined can append
// hand cells to the list.
std::vector<int> dialWithout(std::initializer_list<int> dark) {
    std::vector<int> cells;
    for (std::uint8_t cell : kDial)
        if (std::find(dark.begin(), dark.end(), cell) == dark.end()) cells.push_back(cell);
    return cells;
}

std::vector<int> joined(std::vector<int> a, std::initializer_list<int> b) {
    a.insert(a.end(), b);
    return a;
}

// The final face must equal the one faceAt draws for 10:08:37 alone, so the dots of seconds 35 and
// 36 must be gone. counterText carries hours and minutes only.
TEST(AnalogClock, TenPastEightAndThirtySevenSeconds) {
    Harness h;
    analogStart(h.ctx);
    tickAt(h, 10, 8, 35);
    tickAt(h, 10, 8, 36);
    tickAt(h, 10, 8, 37);
    const std::string expected = drawn(R"(
.......XX.......
...XX......XX...
.............X..
.X..........X.X.
.X.X.......X..X.
....XX....X.....
......X..X......
X......XX......X
X......XX......X
................
................
.X............X.
.X............X.
................
...XX......XX...
.X.....XX.......
)");
    EXPECT_EQ(picture(gridCells(h.s)), expected);
    EXPECT_EQ(picture(currentFrameBytes(h.s)), expected);
    EXPECT_EQ(h.s.view.counterText, "10:08");
    // Seen alone, the same second gives the same face.
    EXPECT_EQ(faceAt(10, 8, 37), expected);
}

// At second 0 the twelve o'clock pair 7, 8 is dark as a mark, but the dot at ringCell(0) = 7
// relights cell 7, so only cell 8 drops out of the dial.
TEST(AnalogClock, ThreeOClockSharp) {
    // The dot on cell 7 with cell 8 dark, the minute hand up column 7, the hour hand along row 8.
    EXPECT_EQ(faceAt(3, 0, 0),
              pictureOf(joined(dialWithout({8}), {23, 39, 55, 71, 87, 103, 137, 138, 139, 140, 141})));
}

// Minute 21 is where hourZone turns from A to B. Hour 15, drawn as 3, therefore moves from the
// zone-A hand to the zone-B hand: cells 139 to 141 go dark, 155 to 157 light, and 137 and 138
// belong to both hands.
TEST(AnalogClock, TheHourHandStepsAtTwentyOnePast) {
    Harness h;
    analogStart(h.ctx);
    tickAt(h, 15, 20, 59);
    for (int cell : {137, 138, 139, 140, 141}) EXPECT_TRUE(gridCells(h.s)[cell]) << cell;
    tickAt(h, 15, 21, 0);
    for (int cell : {139, 140, 141}) EXPECT_FALSE(gridCells(h.s)[cell]) << cell;
    for (int cell : {137, 138, 155, 156, 157}) EXPECT_TRUE(gridCells(h.s)[cell]) << cell;
    EXPECT_EQ(h.s.view.counterText, "15:21");  // 24-hour text, not 03:21
}

// Hours 12 and 0 draw the same face, as do 23 and 11. Only counterText keeps the 24-hour value.
TEST(AnalogClock, NoonShowsTheHourHandOfTwelve) {
    Harness h;
    analogStart(h.ctx);
    tickAt(h, 11, 59, 59);
    tickAt(h, 12, 0, 0);
    for (int cell : {104, 88, 72, 56, 40}) EXPECT_TRUE(gridCells(h.s)[cell]) << cell;
    EXPECT_EQ(picture(gridCells(h.s)), faceAt(0, 0, 0));
    EXPECT_EQ(h.s.view.counterText, "12:00");
    for (int second : {0, 1, 37}) EXPECT_EQ(faceAt(12, 34, second), faceAt(0, 34, second));
    EXPECT_EQ(faceAt(23, 59, 59), faceAt(11, 59, 59));
}

// Each case ticks once at `before` and once at `after` with nothing between. The face must match a
// fresh clock even when the skipped steps would have cleared a dot or hand.
TEST(AnalogClock, NothingStaleAfterAMissedSecondOrAClockChange) {
    struct Case {
        const char* name;
        int before[3];
        int after[3];
    };
    const Case cases[] = {
        {"a second no tick saw", {10, 8, 19}, {10, 8, 21}},
        {"a minute no tick saw", {10, 8, 59}, {10, 10, 1}},
        {"clock set back", {10, 8, 37}, {3, 0, 0}},
        {"clock set forward across a zone", {15, 20, 30}, {15, 45, 30}},
    };
    for (const Case& c : cases) {
        Harness h;
        analogStart(h.ctx);
        tickAt(h, c.before[0], c.before[1], c.before[2]);
        tickAt(h, c.after[0], c.after[1], c.after[2]);
        EXPECT_EQ(picture(gridCells(h.s)), faceAt(c.after[0], c.after[1], c.after[2])) << c.name;
    }
}

// At s = 15 the dot is on ringCell(15) = 127, a three o'clock mark, which is dark for 13 < s < 18.
// So 127 must be lit by the dot alone and 143 must be dark.
TEST(AnalogClock, BorderMarksMakeWayForTheDot) {
    // The hands of 10:08 stay clear of the border, so the border shows the marks and the dot alone.
    for (int s = 0; s < 60; ++s) {
        Harness h;
        analogStart(h.ctx);
        tickAt(h, 10, 8, s);
        // Each mark pair is dark for four seconds around it; the twelve o'clock pair, for example,
        // is dark at s = 59, 0, 1 and 2.
        const bool twelve = 2 < s && s < 59;
        const bool three = !(13 < s && s < 18);
        const bool six = !(28 < s && s < 33);
        const bool nine = !(43 < s && s < 48);
        const std::pair<int, bool> marks[] = {{7, twelve}, {8, twelve}, {127, three}, {143, three},
                                              {247, six},  {248, six},  {112, nine},  {128, nine}};
        for (auto [cell, lit] : marks) {
            EXPECT_EQ(gridCells(h.s)[cell], lit || ringCell(s) == cell) << "second " << s << " cell " << cell;
        }
        // This count relies on no hand cell lying on the ring. At s = 15 the twelve, six and nine
        // pairs give 6 lit cells, and the dot on 127 is not on a lit mark, so 7 ring cells must be
        // lit.
        int litOnRing = 0;
        for (int k = 0; k < 60; ++k) litOnRing += gridCells(h.s)[ringCell(k)] ? 1 : 0;
        const int marksLit = 2 * (twelve + three + six + nine);
        const bool dotOnMark = std::any_of(std::begin(marks), std::end(marks),
                                           [&](auto m) { return m.first == ringCell(s) && m.second; });
        EXPECT_EQ(litOnRing, marksLit + (dotOnMark ? 0 : 1)) << "second " << s;
    }
}

// The face as a clock that darkens the hands of the step before sees it, fed every second.
void steppedTick(std::array<bool, kCells>& grid, int hour, int m, int s) {
    const int h = hour >= 12 ? hour - 12 : hour;
    const int z = static_cast<int>(hourZone(m));
    for (std::uint8_t cell : kDial) grid[cell] = true;
    for (int cell : {7, 8}) grid[cell] = 2 < s && s < 59;
    for (int cell : {127, 143}) grid[cell] = !(13 < s && s < 18);
    for (int cell : {247, 248}) grid[cell] = !(28 < s && s < 33);
    for (int cell : {112, 128}) grid[cell] = !(43 < s && s < 48);
    // At s = 0 the dot cleared is that of second 59, and at m = 0 the minute hand cleared is that
    // of minute 59.
    grid[ringCell(s == 0 ? 59 : s - 1)] = false;
    for (std::uint8_t cell : kMinuteHand[m == 0 ? 59 : m - 1].cells()) grid[cell] = false;
    // In zone A the previous hour step is zone C of the hour before. At h = 0 that wraps to
    // kHourHand[11][2].
    const Hand& previousHour = z == 0 ? kHourHand[h == 0 ? 11 : h - 1][2] : kHourHand[h][z - 1];
    for (std::uint8_t cell : previousHour.cells()) grid[cell] = false;
    grid[ringCell(s)] = true;
    for (std::uint8_t cell : kMinuteHand[m].cells()) grid[cell] = true;
    for (std::uint8_t cell : kHourHand[h][z].cells()) grid[cell] = true;
}

// Feeds all 86400 seconds of a day to one clock and compares each face with the stepped model, so
// every minute and hour wrap is covered. It stops after five mismatches to keep the output short.
TEST(AnalogClock, SeeingEverySecondOfADayMatchesTheSteppedFace) {
    Harness h;
    analogStart(h.ctx);
    std::array<bool, kCells> stepped{};
    int mismatches = 0;
    for (int t = 0; t < 24 * 3600 && mismatches < 5; ++t) {
        const int hour = t / 3600, minute = t / 60 % 60, second = t % 60;
        tickAt(h, hour, minute, second);
        steppedTick(stepped, hour, minute, second);
        if (gridCells(h.s) != stepped) {
            ++mismatches;
            ADD_FAILURE() << hour << ":" << minute << ":" << second << "\n"
                          << picture(gridCells(h.s)) << "expected\n"
                          << picture(stepped);
        }
    }
    EXPECT_EQ(h.clock.reads, 24 * 3600);  // one reading per tick
}

// With screenBlank set, the grid stays dark while the current frame still receives the face.
TEST(AnalogClock, ABlankedGridStaysDarkWhileTheFrameHoldsTheFace) {
    Harness h;
    analogStart(h.ctx);
    h.s.view.screenBlank = 1;
    tickAt(h, 10, 8, 36);
    tickAt(h, 10, 8, 37);
    EXPECT_TRUE(allDark(gridCells(h.s)));
    EXPECT_EQ(picture(currentFrameBytes(h.s)), faceAt(10, 8, 37));
}

// Second 60 must draw exactly the face of second 59.
TEST(AnalogClock, ALeapSecondShowsAsTheLastSecond) {
    Harness h;
    analogStart(h.ctx);
    tickAt(h, 23, 59, 60);
    EXPECT_EQ(picture(gridCells(h.s)), faceAt(23, 59, 59));
}

}  // namespace
}  // namespace glint::test
