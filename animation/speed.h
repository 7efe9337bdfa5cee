#pragma once

namespace glint {

// The speed ladder: the tick interval of playback and the sparkle, from the slowest to the
// fastest step, each step 1.2 times the next.
//
// The slowest speed plays what its caption says, 0,3 frames per second. The steps between are
// reckoned from 2672 ms, where the ladders of Faster and Slower meet at the slow end; a step of
// Slower that reaches it lands on the slowest speed, and Faster from the slowest speed takes the
// step it would take from there.
inline constexpr int kSlowestMs = 3333;
inline constexpr int kLadderTopMs = 2672;
inline constexpr int kFastestMs = 40;

// The interval one step slower or faster than `intervalMs`, before it is held within the ladder.
int slowerInterval(int intervalMs);
int fasterInterval(int intervalMs);

}  // namespace glint
