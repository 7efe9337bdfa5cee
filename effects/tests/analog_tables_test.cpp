/*
 * Checks the static geometry tables of the analog clock on the 16 x 16 grid, where cell = row *
 * kSide + column. It covers the dial pattern, the 60-step border ring, the hand tables and
 * hourZone. The geometric checks measure each hand cell's direction from the face centre at (7.5,
 * 7.5), and each hand must be one connected piece that starts beside the 2 x 2 centre.
 */
#include "effects/analog_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "effects_fixture.h"

namespace glint::test {
namespace {

std::set<int> ringCells() {
    std::set<int> ring;
    for (int k = 0; k < 60; ++k) ring.insert(ringCell(k));
    return ring;
}

// Collects the 60 minute hands followed by the 12 x 3 hour hands, 96 pointers in all.
std::vector<const Hand*> allHands() {
    std::vector<const Hand*> hands;
    for (const Hand& hand : kMinuteHand) hands.push_back(&hand);
    for (const auto& zones : kHourHand)
        for (const Hand& hand : zones) hands.push_back(&hand);
    return hands;
}

TEST(AnalogTables, TheDialIsTwelveMarksAroundTheCentre) {
    EXPECT_EQ(pictureOf(std::vector<int>(kDial.begin(), kDial.end())), drawn(R"(
.......XX.......
...XX......XX...
................
.X............X.
.X............X.
................
................
X......XX......X
X......XX......X
................
................
.X............X.
.X............X.
................
...XX......XX...
.......XX.......
)"));
}

TEST(AnalogTables, TheRingWalksTheBorderClockwiseFromTheTop) {
    EXPECT_EQ(ringCell(0), 7);
    EXPECT_EQ(ringCell(15), 127);
    EXPECT_EQ(ringCell(30), 248);
    EXPECT_EQ(ringCell(45), 128);
    EXPECT_EQ(ringCell(59), 6);
    const std::set<int> ring = ringCells();
    EXPECT_EQ(ring.size(), 60u);
    // Each step k to k + 1, including 59 back to 0, must stay on the border and move by a
    // Manhattan distance of exactly 1, so the ring is one closed walk with no gaps.
    for (int k = 0; k < 60; ++k) {
        const int a = ringCell(k), b = ringCell((k + 1) % 60);
        const int row = a / kSide, column = a % kSide;
        EXPECT_TRUE(row == 0 || row == 15 || column == 0 || column == 15) << k;
        EXPECT_EQ(std::abs(row - b / kSide) + std::abs(column - b % kSide), 1) << "steps from " << k;
    }
    // The ring meets the dial at the four border marks only.
    std::vector<int> shared;
    for (std::uint8_t cell : kDial)
        if (ring.count(cell)) shared.push_back(cell);
    std::sort(shared.begin(), shared.end());
    EXPECT_EQ(shared, (std::vector<int>{7, 8, 112, 127, 128, 143, 247, 248}));
    for (const BorderMark& mark : kBorderMarks) {
        for (std::uint8_t cell : mark.cells) EXPECT_TRUE(ring.count(cell)) << int(cell);
    }
}

// Keeping hands off the dial and the ring is what lets the clock test count ring cells as marks
// plus the dot.
TEST(AnalogTables, NoHandCellIsADialOrRingCell) {
    const std::set<int> ring = ringCells();
    for (const Hand* hand : allHands()) {
        for (std::uint8_t cell : hand->cells()) {
            EXPECT_EQ(std::count(kDial.begin(), kDial.end(), cell), 0) << int(cell);
            EXPECT_EQ(ring.count(cell), 0u) << int(cell);
        }
    }
}

TEST(AnalogTables, HandsHaveTheirLengths) {
    for (int m = 0; m < 60; ++m) {
        EXPECT_GE(kMinuteHand[m].size, 5) << "minute " << m;
        EXPECT_LE(kMinuteHand[m].size, 6) << "minute " << m;
    }
    for (int h = 0; h < 12; ++h) {
        for (int z = 0; z < 3; ++z) {
            EXPECT_GE(kHourHand[h][z].size, 4) << "hour " << h << " zone " << z;
            EXPECT_LE(kHourHand[h][z].size, 5) << "hour " << h << " zone " << z;
        }
    }
}

// A hand is one piece that starts beside the centre: its cells are distinct, each touches
// another (sides or corners), and one of them touches the 2 x 2 centre.
bool isOnePieceFromTheCentre(const Hand& hand) {
    const auto cells = hand.cells();
    std::set<int> set(cells.begin(), cells.end());
    // Duplicate cells make a hand fail outright.
    if (set.size() != cells.size()) return false;
    auto touches = [](int a, int b) {
        return std::abs(a / kSide - b / kSide) <= 1 && std::abs(a % kSide - b % kSide) <= 1;
    };
    // Flood fill. It seeds with the cells that touch one of the centre cells 119, 120, 135 and 136
    // (rows and columns 7 to 8), then grows by side or corner contact until a pass adds nothing.
    // The hand passes only if every cell was reached.
    std::set<int> reached;
    for (int cell : set) {
        for (int centre : {119, 120, 135, 136})
            if (touches(cell, centre)) reached.insert(cell);
    }
    if (reached.empty()) return false;
    for (bool grew = true; grew;) {
        grew = false;
        for (int cell : set) {
            if (reached.count(cell)) continue;
            for (int r : reached) {
                if (touches(cell, r)) {
                    reached.insert(cell);
                    grew = true;
                    break;
                }
            }
        }
    }
    return reached.size() == set.size();
}

// How far, in degrees, the direction from the centre of the face to `cell` is from `degrees`
// (clockwise from 12 o'clock).
double offDirection(int cell, double degrees) {
    // Offsetting by 7.5 puts the face centre between the four middle cells, and dy is flipped so
    // that up is positive. atan2(dx, dy) then gives degrees clockwise from 12. For cell 7 (row 0,
    // column 7), dx = -0.5 and dy = 7.5, about -3.8 degrees.
    const double dx = cell % kSide - 7.5, dy = 7.5 - cell / kSide;
    const double angle = std::atan2(dx, dy) * 180.0 / std::numbers::pi;
    // Taking the smaller of d and 360 - d gives the shortest gap: 350 against 10 yields 20.
    const double d = std::fmod(std::abs(angle - degrees), 360.0);
    return std::min(d, 360.0 - d);
}

TEST(AnalogTables, EveryHandPointsWhereItsTimeSays) {
    constexpr double kSlack = 25.0;  // the grid is coarse: a hand bends by up to about 20 degrees
    for (int m = 0; m < 60; ++m) {
        EXPECT_TRUE(isOnePieceFromTheCentre(kMinuteHand[m])) << "minute " << m;
        for (std::uint8_t cell : kMinuteHand[m].cells()) EXPECT_LE(offDirection(cell, m * 6.0), kSlack) << m;
    }
    for (int h = 0; h < 12; ++h) {
        for (int z = 0; z < 3; ++z) {
            const Hand& hand = kHourHand[h][z];
            EXPECT_TRUE(isOnePieceFromTheCentre(hand)) << "hour " << h << " zone " << z;
            for (std::uint8_t cell : hand.cells()) {
                // Each hour zone aims at the middle of its 10-degree third. Hour 3, zone B (z =
                // 1), aims at 3 * 30 + 10 + 5 = 105 degrees.
                EXPECT_LE(offDirection(cell, h * 30.0 + z * 10.0 + 5.0), kSlack) << h << " zone " << z;
            }
        }
    }
}

// hourZone splits the hour at minutes 21 and 41: A covers 0 to 20, B 21 to 40, C 41 to 59.
TEST(AnalogTables, TheHourHandMovesTwiceAfterTheFullHour) {
    EXPECT_EQ(hourZone(0), HourZone::A);
    EXPECT_EQ(hourZone(20), HourZone::A);
    EXPECT_EQ(hourZone(21), HourZone::B);
    EXPECT_EQ(hourZone(40), HourZone::B);
    EXPECT_EQ(hourZone(41), HourZone::C);
    EXPECT_EQ(hourZone(59), HourZone::C);
}

}  // namespace
}  // namespace glint::test
