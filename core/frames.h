#pragma once

#include <string>

#include "core/state.h"

namespace glint {

// Offset in frameStore of cell 0 of the current frame.
std::size_t currentFrameOffset(const WindowState& s);

// The picture of the current frame: a cell is lit exactly when its byte is 1.
CellBits litCells(const WindowState& s);
// Zapmat: stores a picture into the current frame, 1 where a cell is lit and 0 elsewhere.
void storeCells(WindowState& s, const CellBits& cells);
// What the screen grid shows: dark while blanked ("Matrix off"), the picture of a running display
// effect, else the current frame.
CellBits gridCells(const WindowState& s);

// The current frame as kCells bytes.
FrameBytes currentFrameBytes(const WindowState& s);
void setCurrentFrameBytes(WindowState& s, const FrameBytes& bytes);

// The frame counter: currentFrame "/" frameCount, e.g. "3/12".
std::string frameCounterText(const WindowState& s);

}  // namespace glint
