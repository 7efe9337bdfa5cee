/*
 * Gives every effect entry point an empty body, so calling any of them leaves the context
 * untouched.
 */
#include "effects/effects.h"

namespace glint {

void randomStart(Context&) {}
void randomTick(Context&) {}
void randomDenser(Context&) {}
void randomSparser(Context&) {}
void digitalStart(Context&) {}
void digitalTick(Context&) {}
void analogStart(Context&) {}
void analogTick(Context&) {}

}  // namespace glint
