#pragma once

#include "core/state.h"

namespace glint {

// While "Matrix off" blanks the grid, the grid no longer shows the current frame. The image
// commands then leave everything alone: acting on the dark grid would store it over the picture
// that the user cannot see.
inline bool gridBlanked(const WindowState& s) { return s.view.screenBlank != 0; }

}  // namespace glint
