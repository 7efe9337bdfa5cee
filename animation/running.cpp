#include <stdexcept>

#include "animation/steps.h"
#include "core/frames.h"

namespace glint {

void installAnimation(Context& ctx, std::vector<std::uint8_t> cells, int frameCount, Timing timing) {
    if (cells.size() != static_cast<std::size_t>(frameCount) * kCells)
        throw std::logic_error("an animation of " + std::to_string(frameCount) + " frames with " +
                               std::to_string(cells.size()) + " cells");
    ctx.s.doc.assign(std::move(cells), std::move(timing));
    ctx.s.run.sectionPass = 1;
    showFrameCounter(ctx);
}

void showFrameCounter(Context& ctx) { ctx.s.view.counterText = frameCounterText(ctx.s); }

void stopRunning(Context& ctx) {
    WindowState& s = ctx.s;
    s.run.animationOn = 0;
    for (TimerState& timer : s.run.timers) timer.disable();
    // The random sparkle may have used the counter for its level; the animation-only edition has
    // no sparkle and leaves the counter as the last tick wrote it.
    if (s.edition == Edition::Full) showFrameCounter(ctx);
    s.view.screenBlank = 0;
    if (s.run.frameBeforeEffect) {
        setCurrentFrameBytes(s, *s.run.frameBeforeEffect);
        s.run.frameBeforeEffect.reset();
    }
    s.run.effectPicture.reset();
}

void enterPlaying(Context& ctx) {
    ctx.s.run.animationOn = 1;
    ctx.s.run.timer(RunTimer::Playback).enable();
}

}  // namespace glint
