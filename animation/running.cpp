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

void showFrameCounter(Context& ctx) { ctx.c.setCaption(Ctl::Label2, frameCounterText(ctx.s)); }

void stopRunning(Context& ctx) {
    WindowState& s = ctx.s;
    Controls& c = ctx.c;
    s.animationOn = 0;
    c.setPicture(Ctl::Command33, c[Ctl::Image6].picture);
    for (Ctl timer : {Ctl::Timer2, Ctl::Timer3, Ctl::Timer4, Ctl::Timer5}) c.disableTimerIfPresent(timer);
    // The random sparkle may have used Label2 for its level; the animation-only edition has no
    // sparkle and leaves the counter as the last tick wrote it.
    if (s.edition == Edition::Full) showFrameCounter(ctx);
    aknop(s, c);
    s.screenBlank = 0;
    c.setPicture(Ctl::Command27, c[Ctl::Image10].picture);
    c.setToolTip(Ctl::Command27, "Matrix off");
    c.setToolTip(Ctl::Command33, "Start");
    if (s.frameBeforeEffect) {
        setCurrentFrameBytes(s, *s.frameBeforeEffect);
        s.frameBeforeEffect.reset();
    }
    chitmat(s);
    c.show(Ctl::Command28);
    c.showIfPresent(Ctl::Command31);
}

void enterPlaying(Context& ctx) {
    Controls& c = ctx.c;
    c.setPicture(Ctl::Command33, c[Ctl::Image7].picture);
    c.setToolTip(Ctl::Command33, "Stop");
    ctx.s.animationOn = 1;
    c.enableTimer(Ctl::Timer2);
}

}  // namespace glint
