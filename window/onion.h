#pragma once

#include <array>

#include "core/state.h"

namespace glint {

// Onion skin: the frames before the current one, shown faintly on the screen grid while the user
// draws. It is a way of looking only: neither the store nor the matrix ever sees it.
inline constexpr int kMaxOnionFrames = 3;

// For each cell that the grid shows unlit: how many frames back (1 ... `frames`, at most
// kMaxOnionFrames) the nearest earlier frame lights it, or 0 when none of them does. All 0 while
// something runs or the grid is blanked, and on the first frame.
std::array<int, kCells> onionDepths(const WindowState& s, int frames);

}  // namespace glint
