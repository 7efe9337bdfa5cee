#include <algorithm>

#include "animation/animation.h"
#include "animation/steps.h"
#include "core/frames.h"

// Each command updates only the buttons its own rules name, so a button may stay visible after it
// has lost its use (Delete image at 2/3 leaves Next and Last image shown); Aknop derives all of
// them afresh when playback stops.

namespace glint {
namespace {

void showFirstPrevious(Controls& c, bool visible) {
    c.setVisible(Ctl::Command21, visible);
    c.setVisible(Ctl::Command22, visible);
}

void showNextLast(Controls& c, bool visible) {
    c.setVisible(Ctl::Command23, visible);
    c.setVisible(Ctl::Command24, visible);
}

void showFrame(Context& ctx) {
    showFrameCounter(ctx);
    chitmat(ctx.s);
}

}  // namespace

void previousImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    int current = doc.currentFrame() - 1;
    if (current <= 1) showFirstPrevious(ctx.c, false);
    if (doc.frameCount() > 1) showNextLast(ctx.c, true);
    if (current < 1) current = 1;
    doc.setCurrentFrame(current);
    showFrame(ctx);
}

void nextImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    int current = doc.currentFrame() + 1;
    if (current == doc.frameCount()) showNextLast(ctx.c, false);
    if (current > 1) showFirstPrevious(ctx.c, true);
    if (current > doc.frameCount()) current = doc.frameCount();
    doc.setCurrentFrame(current);
    showFrame(ctx);
}

void firstImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    doc.setCurrentFrame(1);
    showFirstPrevious(ctx.c, false);
    if (doc.frameCount() > 1) showNextLast(ctx.c, true);
    showFrame(ctx);
}

void lastImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    doc.setCurrentFrame(doc.frameCount());
    showNextLast(ctx.c, false);
    if (doc.currentFrame() > 1) showFirstPrevious(ctx.c, true);
    showFrame(ctx);
}

// Add grows the animation by a blank frame at its end and leaves the current frame alone.
void addImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    Controls& c = ctx.c;
    int count = doc.frameCount() + 1;
    if (count > 1) {
        c.show(Ctl::Command26);
        showNextLast(c, true);
    }
    // From 50 frames or fewer the count never passes 50; a loaded longer animation grows by one,
    // up to the most frames an animation can have.
    if (count == kMaxAddFrames + 1) count = kMaxAddFrames;
    if (count > kMaxFrames) count = kMaxFrames;
    if (count == kMaxAddFrames || count == kMaxFrames) c.hide(Ctl::Command25);
    doc.resize(count);
    showFrameCounter(ctx);
    chitmat(ctx.s);
}

// Delete takes the last frame off, whichever frame is shown.
void deleteImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    Controls& c = ctx.c;
    int count = doc.frameCount() - 1;
    if (count <= 1) {
        c.hide(Ctl::Command26);
        showNextLast(c, false);
    }
    if (count < kMaxAddFrames) c.show(Ctl::Command25);
    if (count < 1) count = 1;
    const int current = std::min(doc.currentFrame(), count);
    if (current <= 1) showFirstPrevious(c, false);
    doc.resize(count);
    doc.setCurrentFrame(current);
    showFrameCounter(ctx);
    chitmat(ctx.s);
}

}  // namespace glint
