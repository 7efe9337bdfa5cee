/*
 * Packs a FrameBytes grid into two column bytes per row: a cell whose stored byte is exactly 1
 * sets bit c of a, or bit c - 8 of b; any other value stays dark.
 */
#include "port/scanner.h"

namespace glint {

ScanFrame scanFrameOf(const FrameBytes& frame) {
    ScanFrame f;
    for (int row = 0; row < kSide; ++row) {
        for (int bit = 0; bit < 8; ++bit) {
            if (frame[static_cast<std::size_t>(cellIndex(row, bit))] == 1)
                f.a[row] = static_cast<std::uint8_t>(f.a[row] | (1u << bit));
            if (frame[static_cast<std::size_t>(cellIndex(row, bit + 8))] == 1)
                f.b[row] = static_cast<std::uint8_t>(f.b[row] | (1u << bit));
        }
    }
    return f;
}

}  // namespace glint
