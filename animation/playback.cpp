#include "animation/animation.h"
#include "animation/steps.h"
#include "core/frames.h"

namespace glint {
namespace {

// Playback goes on from the frame that is shown; the first tick shows the frame after it, after
// the interval the timer already has (1000 ms before any tick has set it).
void start(Context& ctx) { enterPlaying(ctx); }

}  // namespace

void startStop(Context& ctx) {
    ctx.s.run.animationOn = ctx.s.run.animationOn == 0 ? 1 : 0;
    if (ctx.s.run.animationOn == 1)
        start(ctx);
    else
        stopRunning(ctx);
}

void playbackTick(Context& ctx) {
    WindowState& s = ctx.s;
    s.run.timer(RunTimer::Playback).setInterval(s.run.tickIntervalMs);
    ctx.port.nulreg();
    const int next = s.doc.currentFrame() + 1;
    if (next > s.doc.frameCount()) {
        s.doc.setCurrentFrame(1);
        if (s.run.slideshowOn == 1) {
            ++s.run.playlistIndex;
            if (!pattern(ctx)) endSlideshow(ctx);
        }
    } else {
        s.doc.setCurrentFrame(next);
    }
    showFrameCounter(ctx);
}

}  // namespace glint
