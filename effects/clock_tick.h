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

// The start shared by both clocks: keep the user's frame, hide all cells, enter the effect with
// `timer`'s first tick a second away, and hide the buttons that do not belong to a running clock.
void startClock(Context& ctx, Ctl timer);

// The end of every clock tick, once the grid shows time `t`: Label2, Zapmat, the blanked grid
// and the schedule of the next tick.
void finishClockTick(Context& ctx, Ctl timer, const TimeOfDay& t);

}  // namespace glint
