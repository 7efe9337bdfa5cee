#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/context.h"

namespace glint {

// Steps that several commands of the animation folder share.

// The animation replaced by `cells` (kCells * frameCount) with its timing: frame 1 becomes current
// and the counter shows "1/" and the count.
void installAnimation(Context& ctx, std::vector<std::uint8_t> cells, int frameCount, Timing timing = {});

// The counter shows the current frame and the frame count.
void showFrameCounter(Context& ctx);

// Back to editing from playback, a slideshow or an effect: timers off, buttons back, the grid on,
// and the frame at which it stopped shown (an effect's frame is given back the user's picture).
void stopRunning(Context& ctx);

// Playing: animationOn 1 and the playback timer running.
void enterPlaying(Context& ctx);

// A slideshow none of whose entries loads any more: back to editing, with a message.
void endSlideshow(Context& ctx);

// The rate text of Label1 for an interval: 1000 / interval cut to one decimal, the user's decimal
// separator, " Hz".
std::string rateText(int intervalMs);

// Paths as the dialogs return them (UTF-8).
inline QString qpath(const std::string& path) { return QString::fromStdString(path); }

}  // namespace glint
