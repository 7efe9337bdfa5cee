#pragma once

#include <string>

#include "core/state.h"
#include "core/timing.h"

namespace glint {

// Timing in words, for messages and dialogs.

// "frames 3-8 × 4" with its name in quotes before it when it has one: "\"chorus\" (frames 3-8 × 4)".
std::string sectionText(const Section& section);

// The frames that have a duration of their own, as runs: "2, 5-7".
std::string timedFramesText(const Timing& timing);

// The current frame's timing for the status bar: "Frame 3/12: 500 ms", "Frame 3/12: global speed
// (301 ms)", and its section when it lies in one, with the pass that plays while playing. Empty
// while a display effect runs.
std::string frameTimingText(const WindowState& s);

// What a format without timing leaves out of `timing`: "the durations of 4 frames (2, 5-7) and the
// section \"chorus\" (frames 3-8 × 4)". Empty when the timing is empty.
std::string timingLeftOut(const Timing& timing);

}  // namespace glint
