// Form1: drawing by strokes and the edits beyond the window's buttons.

#include <string>
#include <utility>

#include "animation/animation.h"
#include "animation/frame_commands.h"
#include "core/frames.h"
#include "editing/editing.h"
#include "window/form1.h"

namespace glint {

// The label waits here until commitStep hands it to the history together with the step the
// animation recorded.
void Form1::beginStep(const std::string& label) {
    state_.doc.beginStep();
    stepLabel_ = label;
}

// Safe to call with no step open, so endStroke and a refused press may both call it. A step that
// changed nothing is dropped and leaves its label behind for the next beginStep to overwrite; only
// a kept step marks the recovery copy stale.
void Form1::commitStep() {
    Animation& doc = state_.doc;
    if (!doc.recording()) return;
    EditStep step = doc.endStep();
    if (!step.changes.empty()) {
        history_.push(std::move(step), std::exchange(stepLabel_, {}));
        recoveryStale_ = true;
    }
}

void Form1::gridMouseMove(float x, float y, bool buttonHeld) {
    if (!buttonHeld) endStroke();
    // Each move is its own event with no undo label, so run opens no step of its own and the step
    // a press opened stays open across moves.
    run([this, x, y](Context& ctx) {
        pointerMove(ctx, x, y);
        if (!stroke_.active()) return;
        stroke_.move(ctx, x, y);
        if (!stroke_.active()) commitStep();  // ended: something started running
    });
}

// Without drag painting, the release is what paints: one event recorded as one Paint step.
void Form1::gridMouseUp() { run(pointerRelease, std::string(kPaintLabel)); }

// A stroke is one undo step from its press to its release, however many events lie between.
void Form1::gridMousePress(float x, float y, bool rightButton) {
    if (!paintByDragging_) return;
    // A stroke left open is closed first, so two strokes never share one undo step.
    endStroke();
    run([this, x, y, rightButton](Context& ctx) {
        pointerMove(ctx, x, y);
        beginStep(std::string(kPaintLabel));
        if (!stroke_.press(ctx, x, y, rightButton)) commitStep();  // refused: records nothing
    });
}

void Form1::gridMouseRelease(float x, float y) {
    if (!paintByDragging_) {
        gridMouseUp();
        return;
    }
    // A release off the grid ends the stroke and toggles nothing.
    run([this, x, y](Context& ctx) {
        // Nothing happens when no stroke is active, for example after a refused press or a stroke
        // that a move already ended.
        if (!stroke_.active()) return;
        stroke_.release(ctx, x, y);
        commitStep();
    });
}

void Form1::endStroke() {
    if (!stroke_.active()) return;
    // The stroke is cancelled, but the changes it already made are kept as one undo step.
    stroke_.cancel();
    commitStep();
}

void Form1::setPaintByDragging(bool on) {
    endStroke();
    paintByDragging_ = on;
}

bool Form1::canEdit() const { return !busy_ && !unloaded_ && state_.run.animationOn == 0; }

bool Form1::edit(const std::function<bool(Context&)>& handler, Cmd cmd) {
    endStroke();
    if (!canEdit()) return false;
    bool acted = false;
    const Before was = before(state_);
    // No visibility rules are passed to run here; they are applied below only when the handler
    // reports that it acted.
    run([&](Context& ctx) { acted = handler(ctx); }, command(cmd).plainLabel());
    // The buttons follow only an edit that acted.
    if (acted) {
        applyVisibility(cmd, was, state_, shown_);
        present();
    }
    return acted;
}

bool Form1::importFrames(const std::vector<FrameBytes>& frames, bool insertAfterCurrent,
                         const std::vector<int>& durationsMs) {
    if (frames.empty()) return false;
    if (insertAfterCurrent)
        return edit([&](Context& ctx) { return insertFramesAfter(ctx, frames, durationsMs); }, Cmd::Import);
    if (!available(Cmd::New)) return false;
    // The count is checked before New, so an import that is too large never drops the current
    // animation.
    if (frames.size() > static_cast<std::size_t>(kMaxFrames)) {
        ctx_.dialogs.message("Import",
                             "An animation holds at most " + std::to_string(kMaxFrames) + " frames.",
                             MessageIcon::Warning);
        return false;
    }
    execute(Cmd::New);               // asking about unsaved changes first
    if (isModified()) return false;  // the question was cancelled, or the save failed
    return edit(
        [&](Context& ctx) {
            // The first picture replaces frame 1 and the rest are inserted after the current
            // frame. With 5 frames, frame 1 is replaced and 4 are inserted.
            ctx.s.doc.replace(1, frames.front());
            const std::vector<FrameBytes> rest(frames.begin() + 1, frames.end());
            if (!rest.empty()) insertFramesAfter(ctx, rest);
            // Durations are used only when there is one per frame; a list of any other length is
            // ignored and the frames keep the timing the animation has.
            if (durationsMs.size() == frames.size()) {
                Timing timing = ctx.s.doc.timing();
                setDurations(timing, ctx.s.doc.frameCount(), 1, durationsMs);
                ctx.s.doc.setTiming(std::move(timing));
            }
            firstImage(ctx);
            return true;
        },
        Cmd::Import);
}

}  // namespace glint
