#include "animation/animation.h"
#include "animation/steps.h"
#include "core/frames.h"

// Each command updates only the buttons its own rules name, so a button may stay visible after it
// has lost its use (Delete image at 2/3 leaves Next and Last image shown); Aknop derives all of
// them afresh when playback stops.

namespace glint {
namespace {

void showFirstPrevious(Controls& c, bool visible) {
    c.setVisible("Command21", visible);
    c.setVisible("Command22", visible);
}

void showNextLast(Controls& c, bool visible) {
    c.setVisible("Command23", visible);
    c.setVisible("Command24", visible);
}

void showFrame(Context& ctx) {
    showFrameCounter(ctx);
    chitmat(ctx.s);
}

}  // namespace

void previousImage(Context& ctx) {
    WindowState& s = ctx.s;
    --s.currentFrame;
    if (s.currentFrame <= 1) showFirstPrevious(ctx.c, false);
    if (s.frameCount > 1) showNextLast(ctx.c, true);
    if (s.currentFrame < 1) s.currentFrame = 1;
    showFrame(ctx);
}

void nextImage(Context& ctx) {
    WindowState& s = ctx.s;
    ++s.currentFrame;
    if (s.currentFrame == s.frameCount) showNextLast(ctx.c, false);
    if (s.currentFrame > 1) showFirstPrevious(ctx.c, true);
    if (s.currentFrame > s.frameCount) s.currentFrame = s.frameCount;
    showFrame(ctx);
}

void firstImage(Context& ctx) {
    WindowState& s = ctx.s;
    s.currentFrame = 1;
    showFirstPrevious(ctx.c, false);
    if (s.frameCount > 1) showNextLast(ctx.c, true);
    showFrame(ctx);
}

void lastImage(Context& ctx) {
    WindowState& s = ctx.s;
    s.currentFrame = s.frameCount;
    showNextLast(ctx.c, false);
    if (s.currentFrame > 1) showFirstPrevious(ctx.c, true);
    showFrame(ctx);
}

void addImage(Context& ctx) {
    WindowState& s = ctx.s;
    Controls& c = ctx.c;
    ++s.frameCount;
    if (s.frameCount > 1) {
        c.show("Command26");
        showNextLast(c, true);
    }
    // From 50 frames or fewer the count never passes 50; a loaded longer animation grows by one,
    // up to the most frames an animation can have.
    if (s.frameCount == kMaxAddFrames + 1) s.frameCount = kMaxAddFrames;
    if (s.frameCount > kMaxFrames) s.frameCount = kMaxFrames;
    if (s.frameCount == kMaxAddFrames || s.frameCount == kMaxFrames) c.hide("Command25");
    showFrameCounter(ctx);
    s.frameStore.resize(static_cast<std::size_t>(s.frameCount) * kCells, 0);
    chitmat(s);
}

void deleteImage(Context& ctx) {
    WindowState& s = ctx.s;
    Controls& c = ctx.c;
    --s.frameCount;
    if (s.frameCount <= 1) {
        c.hide("Command26");
        showNextLast(c, false);
    }
    if (s.frameCount < kMaxAddFrames) c.show("Command25");
    if (s.frameCount < 1) s.frameCount = 1;
    if (s.currentFrame > s.frameCount) s.currentFrame = s.frameCount;
    if (s.currentFrame <= 1) showFirstPrevious(c, false);
    showFrameCounter(ctx);
    s.frameStore.resize(static_cast<std::size_t>(s.frameCount) * kCells);
    chitmat(s);
}

}  // namespace glint
