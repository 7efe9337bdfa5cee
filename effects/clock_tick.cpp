#include "effects/clock_tick.h"

#include <algorithm>

#include "core/command_states.h"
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

void startClock(Context& ctx, Ctl timer) {
    keepFrameBeforeEffect(ctx.s);
    // The frame store is not written: the matrix shows the frame that was current until the
    // first tick.
    darkenGrid(ctx.s);
    // Ticks follow the seconds of the wall clock; the first still comes a second after Start.
    ctx.c.setInterval(timer, kFirstClockTickMs);
    enterEffect(ctx, timer);
    ctx.c.hide(Ctl::Command31);
    ctx.c.hide(Ctl::Command28);
    dknop(ctx.s, ctx.c);
}

void finishClockTick(Context& ctx, Ctl timer, const TimeOfDay& t) {
    ctx.c.setCaption(Ctl::Label2, hoursMinutesText(t));
    zapmat(ctx.s);
    if (ctx.s.view.screenBlank == 1) darkenGrid(ctx.s);
    ctx.c.setInterval(timer, msUntilNextSecond(t));
}

}  // namespace glint
