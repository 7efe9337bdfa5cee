#include "effects/analog_tables.h"
#include "effects/clock_tick.h"
#include "effects/effects.h"

namespace glint {
namespace {

void light(WindowState& s, const Hand& hand) {
    for (std::uint8_t cell : hand.cells()) s.view.grid[cell] = true;
}

bool markDark(const BorderMark& mark, int second) {
    if (mark.firstDark <= mark.lastDark) return second >= mark.firstDark && second <= mark.lastDark;
    return second >= mark.firstDark || second <= mark.lastDark;  // round the full minute
}

// The whole face for time t, every other cell dark: nothing of an earlier tick survives, so a
// second no tick saw or a change of the system clock leaves no stale dot or hand behind.
void drawFace(WindowState& s, const TimeOfDay& t) {
    const int h = t.hour % 12;  // 0 stands for 12 o'clock, at noon as at midnight
    s.view.grid.fill(false);
    for (std::uint8_t cell : kDial) s.view.grid[cell] = true;
    for (const BorderMark& mark : kBorderMarks) {
        for (std::uint8_t cell : mark.cells) s.view.grid[cell] = !markDark(mark, t.second);
    }
    s.view.grid[ringCell(t.second)] = true;
    light(s, kMinuteHand[t.minute]);
    light(s, kHourHand[h][static_cast<int>(hourZone(t.minute))]);
}

}  // namespace

void analogStart(Context& ctx) { startClock(ctx, Ctl::Timer5); }

void analogTick(Context& ctx) {
    const TimeOfDay t = readTime(ctx);
    drawFace(ctx.s, t);
    finishClockTick(ctx, Ctl::Timer5, t);
}

}  // namespace glint
