#pragma once

#include <cstdint>
#include <limits>

namespace glint {

// The matrix: kSide rows of kSide LEDs. Whatever depends on its size reads it from here; only the
// classic face's layout, the 16 x 16 file formats (.led, C headers) and the board's scan through
// two 8-bit column registers are made for this one size.
inline constexpr int kSide = 16;
inline constexpr int kCells = kSide * kSide;  // cells of one frame, one byte each in the store

// A cell's place within its frame, wide enough for matrices far larger than this one.
using CellIndex = std::uint16_t;
static_assert(kCells - 1 <= std::numeric_limits<CellIndex>::max());

// Row 0 at the top, column 0 at the left.
constexpr int cellIndex(int row, int column) { return row * kSide + column; }
constexpr int rowOf(int cell) { return cell / kSide; }
constexpr int columnOf(int cell) { return cell % kSide; }

}  // namespace glint
