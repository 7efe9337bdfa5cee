/*
 * Edits the frame list of ctx.s.doc at the current frame or at the end, and frame durations and
 * loop sections. Frames are numbered from 1. insertFramesAfter is the shared path for blank and
 * duplicated frames: roomFor checks the limit, then the frames are inserted and optional durations
 * applied. Timing is changed on a copy, then handed back with setTiming only when it differs, so
 * false means nothing changed. Each frame edit ends with showFrameCounter.
 */
#include "animation/frame_commands.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "animation/steps.h"
#include "core/frames.h"

namespace glint {
namespace {

// The sum is taken in size_t so a huge `more` cannot overflow an int. Example: with count at
// kMaxFrames - 1 and more = 2, the frames are refused and the message names the current count.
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
    // Example: the current frame 1 moved by -1 gives 0, which is refused; the last frame moved by
    // +1 is refused the same way.
    const int to = from + by;
    if (to < 1 || to > doc.frameCount()) return false;
    doc.move(from, to);
    showFrame(ctx, to);
    return true;
}

}  // namespace

bool insertFramesAfter(Context& ctx, const std::vector<FrameBytes>& frames,
                       const std::vector<int>& durationsMs) {
    if (frames.empty() || !roomFor(ctx, frames.size())) return false;
    Animation& doc = ctx.s.doc;
    // Example: with frame 3 current, the new frames start at 4, and frame 4 becomes current.
    const int first = doc.currentFrame() + 1;
    doc.insert(first, frames);
    // Durations apply only when there is exactly one per frame; two frames with one duration are
    // inserted without durations and without a message.
    if (durationsMs.size() == frames.size()) {
        Timing timing = doc.timing();
        setDurations(timing, doc.frameCount(), first, durationsMs);
        doc.setTiming(std::move(timing));
    }
    showFrame(ctx, first);
    return true;
}

bool setFrameDurations(Context& ctx, int first, int last, int ms) {
    Animation& doc = ctx.s.doc;
    std::string problem;
    // Example: first 3 and last 2 are refused, as is last beyond frameCount. ms 0 passes, since it
    // clears the duration.
    if (first < 1 || last < first || last > doc.frameCount())
        problem = "Frames " + std::to_string(first) + "-" + std::to_string(last) +
                  " are not frames of this " + "animation, which has frames 1-" +
                  std::to_string(doc.frameCount()) + ".";
    else if (ms != 0 && (ms < kMinDurationMs || ms > kMaxDurationMs))
        problem = "A frame is shown for " + std::to_string(kMinDurationMs) + " to " +
                  std::to_string(kMaxDurationMs) + " ms.";
    if (!problem.empty()) {
        ctx.dialogs.message("Frame duration", problem, MessageIcon::Warning);
        return false;
    }
    Timing timing = doc.timing();
    setDurations(timing, doc.frameCount(), first, last, ms);
    // Durations equal to those already set return false without touching the document.
    if (timing == doc.timing()) return false;
    doc.setTiming(std::move(timing));
    return true;
}

bool setLoopSections(Context& ctx, std::vector<Section> sections) {
    Animation& doc = ctx.s.doc;
    Timing timing = doc.timing();
    // Stable, so sections with the same first frame keep the caller's order while timingProblem
    // checks them.
    std::stable_sort(sections.begin(), sections.end(),
                     [](const Section& a, const Section& b) { return a.first < b.first; });
    timing.sections = std::move(sections);
    if (std::string problem = timingProblem(timing, doc.frameCount()); !problem.empty()) {
        // The first letter is raised to a capital so the text opens the message sentence; a period
        // is added after it.
        problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
        ctx.dialogs.message("Loop sections", problem + ".", MessageIcon::Warning);
        return false;
    }
    if (timing == doc.timing()) return false;
    doc.setTiming(std::move(timing));
    return true;
}

bool insertBlankFrameAfter(Context& ctx) { return insertFramesAfter(ctx, {FrameBytes{}}); }

// The copy keeps every byte of the frame as stored, values other than 0 and 1 included, and the
// frame's own duration.
bool duplicateFrame(Context& ctx) {
    Animation& doc = ctx.s.doc;
    // Read before the insert, because the insert makes the copy current.
    const int duration = doc.timing().durationOf(doc.currentFrame());
    if (!insertFramesAfter(ctx, {currentFrameBytes(ctx.s)})) return false;
    // A frame without its own duration reads 0 here, and the copy is left without one too.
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
    // The only frame is never deleted.
    if (doc.frameCount() <= 1) return false;
    doc.erase(doc.currentFrame());
    // showFrame reads currentFrame as erase leaves it.
    showFrame(ctx, doc.currentFrame());
    return true;
}

void addImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    const int count = doc.frameCount();
    // The limit is equality with kMaxAddFrames, not a bound: at 50 frames nothing is added, while
    // a loaded 60-frame animation grows to 61, and so on up to kMaxFrames.
    if (count != kMaxAddFrames && count < kMaxFrames) doc.insert(count + 1, FrameBytes{});
    showFrameCounter(ctx);
}

void deleteImage(Context& ctx) {
    Animation& doc = ctx.s.doc;
    const int count = doc.frameCount();
    if (count > 1) {
        // Clamped before the erase so the shown frame stays within the new count. Example: count 5
        // with frame 5 current shows 4; with frame 2 current it stays 2.
        const int current = std::min(doc.currentFrame(), count - 1);
        doc.erase(count);
        doc.setCurrentFrame(current);
    }
    // The counter is redrawn even when nothing changed.
    showFrameCounter(ctx);
}

bool moveFrameEarlier(Context& ctx) { return moveBy(ctx, -1); }
bool moveFrameLater(Context& ctx) { return moveBy(ctx, +1); }

}  // namespace glint
