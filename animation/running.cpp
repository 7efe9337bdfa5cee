#include "animation/steps.h"
#include "core/command_states.h"
#include "core/frames.h"

namespace glint {

void installAnimation(Context& ctx, std::vector<std::uint8_t> cells, int frameCount) {
    ctx.s.frameStore = std::move(cells);
    ctx.s.frameCount = frameCount;
    ctx.s.currentFrame = 1;
    showFrameCounter(ctx);
}

void showFrameCounter(Context& ctx) { ctx.c.setCaption("Label2", frameCounterText(ctx.s)); }

void stopRunning(Context& ctx) {
    WindowState& s = ctx.s;
    Controls& c = ctx.c;
    s.animationOn = 0;
    c.setPicture("Command33", c["Image6"].picture);
    for (const char* timer : {"Timer2", "Timer3", "Timer4", "Timer5"}) c.disableTimerIfPresent(timer);
    // The random sparkle may have used Label2 for its level; the animation-only edition has no
    // sparkle and leaves the counter as the last tick wrote it.
    if (s.edition == Edition::Full) showFrameCounter(ctx);
    aknop(s, c);
    s.screenBlank = 0;
    c.setPicture("Command27", c["Image10"].picture);
    c.setToolTip("Command27", "Matrix off");
    c.setToolTip("Command33", "Start");
    if (s.frameBeforeEffect) {
        setCurrentFrameBytes(s, *s.frameBeforeEffect);
        s.frameBeforeEffect.reset();
    }
    chitmat(s);
    c.show("Command28");
    c.showIfPresent("Command31");
}

void enterPlaying(Context& ctx) {
    Controls& c = ctx.c;
    c.setPicture("Command33", c["Image7"].picture);
    c.setToolTip("Command33", "Stop");
    ctx.s.animationOn = 1;
    c.enableTimer("Timer2");
}

}  // namespace glint
