#pragma once

#include <array>
#include <cstdint>

#include "core/state.h"

namespace glint {

// A software model of the matrix board, fed with the register writes in the order they reach
// the port, with the time of each write. It tells which LEDs are lit and for how long.
//
// The board sees the four strobe lines of the control register as pins, with bits 0, 1 and 3
// inverted at the connector: pins = (value ^ 0x0B) & 0x0F. In register terms:
//  - column register A latches the data register when bit 0 goes 0 -> 1 (2 then 3);
//  - column register B latches it when bit 1 goes 0 -> 1 (1 then 3);
//  - the row counter advances (mod 16) when bit 3 goes 0 -> 1 (251);
//  - the row counter is reset to 0 when bit 2 goes 0 -> 1 (247).
// Counter value c lights grid row 15 - c, with A on columns 0-7 (bit b -> column b) and B on
// columns 8-15. After the start-up pulse train the counter stands at 15, so the first row step of
// a pass lights the bottom row.
class BoardModel {
public:
    explicit BoardModel(std::int64_t startNs = 0);

    void write(std::uint16_t port, std::uint8_t value, std::int64_t nowNs);
    // Counts the lit time up to `nowNs` without a write.
    void advanceTo(std::int64_t nowNs);

    static constexpr std::uint8_t pinsOf(std::uint8_t control) {
        return static_cast<std::uint8_t>((control ^ 0x0B) & 0x0F);
    }

    [[nodiscard]] int counter() const { return counter_; }
    [[nodiscard]] int litRow() const { return kSide - 1 - counter_; }
    // Bit c is column c of the lit row.
    [[nodiscard]] std::uint16_t litColumns() const { return static_cast<std::uint16_t>(a_ | (b_ << 8)); }
    [[nodiscard]] bool lit(int cell) const;

    // What happened since the previous account (or since the start).
    struct Account {
        std::int64_t fromNs = 0;
        std::int64_t toNs = 0;
        std::array<std::int64_t, kCells> litNs{};  // by cellIndex
        int passes = 0;                            // row steps onto the bottom row
        std::int64_t firstPassNs = 0;              // times of the first and last of them
        std::int64_t lastPassNs = 0;
    };
    Account takeAccount(std::int64_t nowNs);

private:
    std::uint8_t data_ = 0;
    std::uint8_t pins_;
    std::uint8_t a_ = 0;
    std::uint8_t b_ = 0;
    int counter_ = 0;
    std::int64_t lastNs_;
    Account account_;
};

}  // namespace glint
