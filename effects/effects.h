#pragma once

#include "core/context.h"

namespace glint {

// Random sparkle.
void randomStart(Context& ctx);    // Command31
void randomTick(Context& ctx);     // Timer3
void randomDenser(Context& ctx);   // Command32 "RND+"
void randomSparser(Context& ctx);  // Command34 "RND-"

// Digital clock.
void digitalStart(Context& ctx);  // Command29
void digitalTick(Context& ctx);   // Timer4

// Analog clock.
void analogStart(Context& ctx);  // Command30
void analogTick(Context& ctx);   // Timer5

}  // namespace glint
