#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace glint {

// The cells (cellIndex values) of one clock hand.
struct Hand {
    std::uint8_t size = 0;
    std::array<std::uint8_t, 6> cell{};

    [[nodiscard]] constexpr std::span<const std::uint8_t> cells() const { return {cell.data(), size}; }
};

// The hour hand moves in three steps an hour.
enum class HourZone { A, B, C };  // minutes 0-20, 21-40, 41-59

// The fixed dial: twelve two-cell hour marks and the 2 x 2 centre.
extern const std::array<std::uint8_t, 28> kDial;

// A mark on the border that the seconds dot passes over. It is dark while the dot is on it or
// beside it: when firstDark <= s <= lastDark, counted round the minute (59 ... 2 for 12 o'clock).
struct BorderMark {
    std::array<std::uint8_t, 2> cells;
    int firstDark;
    int lastDark;
};
extern const std::array<BorderMark, 4> kBorderMarks;

// The k-th of the 60 border cells, walked clockwise from row 0, column 7: where the seconds dot
// stands at second k.
int ringCell(int k);

// The minute hand of each minute 0 ... 59.
extern const std::array<Hand, 60> kMinuteHand;
// The hour hand of each hour value 0 ... 11 (0 stands for 12 o'clock) and zone.
extern const std::array<std::array<Hand, 3>, 12> kHourHand;

HourZone hourZone(int minute);

}  // namespace glint
