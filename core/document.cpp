/*
 * Keeps an animation as one flat byte store of equal-sized frames and records each edit as an
 * EditStep that can be undone and redone. Between beginStep and endStep, touch keeps a copy of a
 * frame the first time it is written; closeTouched turns those copies into a cell list or a whole
 * frame. Structural and timing changes close pending copies first, so the change list stays in the
 * order of the edits. undo replays the list backwards and redo forwards, each restoring the
 * current frame the step saved.
 */
#include "core/document.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace glint {
namespace {

using Kind = EditStep::Kind;

auto frameBegin(std::vector<std::uint8_t>& store, int n) {
    return store.begin() + static_cast<std::ptrdiff_t>(Animation::offsetOf(n));
}

// The frames of an Insert or Erase change, taken out again or put back at its position.
void eraseRange(std::vector<std::uint8_t>& store, const EditStep::Change& c) {
    const auto begin = frameBegin(store, c.frame);
    store.erase(begin, begin + static_cast<std::ptrdiff_t>(c.bytes.size()));
}

void insertRange(std::vector<std::uint8_t>& store, const EditStep::Change& c) {
    store.insert(frameBegin(store, c.frame), c.bytes.begin(), c.bytes.end());
}

// Frame `from` put at position `to` (forward), or the other way round (backward).
void moveFrame(std::vector<std::uint8_t>& store, const EditStep::Change& c, bool forward) {
    const auto a = frameBegin(store, std::min(c.frame, c.other));
    const auto b = frameBegin(store, std::max(c.frame, c.other));
    // Forward with from below to rotates one frame left, so move(2, 5) turns frames 2 3 4 5 into 3
    // 4 5 2; the other case moves the frame at b to a. Undo passes forward as false, which picks
    // the opposite rotation and restores 2 3 4 5.
    if ((c.frame < c.other) == forward)
        std::rotate(a, a + kCells, b + kCells);
    else
        std::rotate(a, b, b + kCells);
}

}  // namespace

// Counts vector capacities, not sizes, and each timing copy with its own heap, so the figure
// follows what is allocated.
std::size_t EditStep::bytesHeld() const {
    std::size_t total = sizeof(EditStep) + changes.capacity() * sizeof(Change);
    for (const Change& c : changes) {
        total += c.cells.capacity() * sizeof(CellChange) + c.bytes.capacity();
        if (c.timing) total += sizeof(Timing) + c.timing->bytesHeld();
    }
    return total;
}

Animation::Animation() : store_(kCells, 0) {}

void Animation::checkFrame(int n, int last) const {
    if (n < 1 || n > last)
        throw std::out_of_range("frame " + std::to_string(n) + " of " + std::to_string(frameCount()));
}

FrameBytes Animation::frame(int n) const {
    checkFrame(n, frameCount());
    FrameBytes f{};
    std::copy_n(store_.begin() + static_cast<std::ptrdiff_t>(offsetOf(n)), kCells, f.begin());
    return f;
}

void Animation::setCurrentFrame(int n) {
    checkFrame(n, frameCount());
    current_ = n;
}

// Only the first touch of a frame in a step keeps a copy, so the copy is the frame as it was
// before the step.
void Animation::touch(int n) {
    if (recording_ && !touched_.contains(n)) touched_.emplace(n, frame(n));
}

void Animation::closeTouched() {
    for (const auto& [n, before] : touched_) {
        EditStep::Change change;
        change.frame = n;
        const auto now = frameBegin(store_, n);
        std::size_t changed = 0;
        // A frame written back to its old contents yields no change at all.
        for (int k = 0; k < kCells; ++k) changed += now[k] != before[static_cast<std::size_t>(k)] ? 1 : 0;
        if (changed == 0) continue;
        if (changed * sizeof(EditStep::CellChange) > before.size()) {
            // The frame as it was takes less room than the list of its changed cells.
            change.kind = Kind::Frame;
            change.bytes.assign(before.begin(), before.end());
        } else {
            change.kind = Kind::Cells;
            change.cells.reserve(changed);
            for (int k = 0; k < kCells; ++k) {
                const std::uint8_t was = before[static_cast<std::size_t>(k)];
                if (now[k] != was) change.cells.push_back({static_cast<CellIndex>(k), was, now[k]});
            }
        }
        step_.changes.push_back(std::move(change));
    }
    // Cleared so a later write in the same step takes a new copy, after the changes just recorded.
    touched_.clear();
}

// Pending cell copies go in first, so undo, running backwards, reverts this change before
// restoring them at the positions they were taken at.
void Animation::structural(EditStep::Change change) {
    if (!recording_) return;
    closeTouched();
    step_.changes.push_back(std::move(change));
}

// The frame comes from the byte index: index 2 * kCells + 5 lies in frame 3. Touching before
// writing lets the copy hold the old value.
void Animation::setByte(std::size_t index, std::uint8_t value) {
    if (index >= store_.size()) throw std::out_of_range("store byte " + std::to_string(index));
    touch(static_cast<int>(index / kCells) + 1);
    store_[index] = value;
}

void Animation::replace(int n, const FrameBytes& cells) {
    checkFrame(n, frameCount());
    touch(n);
    std::copy(cells.begin(), cells.end(), frameBegin(store_, n));
}

void Animation::resize(int count) {
    if (count < 1) throw std::out_of_range("an animation keeps at least one frame");
    const int old = frameCount();
    if (count == old) return;
    EditStep::Change change;
    change.kind = Kind::Resize;
    // frame holds the old count and other the new one; only a shrink keeps bytes, the frames past
    // the new count.
    change.frame = old;
    change.other = count;
    if (count < old) change.bytes.assign(frameBegin(store_, count + 1), store_.end());
    structural(std::move(change));
    store_.resize(static_cast<std::size_t>(count) * kCells, 0);
    // Clamped so the current frame never points past the new end.
    current_ = std::min(current_, count);
    if (!timing_.empty()) {
        Timing before = timing_;
        timingResized(timing_, old, count);
        retimed(std::move(before));
    }
}

void Animation::insert(int n, const FrameBytes& cells) { insert(n, std::span(&cells, 1)); }

void Animation::insert(int n, std::span<const FrameBytes> frames) {
    checkFrame(n, frameCount() + 1);
    if (frames.empty()) return;
    // Closed before the store grows, so touched frames are recorded at their places before the
    // insert.
    if (recording_) closeTouched();
    const auto at = static_cast<std::ptrdiff_t>(offsetOf(n));
    const auto length = static_cast<std::ptrdiff_t>(frames.size() * kCells);
    store_.insert(store_.begin() + at, static_cast<std::size_t>(length), 0);
    auto out = store_.begin() + at;
    for (const FrameBytes& f : frames) out = std::copy(f.begin(), f.end(), out);
    // The recorded bytes are taken from the store once filled, so they equal the inserted frames.
    if (recording_)
        step_.changes.push_back(
            {Kind::Insert, n, 0, {}, {store_.begin() + at, store_.begin() + at + length}, {}});
    if (!timing_.empty()) {
        Timing before = timing_;
        timingInserted(timing_, n, static_cast<int>(frames.size()));
        retimed(std::move(before));
    }
}

void Animation::erase(int n) {
    checkFrame(n, frameCount());
    // The only frame cannot be erased, just as resize refuses a count under 1.
    if (frameCount() == 1) throw std::out_of_range("an animation keeps at least one frame");
    const auto begin = frameBegin(store_, n);
    // The frame's bytes are recorded before it goes, so undo can put them back at n.
    structural({Kind::Erase, n, 0, {}, {begin, begin + kCells}, {}});
    store_.erase(frameBegin(store_, n), frameBegin(store_, n) + kCells);
    current_ = std::min(current_, frameCount());
    if (!timing_.empty()) {
        Timing before = timing_;
        timingErased(timing_, n);
        retimed(std::move(before));
    }
}

void Animation::move(int from, int to) {
    checkFrame(from, frameCount());
    checkFrame(to, frameCount());
    if (from == to) return;
    const EditStep::Change change{Kind::Move, from, to, {}, {}, {}};
    structural(change);  // before the frames move: touched frames are closed at their old places
    moveFrame(store_, change, true);
    if (!timing_.durations.empty()) {
        Timing before = timing_;
        timingMoved(timing_, from, to);
        retimed(std::move(before));
    }
}

// Checked against the frame count before anything changes; an equal timing records nothing.
void Animation::setTiming(Timing timing) {
    if (std::string problem = timingProblem(timing, frameCount()); !problem.empty())
        throw std::invalid_argument(problem);
    if (timing == timing_) return;
    retimed(std::exchange(timing_, std::move(timing)));
}

// Keeps the old timing in a shared Timing; undo and redo swap it with the current one, so it holds
// whichever version is not in use.
void Animation::retimed(Timing before) {
    if (!recording_ || before == timing_) return;
    closeTouched();
    EditStep::Change change;
    change.kind = Kind::Timing;
    change.timing = std::make_shared<Timing>(std::move(before));
    step_.changes.push_back(std::move(change));
}

// Replaces the whole animation with no undo step: recording stops, the open step and copies are
// dropped, and generation_ is incremented.
void Animation::assign(std::vector<std::uint8_t> cells, Timing timing) {
    if (cells.empty() || cells.size() % kCells != 0)
        throw std::invalid_argument("an animation is a whole number of frames, at least one");
    if (std::string problem = timingProblem(timing, static_cast<int>(cells.size() / kCells));
        !problem.empty())
        throw std::invalid_argument(problem);
    store_ = std::move(cells);
    timing_ = std::move(timing);
    current_ = 1;
    ++generation_;
    recording_ = false;
    step_ = {};
    touched_.clear();
}

void Animation::beginStep() {
    recording_ = true;
    step_ = {};
    step_.currentBefore = current_;
    touched_.clear();
}

// Trimming spare capacity keeps bytesHeld from counting it; the step is moved out and the member
// reset.
EditStep Animation::endStep() {
    closeTouched();
    recording_ = false;
    step_.currentAfter = current_;
    step_.changes.shrink_to_fit();
    return std::exchange(step_, {});
}

void Animation::undo(EditStep& step) {
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
        EditStep::Change& c = *it;
        switch (c.kind) {
            case Kind::Cells:
                for (const auto& cell : c.cells) store_.at(offsetOf(c.frame) + cell.cell) = cell.before;
                break;
            case Kind::Frame:
                // Swapping rather than copying leaves the frame as it was after the edit in the
                // change, ready for redo to swap back.
                std::swap_ranges(c.bytes.begin(), c.bytes.end(), frameBegin(store_, c.frame));
                break;
            case Kind::Resize:
                // Back to the old count in frame; after a shrink the removed frames return after
                // position other.
                store_.resize(static_cast<std::size_t>(c.frame) * kCells, 0);
                if (c.other < c.frame)
                    std::copy(c.bytes.begin(), c.bytes.end(), frameBegin(store_, c.other + 1));
                break;
            case Kind::Insert:
                eraseRange(store_, c);
                break;
            case Kind::Erase:
                insertRange(store_, c);
                break;
            case Kind::Move:
                moveFrame(store_, c, false);
                break;
            case Kind::Timing:
                std::swap(*c.timing, timing_);
                break;
        }
    }
    current_ = std::clamp(step.currentBefore, 1, frameCount());
}

void Animation::redo(EditStep& step) {
    for (EditStep::Change& c : step.changes) {
        switch (c.kind) {
            case Kind::Cells:
                for (const auto& cell : c.cells) store_.at(offsetOf(c.frame) + cell.cell) = cell.after;
                break;
            case Kind::Frame:
                std::swap_ranges(c.bytes.begin(), c.bytes.end(), frameBegin(store_, c.frame));
                break;
            case Kind::Resize:
                // The new count alone is enough; the removed bytes stay in the change for the next
                // undo.
                store_.resize(static_cast<std::size_t>(c.other) * kCells, 0);
                break;
            case Kind::Insert:
                insertRange(store_, c);
                break;
            case Kind::Erase:
                eraseRange(store_, c);
                break;
            case Kind::Move:
                moveFrame(store_, c, true);
                break;
            case Kind::Timing:
                std::swap(*c.timing, timing_);
                break;
        }
    }
    current_ = std::clamp(step.currentAfter, 1, frameCount());
}

}  // namespace glint
