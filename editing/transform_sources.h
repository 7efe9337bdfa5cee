#pragma once

#include "core/state.h"
#include "editing/frame_image.h"

namespace glint {

// The cellIndex of the old image that new cell (row, column) takes.
using SourceOf = int (*)(int row, int column);

// The source mapping of a geometric transform (every one but Invert).
SourceOf sourceOf(Transform transform);

}  // namespace glint
