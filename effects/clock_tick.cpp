#include "effects/clock_tick.h"

#include <algorithm>

#include "core/frames.h"
#include "effects/effect_start.h"

namespace glint {

TimeOfDay readTime(Context& ctx) {
    TimeOfDay t = ctx.clock.now();
    t.hour = std::clamp(t.hour, 0, 23);
    t.minute = std::clamp(t.minute, 0, 59);
    t.second = std::clamp(t.second, 0, 59);  // a leap second shows as :59
    t.millisecond = std::clamp(t.millisecond, 0, 999);
    return t;
}

int msUntilNextSecond(const TimeOfDay& t) { return 1000 - t.millisecond + kTickAfterSecondMs; }

std::string hoursMinutesText(const TimeOfDay& t) {
    auto digit = [](int d) { return static_cast<char>('0' + d); };
    return {digit(t.hour / 10), digit(t.hour % 10), ':', digit(t.minute / 10), digit(t.minute % 10)};
}

void startClock(Context& ctx, RunTimer timer) {
    keepFrameBeforeEffect(ctx.s);
    // The frame store is not written: the matrix shows the frame that was current until the
    // first tick, while the grid is dark.
    ctx.s.run.effectPicture = CellBits{};
    // Ticks follow the seconds of the wall clock; the first still comes a second after Start.
    ctx.s.run.timer(timer).setInterval(kFirstClockTickMs);
    enterEffect(ctx, timer);
}

void finishClockTick(Context& ctx, RunTimer timer, const TimeOfDay& t) {
    ctx.s.view.counterText = hoursMinutesText(t);
    storeCells(ctx.s, effectCanvas(ctx.s));
    ctx.s.run.timer(timer).setInterval(msUntilNextSecond(t));
}

}  // namespace glint
