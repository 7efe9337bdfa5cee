#pragma once

#include <ctime>
#include <functional>
#include <vector>

#include "player/show.h"

namespace glint {

inline constexpr int kDaySeconds = 24 * 60 * 60;
inline constexpr unsigned kEveryDay = 0x7F;

// One slot of the schedule: on its days, from `from` to `to` (seconds since local midnight), it
// shows `show`. A slot whose `to` is not after its `from` runs past midnight into the next day;
// its days are the days it starts on.
struct Slot {
    unsigned days = kEveryDay;  // bit 0 Monday ... bit 6 Sunday
    int from = 0;
    int to = kDaySeconds;
    Show show;
    int line = 0;  // where the slot begins in its file
};

// What plays when: where slots overlap, the one later in the file wins, so a plan is written as
// the rule first and its exceptions after. Outside every slot the default plays (dark unless the
// file names one).
struct Schedule {
    std::vector<Slot> slots;
    Show fallback;
};

// A moment of the local week as the schedule counts it.
struct LocalMoment {
    int weekday = 0;  // 0 Monday ... 6 Sunday
    int second = 0;   // since local midnight
};

// The slot that plays at `at`, or -1 for the default.
int activeSlot(const Schedule& schedule, LocalMoment at);
const Show& showAt(const Schedule& schedule, LocalMoment at);

// The offset of local time from UTC at an instant, in seconds (the local time zone's rules).
using UtcOffset = std::function<long(std::time_t)>;
long localUtcOffset(std::time_t t);

// The local moment of an instant. The schedule follows the wall clock, with one rule for the
// changes of daylight-saving time:
// - clocks go forward: the skipped wall-clock times never come; a slot that starts in the gap
//   starts when the clock jumps past its start, one that ends in it ends then;
// - clocks go back: the repeated hour is not played twice; what plays at the end of its first
//   pass stays on until the wall clock has passed that time again.
LocalMoment scheduleMoment(std::time_t t, const UtcOffset& offset = localUtcOffset);

}  // namespace glint
