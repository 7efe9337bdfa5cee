#pragma once

#include <vector>

#include "core/controls.h"
#include "core/edition.h"

namespace glint {

inline constexpr int kClientWidth = 565;
inline constexpr int kClientHeight = 326;

// The control table of the window as it stands before the start-up sequence runs: the layout
// of every control in layout units, its tool tip or caption, picture and visibility.
std::vector<Control> controlTable(Edition edition);

}  // namespace glint
