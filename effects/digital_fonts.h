#pragma once

#include <array>
#include <string_view>

namespace glint {

// A digit glyph, three columns wide, written row by row from the top, rows separated by one blank:
// X for a lit cell, . for a dark one.
struct Glyph {
    std::string_view rows;
    int height;

    [[nodiscard]] constexpr bool lit(int row, int column) const { return rows[row * 4 + column] == 'X'; }
};

inline constexpr int kGlyphWidth = 3;

// Large digits, 3 x 7, for the hours and minutes.
extern const std::array<Glyph, 10> kLargeDigits;
// Small digits, 3 x 5, for the seconds.
extern const std::array<Glyph, 10> kSmallDigits;

}  // namespace glint
