#pragma once

#include <QIODevice>
#include <string>
#include <vector>

#include "core/state.h"
#include "imaging/render.h"

namespace glint {

// Writes the frames as an animated GIF that loops for ever, each frame shown for intervalMs
// (GIF counts in hundredths of a second: the interval is rounded to them, at least one). After
// the first frame only the rectangle that changed is stored. Returns the problem or an empty text.
std::string writeGif(QIODevice& out, const std::vector<FrameBytes>& frames, const LedStyle& style,
                     int intervalMs);

}  // namespace glint
