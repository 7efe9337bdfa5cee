#include <algorithm>

#include "animation/animation.h"
#include "animation/steps.h"
#include "core/frames.h"

namespace glint {
namespace {

void showFrame(Context& ctx) { showFrameCounter(ctx); }

}  // namespace

void previousImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    int current = doc.currentFrame() - 1;
    if (current < 1) current = 1;
    doc.setCurrentFrame(current);
    showFrame(ctx);
}

void nextImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    int current = doc.currentFrame() + 1;
    if (current > doc.frameCount()) current = doc.frameCount();
    doc.setCurrentFrame(current);
    showFrame(ctx);
}

void firstImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    doc.setCurrentFrame(1);
    showFrame(ctx);
}

void lastImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    doc.setCurrentFrame(doc.frameCount());
    showFrame(ctx);
}

// Add grows the animation by a blank frame at its end and leaves the current frame alone.
void addImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    int count = doc.frameCount() + 1;
    // From 50 frames or fewer the count never passes 50; a loaded longer animation grows by one,
    // up to the most frames an animation can have.
    if (count == kMaxAddFrames + 1) count = kMaxAddFrames;
    if (count > kMaxFrames) count = kMaxFrames;
    doc.resize(count);
    showFrameCounter(ctx);
}

// Delete takes the last frame off, whichever frame is shown.
void deleteImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    int count = doc.frameCount() - 1;
    if (count < 1) count = 1;
    const int current = std::min(doc.currentFrame(), count);
    doc.resize(count);
    doc.setCurrentFrame(current);
    showFrameCounter(ctx);
}

}  // namespace glint
