#pragma once

#include <string>

#include "core/timing.h"

namespace glint {

// Timing in words, for messages and dialogs.

// "frames 3-8 × 4" with its name in quotes before it when it has one: "\"chorus\" (frames 3-8 × 4)".
std::string sectionText(const Section& section);

// What a format without timing leaves out of `timing`: "the durations of 4 frames (2, 5-7) and the
// section \"chorus\" (frames 3-8 × 4)". Empty when the timing is empty.
std::string timingLeftOut(const Timing& timing);

}  // namespace glint
