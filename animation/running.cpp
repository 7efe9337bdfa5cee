#include <stdexcept>

#include "animation/steps.h"
#include "core/command_states.h"
#include "core/frames.h"

namespace glint {

void installAnimation(Context& ctx, std::vector<std::uint8_t> cells, int frameCount) {
    if (cells.size() != static_cast<std::size_t>(frameCount) * kCells)
        throw std::logic_error("an animation of " + std::to_string(frameCount) + " frames with " +
                               std::to_string(cells.size()) + " cells");
    ctx.s.doc.assign(std::move(cells));
    showFrameCounter(ctx);
}

void showFrameCounter(Context& ctx) { ctx.c.setCaption(Ctl::Label2, frameCounterText(ctx.s)); }

void stopRunning(Context& ctx) {
    WindowState& s = ctx.s;
    Controls& c = ctx.c;
    s.run.animationOn = 0;
    c.setPicture(Ctl::Command33, c[Ctl::Image6].picture);
    for (Ctl timer : {Ctl::Timer2, Ctl::Timer3, Ctl::Timer4, Ctl::Timer5}) c.disableTimerIfPresent(timer);
    // The random sparkle may have used Label2 for its level; the animation-only edition has no
    // sparkle and leaves the counter as the last tick wrote it.
    if (s.edition == Edition::Full) showFrameCounter(ctx);
    aknop(s, c);
    s.view.screenBlank = 0;
    c.setPicture(Ctl::Command27, c[Ctl::Image10].picture);
    c.setToolTip(Ctl::Command27, "Matrix off");
    c.setToolTip(Ctl::Command33, "Start");
    if (s.run.frameBeforeEffect) {
        setCurrentFrameBytes(s, *s.run.frameBeforeEffect);
        s.run.frameBeforeEffect.reset();
    }
    chitmat(s);
    c.show(Ctl::Command28);
    c.showIfPresent(Ctl::Command31);
}

void enterPlaying(Context& ctx) {
    Controls& c = ctx.c;
    c.setPicture(Ctl::Command33, c[Ctl::Image7].picture);
    c.setToolTip(Ctl::Command33, "Stop");
    ctx.s.run.animationOn = 1;
    c.enableTimer(Ctl::Timer2);
}

}  // namespace glint
