#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/timing.h"

namespace glint {

// The most frames an exported GIF is given once its loop sections are played out.
inline constexpr std::size_t kMaxPlayedFrames = 100000;

// An animation as it plays once through: its loop sections repeated, each frame with how long it
// is shown (its own duration, else `globalMs`).
struct PlayedFrames {
    std::vector<FrameBytes> frames;
    std::vector<int> delaysMs;
    std::string problem;  // in words that complete "... was not written: "; empty on success
};
PlayedFrames playedFrames(const std::vector<std::uint8_t>& store, const Timing& timing, int globalMs,
                          std::size_t maxFrames = kMaxPlayedFrames);

// What a GIF makes of delays under its shortest one (kMinGifDelayMs), in a sentence; empty when
// there are none.
std::string gifDelayNote(const std::vector<int>& delaysMs);

// The note for frames that a GIF gave such delays, raised when they were read.
std::string raisedDelayNote(int frames);

}  // namespace glint
