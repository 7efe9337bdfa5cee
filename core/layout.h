#pragma once

#include <vector>

#include "core/controls.h"
#include "core/edition.h"

namespace glint {

inline constexpr int kClientWidth = 565;
inline constexpr int kClientHeight = 326;

// The grid of the classic face: an LED is kLedPixels pixels square, and the pointer's position is
// given in layout units, kUnitsPerPixel to a pixel.
inline constexpr int kLedPixels = 16;
inline constexpr int kUnitsPerPixel = 15;
inline constexpr int kCellUnits = kLedPixels * kUnitsPerPixel;

// The control table of the window as it stands before the start-up sequence runs: the layout
// of every control in layout units, its tool tip or caption, picture and visibility.
std::vector<Control> controlTable(Edition edition);

}  // namespace glint
