#pragma once

namespace glint {

// The speed ladder: the tick interval of playback and the sparkle, from the slowest to the
// fastest step, each step 1.2 times the next.
inline constexpr int kSlowestMs = 2672;
inline constexpr int kFastestMs = 40;

// The interval one step slower or faster than `intervalMs`, before it is held within the ladder.
int slowerInterval(int intervalMs);
int fasterInterval(int intervalMs);

}  // namespace glint
