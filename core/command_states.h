#pragma once

#include "core/controls.h"
#include "core/state.h"

namespace glint {

// Dknop: enter the running state (playback, slideshow or an effect) by hiding the editing, file,
// frame-list and effect buttons.
void dknop(const WindowState& s, Controls& c);

// Aknop: back to the editing state; the frame-list buttons follow currentFrame and frameCount.
void aknop(const WindowState& s, Controls& c);

// The frame-list buttons as the place of the current frame calls for: First and Previous image
// past frame 1, Next and Last image before the last frame, Add image below 50 frames, Delete
// image with more than one frame.
void showFrameListButtons(const WindowState& s, Controls& c);

}  // namespace glint
