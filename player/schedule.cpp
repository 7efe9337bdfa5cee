#include "player/schedule.h"

namespace glint {
namespace {

bool onDay(unsigned days, int weekday) { return (days >> weekday & 1U) != 0; }

bool covers(const Slot& slot, LocalMoment at) {
    if (slot.from < slot.to)
        return onDay(slot.days, at.weekday) && at.second >= slot.from && at.second < slot.to;
    // Past midnight: the evening of a day it starts on, or the morning after one.
    const int dayBefore = (at.weekday + 6) % 7;
    return (onDay(slot.days, at.weekday) && at.second >= slot.from) ||
           (onDay(slot.days, dayBefore) && at.second < slot.to);
}

// Local seconds counted from the epoch's local midnight, to a weekday and a time of day. The
// epoch, 1 January 1970, was a Thursday.
LocalMoment momentOf(long long localSeconds) {
    long long days = localSeconds / kDaySeconds;
    long long second = localSeconds % kDaySeconds;
    if (second < 0) {
        second += kDaySeconds;
        --days;
    }
    const long long weekday = ((days + 3) % 7 + 7) % 7;
    return {static_cast<int>(weekday), static_cast<int>(second)};
}

// The longest stretch in which a change of the clocks is looked for.
constexpr std::time_t kLookBack = std::time_t{3} * 60 * 60;

}  // namespace

int activeSlot(const Schedule& schedule, LocalMoment at) {
    for (std::size_t i = schedule.slots.size(); i-- > 0;)
        if (covers(schedule.slots[i], at)) return static_cast<int>(i);
    return -1;
}

const Show& showAt(const Schedule& schedule, LocalMoment at) {
    const int slot = activeSlot(schedule, at);
    return slot < 0 ? schedule.fallback : schedule.slots[static_cast<std::size_t>(slot)].show;
}

long localUtcOffset(std::time_t t) {
    std::tm local{};
    ::localtime_r(&t, &local);
    return local.tm_gmtoff;
}

LocalMoment scheduleMoment(std::time_t t, const UtcOffset& offset) {
    const long now = offset(t);
    const long long wall = static_cast<long long>(t) + now;
    const std::time_t earlier = t - kLookBack;
    const long before = offset(earlier);
    if (before <= now) return momentOf(wall);
    // The clocks went back since `earlier`: find the first instant of the new offset.
    std::time_t lo = earlier;  // still the old offset
    std::time_t hi = t;        // already the new one
    while (hi - lo > 1) {
        const std::time_t mid = lo + (hi - lo) / 2;
        (offset(mid) == before ? lo : hi) = mid;
    }
    // The last wall-clock second of the first pass; until the clock reaches it again, it holds.
    const long long lastOfFirstPass = static_cast<long long>(lo) + before;
    return momentOf(wall < lastOfFirstPass ? lastOfFirstPass : wall);
}

}  // namespace glint
