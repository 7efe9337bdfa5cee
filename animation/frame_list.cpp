/*
 * Moves the current frame of ctx.s.doc within 1 to frameCount, clamping at either end, and redraws
 * the counter each time.
 */
#include "animation/animation.h"
#include "animation/steps.h"

namespace glint {
namespace {

// Showing a frame here only redraws its counter.
void showFrame(Context& ctx) { showFrameCounter(ctx); }

}  // namespace

void previousImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    int current = doc.currentFrame() - 1;
    // At frame 1 Previous stays on 1.
    if (current < 1) current = 1;
    doc.setCurrentFrame(current);
    showFrame(ctx);
}

void nextImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    int current = doc.currentFrame() + 1;
    // At the last frame Next stays on it.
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

}  // namespace glint
