#pragma once

#include <string>

#include "core/state.h"

namespace glint {

// Offset in frameStore of cell 0 of the current frame.
std::size_t currentFrameOffset(const WindowState& s);

// Zapmat: store the grid into the current frame (1 where a cell is shown, else 0).
void zapmat(WindowState& s);
// Chitmat: show the current frame on the grid (a cell is shown exactly when its byte is 1).
void chitmat(WindowState& s);
// Hide all 256 cells of the grid.
void darkenGrid(WindowState& s);

// The current frame as 256 bytes.
FrameBytes currentFrameBytes(const WindowState& s);
void setCurrentFrameBytes(WindowState& s, const FrameBytes& bytes);

// The frame counter of Label2: currentFrame "/" frameCount, e.g. "3/12".
std::string frameCounterText(const WindowState& s);

}  // namespace glint
