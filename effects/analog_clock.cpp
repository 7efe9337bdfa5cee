#include "effects/analog_tables.h"
#include "effects/clock_tick.h"
#include "effects/effect_start.h"
#include "effects/effects.h"

namespace glint {
namespace {

void light(CellBits& canvas, const Hand& hand) {
    for (std::uint8_t cell : hand.cells()) canvas[cell] = true;
}

bool markDark(const BorderMark& mark, int second) {
    if (mark.firstDark <= mark.lastDark) return second >= mark.firstDark && second <= mark.lastDark;
    return second >= mark.firstDark || second <= mark.lastDark;  // round the full minute
}

// The whole face for time t, every other cell dark: nothing of an earlier tick survives, so a
// second no tick saw or a change of the system clock leaves no stale dot or hand behind.
void drawFace(CellBits& canvas, const TimeOfDay& t) {
    const int h = t.hour % 12;  // 0 stands for 12 o'clock, at noon as at midnight
    canvas.fill(false);
    for (std::uint8_t cell : kDial) canvas[cell] = true;
    for (const BorderMark& mark : kBorderMarks) {
        for (std::uint8_t cell : mark.cells) canvas[cell] = !markDark(mark, t.second);
    }
    canvas[ringCell(t.second)] = true;
    light(canvas, kMinuteHand[t.minute]);
    light(canvas, kHourHand[h][static_cast<int>(hourZone(t.minute))]);
}

}  // namespace

void analogStart(Context& ctx) { startClock(ctx, RunTimer::AnalogClock); }

void analogTick(Context& ctx) {
    const TimeOfDay t = readTime(ctx);
    drawFace(effectCanvas(ctx.s), t);
    finishClockTick(ctx, RunTimer::AnalogClock, t);
}

}  // namespace glint
