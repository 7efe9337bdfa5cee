#pragma once

#include <vector>

#include "core/state.h"

namespace glint {

// The whole-image transforms of the "Image" buttons as pure functions of one frame, for the
// commands that make new frames from the current one. A byte of the result is 1 where the source
// cell is lit (byte 1) and 0 elsewhere, as when the grid is stored.
enum class Transform {
    Invert,
    VerticalFlip,    // each row reversed
    HorizontalFlip,  // row order reversed
    Up,
    Down,
    Left,
    Right,
    RotateLeft,   // quarter turn counter-clockwise
    RotateRight,  // quarter turn clockwise
};

FrameBytes transformed(const FrameBytes& frame, Transform transform);

// `count` frames after `start`: each one is the one before it with the transform applied once
// more. Shifting left 16 times ends where it began.
std::vector<FrameBytes> repeatedTransform(const FrameBytes& start, Transform transform, int count);

}  // namespace glint
