#include "effects/effect_start.h"

#include "core/frames.h"

namespace glint {

void keepFrameBeforeEffect(WindowState& s) {
    if (!s.run.frameBeforeEffect) s.run.frameBeforeEffect = currentFrameBytes(s);
}

void enterEffect(Context& ctx, Ctl timer) {
    ctx.s.run.animationOn = 1;
    for (Ctl other : {Ctl::Timer2, Ctl::Timer3, Ctl::Timer4, Ctl::Timer5}) {
        if (timer != other) ctx.c.disableTimer(other);
    }
    ctx.port.nulreg();
    ctx.c.enableTimer(timer);
    ctx.c.setPicture(Ctl::Command33, ctx.c[Ctl::Image7].picture);
    ctx.c.setToolTip(Ctl::Command33, "Stop");
}

}  // namespace glint
