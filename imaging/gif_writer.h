#pragma once

#include <QIODevice>
#include <string>
#include <vector>

#include "core/state.h"
#include "imaging/render.h"

namespace glint {

// The shortest delay a GIF is given: GIF players show shorter ones (0 or 10 ms) at 100 ms.
inline constexpr int kMinGifDelayMs = 20;

// A delay as a GIF holds it: hundredths of a second, rounded, at least kMinGifDelayMs.
int gifDelayHundredths(int ms);

// Writes the frames as an animated GIF that loops for ever, frame i shown for delaysMs[i] (one
// delay per frame, as gifDelayHundredths keeps it). After the first frame only the rectangle that
// changed is stored. Returns the problem or an empty text.
std::string writeGif(QIODevice& out, const std::vector<FrameBytes>& frames, const LedStyle& style,
                     const std::vector<int>& delaysMs);
// Every frame shown for intervalMs.
std::string writeGif(QIODevice& out, const std::vector<FrameBytes>& frames, const LedStyle& style,
                     int intervalMs);

}  // namespace glint
