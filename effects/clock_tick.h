#pragma once

#include <string>
#include <string_view>

#include "core/context.h"

namespace glint {

// A clock tick comes this long after the change of second it shows, so that it never reads the
// second before the change (timers may fire a little early or late).
inline constexpr int kTickAfterSecondMs = 5;
// The first tick after a clock starts.
inline constexpr int kFirstClockTickMs = 1000;

// The time of day, read once per tick, every field brought into its range.
TimeOfDay readTime(Context& ctx);

// The milliseconds from the reading `t` to just after the next change of second.
int msUntilNextSecond(const TimeOfDay& t);

// "HH:MM" in 24-hour form with leading zeros, e.g. "09:05".
std::string hoursMinutesText(const TimeOfDay& t);

// The start shared by both clocks: keep the user's frame, a dark picture on the grid, and the
// effect entered with `timer`'s first tick a second away.
void startClock(Context& ctx, RunTimer timer);

// The end of every clock tick, once the effect's picture shows time `t`: the counter shows the
// time, the picture is stored into the current frame (Zapmat), and the next tick is scheduled.
void finishClockTick(Context& ctx, RunTimer timer, const TimeOfDay& t);

}  // namespace glint
