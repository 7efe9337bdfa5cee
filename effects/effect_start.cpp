#include "effects/effect_start.h"

#include "core/frames.h"

namespace glint {

void keepFrameBeforeEffect(WindowState& s) {
    if (!s.frameBeforeEffect) s.frameBeforeEffect = currentFrameBytes(s);
}

void enterEffect(Context& ctx, std::string_view timer) {
    ctx.s.animationOn = 1;
    for (const char* other : {"Timer2", "Timer3", "Timer4", "Timer5"}) {
        if (timer != other) ctx.c.disableTimer(other);
    }
    ctx.port.nulreg();
    ctx.c.enableTimer(timer);
    ctx.c.setPicture("Command33", ctx.c["Image7"].picture);
    ctx.c.setToolTip("Command33", "Stop");
}

}  // namespace glint
