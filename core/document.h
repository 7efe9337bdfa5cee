#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "core/geometry.h"
#include "core/timing.h"

namespace glint {

using FrameBytes = std::array<std::uint8_t, kCells>;

// What one user action changed in the animation, in the order it changed it: enough to take the
// action back and to do it again, and no more (a single-cell edit keeps one cell). A frame whose
// changed cells would take more room as a list than the frame itself is kept whole instead.
struct EditStep {
    enum class Kind : std::uint8_t { Cells, Frame, Resize, Insert, Erase, Move, Timing };
    struct CellChange {
        CellIndex cell;
        std::uint8_t before, after;
    };
    struct Change {
        Kind kind = Kind::Cells;
        int frame = 0;                     // Cells, Frame: the frame; Insert/Erase: the first position;
                                           // Move: from
        int other = 0;                     // Resize: the new count (frame is the old one); Move: to
        std::vector<CellChange> cells;     // Cells
        std::vector<std::uint8_t> bytes;   // Frame: the frame as it is on the other side of the step
                                           // (before it while done, after it while undone); Resize:
                                           // the frames cut off; Insert, Erase: the frames' cells
        std::shared_ptr<Timing> timing{};  // Timing: the timing on the other side of the step, as
                                           // the frame of a Frame change
    };
    std::vector<Change> changes;
    int currentBefore = 1;
    int currentAfter = 1;

    [[nodiscard]] std::size_t bytesHeld() const;
};

// The open animation: frameCount frames of kCells cells in one byte array, frameStore, frame n
// (1-based) at bytes (n - 1) * kCells ... n * kCells - 1, and the current frame. Every byte value
// 0..255 is kept as it is; only the value 1 is lit. Always 1 <= currentFrame <= frameCount.
//
// Between beginStep() and endStep() every change is recorded as an EditStep, which undo() and
// redo() apply backwards and forwards.
//
// The animation's timing (frame durations, loop sections) follows its frames through every
// change (core/timing.h); a change to it is recorded like any other.
class Animation {
public:
    Animation();

    [[nodiscard]] const std::vector<std::uint8_t>& frameStore() const { return store_; }
    [[nodiscard]] int frameCount() const { return static_cast<int>(store_.size() / kCells); }
    [[nodiscard]] int currentFrame() const { return current_; }
    [[nodiscard]] FrameBytes frame(int n) const;
    // Offset of cell 0 of frame n in frameStore.
    [[nodiscard]] static std::size_t offsetOf(int n) { return static_cast<std::size_t>(n - 1) * kCells; }

    // Moves to frame n; out of 1 ... frameCount is a programming error (std::out_of_range).
    void setCurrentFrame(int n);
    // One byte of the store, addressed as in frameStore.
    void setByte(std::size_t index, std::uint8_t value);
    void replace(int n, const FrameBytes& cells);
    // Grows (blank frames at the end) or shrinks (frames cut off at the end) to `count` >= 1
    // frames; the current frame is kept within the new count.
    void resize(int count);
    // Frame `cells` put in at position n (1 ... frameCount + 1), the later ones moving back.
    void insert(int n, const FrameBytes& cells);
    // The frames put in at positions n, n + 1, ... in one move of the later frames, and recorded
    // as one change: linear in the animation's size, however many frames come in.
    void insert(int n, std::span<const FrameBytes> frames);
    // Frame n taken out, the later ones moving up; the last frame cannot be erased.
    void erase(int n);
    // Frame `from` taken out and put in again at position `to`.
    void move(int from, int to);

    [[nodiscard]] const Timing& timing() const { return timing_; }
    // A new timing for the frames as they are; one that does not fit them (timingProblem) is a
    // programming error (std::invalid_argument).
    void setTiming(Timing timing);

    // A whole new animation (Load, New, a slideshow entry): `cells` holds kCells * n bytes, n >= 1,
    // with its timing; frame 1 becomes current. Not an edit: it ends any open step unrecorded and
    // counts as a new document (generation()).
    void assign(std::vector<std::uint8_t> cells, Timing timing = {});
    [[nodiscard]] unsigned generation() const { return generation_; }
    // Save wrote the animation to a file as it stands.
    void noteSaved() { ++saves_; }
    [[nodiscard]] unsigned saves() const { return saves_; }

    // Recording of user actions.
    void beginStep();
    // The changes since beginStep(); an action that changed nothing gives an empty step.
    EditStep endStep();
    [[nodiscard]] bool recording() const { return recording_; }
    // Takes the step back and does it again. A frame kept whole trades places with the document's
    // frame, so the step then holds the other side of itself: steps are applied in order, undo
    // after the step was done or redone, redo after it was undone.
    void undo(EditStep& step);
    void redo(EditStep& step);

private:
    void touch(int n);    // before frame n's cells change
    void closeTouched();  // turns the touched frames into Cells changes
    void structural(EditStep::Change change);
    void checkFrame(int n, int last) const;
    // Records the timing as it was before a change (when it changed).
    void retimed(Timing before);

    std::vector<std::uint8_t> store_;
    int current_ = 1;
    Timing timing_;
    unsigned generation_ = 0;
    unsigned saves_ = 0;

    bool recording_ = false;
    EditStep step_;
    std::map<int, FrameBytes> touched_;  // frame -> its cells before this step touched it
};

}  // namespace glint
