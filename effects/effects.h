#pragma once

#include "core/context.h"

namespace glint {

// Random sparkle.
void randomStart(Context& ctx);    // Random sparkle
void randomTick(Context& ctx);     // tick of the sparkle timer
void randomDenser(Context& ctx);   // denser
void randomSparser(Context& ctx);  // sparser

// Digital clock.
void digitalStart(Context& ctx);  // Digital clock
void digitalTick(Context& ctx);   // tick of the digital clock timer

// Analog clock.
void analogStart(Context& ctx);  // Analog clock
void analogTick(Context& ctx);   // tick of the analog clock timer

}  // namespace glint
