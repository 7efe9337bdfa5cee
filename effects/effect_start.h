#pragma once

#include <string_view>

#include "core/context.h"

namespace glint {

// Keeps the user's picture of the current frame while an effect draws over it, so that Stop can
// put it back. A frame that is already kept (an effect started from another effect's run) stays.
void keepFrameBeforeEffect(WindowState& s);

// What starting any effect does to the running state: animationOn, only `timer` of the playback
// and effect timers left enabled, the registers cleared (Start/Stop then offers "Stop").
void enterEffect(Context& ctx, RunTimer timer);

// The picture the running effect draws on; it starts as the current frame's picture.
CellBits& effectCanvas(WindowState& s);

}  // namespace glint
