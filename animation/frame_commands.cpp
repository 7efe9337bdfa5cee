#include "animation/frame_commands.h"

#include <string>

#include "animation/steps.h"
#include "core/frames.h"

namespace glint {
namespace {

bool roomFor(Context& ctx, std::size_t more) {
    const int count = ctx.s.doc.frameCount();
    if (static_cast<std::size_t>(count) + more <= static_cast<std::size_t>(kMaxFrames)) return true;
    ctx.dialogs.message("Frames",
                        "An animation holds at most " + std::to_string(kMaxFrames) +
                            " frames; this one has " + std::to_string(count) + ".",
                        MessageIcon::Warning);
    return false;
}

// Frame `frame` becomes current, with its counter.
void showFrame(Context& ctx, int frame) {
    ctx.s.doc.setCurrentFrame(frame);
    showFrameCounter(ctx);
}

// Moves the current frame one place (-1 or +1); it stays current.
bool moveBy(Context& ctx, int by) {
    Animation& doc = ctx.s.doc;
    const int from = doc.currentFrame();
    const int to = from + by;
    if (to < 1 || to > doc.frameCount()) return false;
    doc.move(from, to);
    showFrame(ctx, to);
    return true;
}

}  // namespace

bool insertFramesAfter(Context& ctx, const std::vector<FrameBytes>& frames) {
    if (frames.empty() || !roomFor(ctx, frames.size())) return false;
    Animation& doc = ctx.s.doc;
    const int first = doc.currentFrame() + 1;
    doc.insert(first, frames);
    showFrame(ctx, first);
    return true;
}

bool insertBlankFrameAfter(Context& ctx) { return insertFramesAfter(ctx, {FrameBytes{}}); }

// The copy keeps every byte of the frame as stored, values other than 0 and 1 included, and the
// frame's own duration.
bool duplicateFrame(Context& ctx) {
    Animation& doc = ctx.s.doc;
    const int duration = doc.timing().durationOf(doc.currentFrame());
    if (!insertFramesAfter(ctx, {currentFrameBytes(ctx.s)})) return false;
    if (duration != 0) {
        Timing timing = doc.timing();
        setDurations(timing, doc.frameCount(), doc.currentFrame(), doc.currentFrame(), duration);
        doc.setTiming(std::move(timing));
    }
    return true;
}

// The next frame takes the deleted one's place; deleting the last shows the new last one.
bool deleteThisFrame(Context& ctx) {
    Animation& doc = ctx.s.doc;
    if (doc.frameCount() <= 1) return false;
    doc.erase(doc.currentFrame());
    showFrame(ctx, doc.currentFrame());
    return true;
}

bool moveFrameEarlier(Context& ctx) { return moveBy(ctx, -1); }
bool moveFrameLater(Context& ctx) { return moveBy(ctx, +1); }

}  // namespace glint
