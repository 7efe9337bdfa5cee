#include "animation/animation.h"
#include "animation/steps.h"
#include "core/frames.h"
#include "core/timing.h"

namespace glint {
namespace {

// How long frame n stays: its own duration, else the global speed's interval.
int intervalFor(const WindowState& s, int n) {
    const int own = s.doc.timing().durationOf(n);
    return own != 0 ? own : s.run.tickIntervalMs;
}

// Playback goes on from the frame that is shown, on the first pass of its section; the first tick
// shows the frame after it, after the interval the timer already has (1000 ms before any tick has
// set it), or the shown frame's own duration when it has one.
void start(Context& ctx) {
    WindowState& s = ctx.s;
    s.run.sectionPass = 1;
    if (const int own = s.doc.timing().durationOf(s.doc.currentFrame()); own != 0)
        s.run.timer(RunTimer::Playback).setInterval(own);
    enterPlaying(ctx);
}

}  // namespace

void startStop(Context& ctx) {
    ctx.s.run.animationOn = ctx.s.run.animationOn == 0 ? 1 : 0;
    if (ctx.s.run.animationOn == 1)
        start(ctx);
    else
        stopRunning(ctx);
}

// A tick shows the next frame in playing order (loop sections repeated) and sets the timer to how
// long that frame stays. Frames without a duration of their own keep the classic rhythm: every
// tick sets the global interval.
void playbackTick(Context& ctx) {
    WindowState& s = ctx.s;
    ctx.port.nulreg();
    const PlayStep step =
        nextPlayPosition(s.doc.timing(), s.doc.frameCount(), {s.doc.currentFrame(), s.run.sectionPass});
    s.doc.setCurrentFrame(step.at.frame);
    s.run.sectionPass = step.at.pass;
    if (step.wrapped && s.run.slideshowOn == 1) {
        ++s.run.playlistIndex;
        if (!pattern(ctx)) endSlideshow(ctx);
    }
    s.run.timer(RunTimer::Playback).setInterval(intervalFor(s, s.doc.currentFrame()));
    showFrameCounter(ctx);
}

}  // namespace glint
