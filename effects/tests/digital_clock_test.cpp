/*
 * Tests the digital clock effect. After a tick at a set time, the grid and the current frame must
 * show hours and minutes in large 3 x 7 digits on rows 1 to 7 and seconds in small 3 x 5 digits on
 * rows 10 to 14, and counterText must read HH:MM. The large digits sit at columns 0, 4, 9 and 13,
 * the small ones at columns 4 and 9, which is where the boxPicture checks look.
 */
#include <gtest/gtest.h>

#include "effects/effect_start.h"
#include "effects/effects.h"
#include "effects_fixture.h"

namespace glint::test {
namespace {

// Start the clock and let one tick show `hour:minute:second`.
void tickAt(Harness& h, int hour, int minute, int second) {
    // The millisecond reading stays at 250 throughout this file.
    h.clock.set(hour, minute, second, 250);
    digitalTick(h.ctx);
}

TEST(DigitalClock, ShowsTheTimeInLargeAndSmallDigits) {
    struct Case {
        int hour, minute, second;
        const char* label;
        const char* grid;
    };
    // The first case checks every digit position with distinct digits. The second checks that
    // leading zeros are drawn in the hours, the minutes and the seconds.
    const Case cases[] = {
        {20, 48, 37, "20:48", R"(
................
XXX.XXX..X.X.XXX
..X.X.X..X.X.X.X
..X.X.X..X.X.X.X
XXX.X.X..XXX.XXX
X...X.X....X.X.X
X...X.X....X.X.X
XXX.XXX....X.XXX
................
................
....XXX..XXX....
......X....X....
....XXX...X.....
......X..X......
....XXX..X......
................
)"},
        {9, 5, 3, "09:05", R"(
................
XXX.XXX..XXX.XXX
X.X.X.X..X.X.X..
X.X.X.X..X.X.X..
X.X.XXX..X.X.XXX
X.X...X..X.X...X
X.X...X..X.X...X
XXX.XXX..XXX.XXX
................
................
....XXX..XXX....
....X.X....X....
....X.X..XXX....
....X.X....X....
....XXX..XXX....
................
)"},
    };
    for (const Case& c : cases) {
        Harness h;
        digitalStart(h.ctx);
        tickAt(h, c.hour, c.minute, c.second);
        EXPECT_EQ(picture(gridCells(h.s)), drawn(c.grid)) << c.label;
        EXPECT_EQ(picture(currentFrameBytes(h.s)), drawn(c.grid)) << c.label;
        EXPECT_EQ(h.s.view.counterText, c.label);
    }
}

TEST(DigitalClock, HoursStayInTwentyFourHourForm) {
    Harness h;
    digitalStart(h.ctx);
    tickAt(h, 13, 7, 0);
    EXPECT_EQ(boxPicture(gridCells(h.s), 1, 0, 7), ".X. .X. XX. .X. .X. .X. XXX");  // large 1, flag on row 3
    EXPECT_EQ(boxPicture(gridCells(h.s), 1, 4, 7), "XXX ..X ..X XXX ..X ..X XXX");
    EXPECT_EQ(boxPicture(gridCells(h.s), 1, 9, 7), "XXX X.X X.X X.X X.X X.X XXX");
    EXPECT_EQ(boxPicture(gridCells(h.s), 1, 13, 7), "XXX ..X ..X .X. X.. X.. X..");
    EXPECT_EQ(boxPicture(gridCells(h.s), 10, 4, 5), "XXX X.X X.X X.X XXX");
    EXPECT_EQ(h.s.view.counterText, "13:07");
}

TEST(DigitalClock, SmallOneHasItsFlagOnTheSecondRow) {
    Harness h;
    digitalStart(h.ctx);
    tickAt(h, 0, 0, 11);
    EXPECT_EQ(boxPicture(gridCells(h.s), 10, 4, 5), ".X. XX. .X. .X. XXX");
    EXPECT_EQ(boxPicture(gridCells(h.s), 10, 9, 5), ".X. XX. .X. .X. XXX");
    // Seconds of 11 leave counterText at 00:00, since it shows hours and minutes only.
    EXPECT_EQ(h.s.view.counterText, "00:00");
}

// A grid that holds a picture when the tick comes (the user's, put back by "Matrix on" before
// the first tick): only the clock is left, dark outside the digit boxes.
TEST(DigitalClock, EveryTickDrawsTheWholeFace) {
    Harness h;
    digitalStart(h.ctx);
    // Every canvas cell starts lit, so any cell the tick leaves lit outside the digit boxes would
    // show in the expected rows.
    effectCanvas(h.s).fill(true);
    tickAt(h, 8, 8, 8);
    const char* rows[] = {
        "................", "XXX.XXX..XXX.XXX", "X.X.X.X..X.X.X.X", "X.X.X.X..X.X.X.X",
        "X.X.XXX..X.X.XXX", "X.X.X.X..X.X.X.X", "X.X.X.X..X.X.X.X", "XXX.XXX..XXX.XXX",
        "................", "................", "....XXX..XXX....", "....X.X..X.X....",
        "....X.X..XXX....", "....X.X..X.X....", "....XXX..XXX....", "................",
    };
    std::string expected;
    for (const char* row : rows) expected += std::string(row) + "\n";
    EXPECT_EQ(picture(gridCells(h.s)), expected);
    EXPECT_EQ(picture(currentFrameBytes(h.s)), expected);
}

TEST(DigitalClock, ABlankedGridStaysDarkWhileTheFrameHoldsTheClock) {
    Harness h;
    digitalStart(h.ctx);
    h.s.view.screenBlank = 1;
    tickAt(h, 20, 48, 37);
    EXPECT_TRUE(allDark(gridCells(h.s)));
    // substr(17, 16) is row 1 of the picture, because each row is 16 characters plus a line break.
    EXPECT_EQ(picture(currentFrameBytes(h.s)).substr(17, 16), "XXX.XXX..X.X.XXX");
    // The next tick draws the whole clock again on the dark grid.
    tickAt(h, 20, 48, 38);
    EXPECT_TRUE(allDark(gridCells(h.s)));
    // gridOf turns the frame back into a grid so that the seconds box can be read. At second 38,
    // the small 8 sits at column 9.
    EXPECT_EQ(boxPicture(gridOf(currentFrameBytes(h.s)), 10, 9, 5), "XXX X.X XXX X.X XXX");
}

// A tick must take exactly one clock reading and leave the register-clear count where Start left
// it.
TEST(DigitalClock, ATickReadsTheClockOnceAndNeverClearsTheRegisters) {
    Harness h;
    digitalStart(h.ctx);
    const int nulregs = h.port.nulregs;
    tickAt(h, 23, 59, 59);
    EXPECT_EQ(h.clock.reads, 1);
    EXPECT_EQ(h.port.nulregs, nulregs);
}

}  // namespace
}  // namespace glint::test
