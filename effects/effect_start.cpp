/*
 * Shared steps for starting an effect. The kept frame and the effect canvas are each created only
 * when absent, and enterEffect leaves just one timer running.
 */
#include "effects/effect_start.h"

#include "core/frames.h"

namespace glint {

void keepFrameBeforeEffect(WindowState& s) {
    if (!s.run.frameBeforeEffect) s.run.frameBeforeEffect = currentFrameBytes(s);
}

void enterEffect(Context& ctx, RunTimer timer) {
    RunState& run = ctx.s.run;
    run.animationOn = 1;
    for (TimerState& other : run.timers)
        if (&other != &run.timer(timer)) other.disable();
    ctx.port.nulreg();
    run.timer(timer).enable();
}

CellBits& effectCanvas(WindowState& s) {
    // Later ticks reuse this same picture until the optional is reset.
    if (!s.run.effectPicture) s.run.effectPicture = litCells(s);
    return *s.run.effectPicture;
}

}  // namespace glint
