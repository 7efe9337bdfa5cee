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

}  // namespace

std::size_t EditStep::bytesHeld() const {
    std::size_t total = sizeof(EditStep) + changes.capacity() * sizeof(Change);
    for (const Change& c : changes) total += c.cells.capacity() * sizeof(CellChange) + c.bytes.capacity();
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

void Animation::touch(int n) {
    if (recording_ && !touched_.contains(n)) touched_.emplace(n, frame(n));
}

void Animation::closeTouched() {
    for (const auto& [n, before] : touched_) {
        EditStep::Change change;
        change.kind = Kind::Cells;
        change.frame = n;
        const std::size_t base = offsetOf(n);
        for (int k = 0; k < kCells; ++k) {
            const std::uint8_t after = store_[base + static_cast<std::size_t>(k)];
            if (after != before[static_cast<std::size_t>(k)])
                change.cells.push_back(
                    {static_cast<std::uint8_t>(k), before[static_cast<std::size_t>(k)], after});
        }
        if (!change.cells.empty()) {
            change.cells.shrink_to_fit();
            step_.changes.push_back(std::move(change));
        }
    }
    touched_.clear();
}

void Animation::structural(EditStep::Change change) {
    if (!recording_) return;
    closeTouched();
    step_.changes.push_back(std::move(change));
}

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
    change.frame = old;
    change.other = count;
    if (count < old) change.bytes.assign(frameBegin(store_, count + 1), store_.end());
    structural(std::move(change));
    store_.resize(static_cast<std::size_t>(count) * kCells, 0);
    current_ = std::min(current_, count);
}

void Animation::insert(int n, const FrameBytes& cells) {
    checkFrame(n, frameCount() + 1);
    structural({Kind::Insert, n, 0, {}, {cells.begin(), cells.end()}});
    store_.insert(frameBegin(store_, n), cells.begin(), cells.end());
}

void Animation::erase(int n) {
    checkFrame(n, frameCount());
    if (frameCount() == 1) throw std::out_of_range("an animation keeps at least one frame");
    const auto begin = frameBegin(store_, n);
    structural({Kind::Erase, n, 0, {}, {begin, begin + kCells}});
    store_.erase(frameBegin(store_, n), frameBegin(store_, n) + kCells);
    current_ = std::min(current_, frameCount());
}

void Animation::move(int from, int to) {
    checkFrame(from, frameCount());
    checkFrame(to, frameCount());
    if (from == to) return;
    structural({Kind::Move, from, to, {}, {}});
    const auto a = frameBegin(store_, std::min(from, to));
    const auto b = frameBegin(store_, std::max(from, to));
    if (from < to)
        std::rotate(a, a + kCells, b + kCells);
    else
        std::rotate(a, b, b + kCells);
}

void Animation::assign(std::vector<std::uint8_t> cells) {
    if (cells.empty() || cells.size() % kCells != 0)
        throw std::invalid_argument("an animation is a whole number of frames, at least one");
    store_ = std::move(cells);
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

EditStep Animation::endStep() {
    closeTouched();
    recording_ = false;
    step_.currentAfter = current_;
    step_.changes.shrink_to_fit();
    return std::exchange(step_, {});
}

void Animation::undo(const EditStep& step) {
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
        const EditStep::Change& c = *it;
        switch (c.kind) {
            case Kind::Cells:
                for (const auto& cell : c.cells) store_.at(offsetOf(c.frame) + cell.cell) = cell.before;
                break;
            case Kind::Resize:
                store_.resize(static_cast<std::size_t>(c.frame) * kCells, 0);
                if (c.other < c.frame)
                    std::copy(c.bytes.begin(), c.bytes.end(), frameBegin(store_, c.other + 1));
                break;
            case Kind::Insert:
                store_.erase(frameBegin(store_, c.frame), frameBegin(store_, c.frame) + kCells);
                break;
            case Kind::Erase:
                store_.insert(frameBegin(store_, c.frame), c.bytes.begin(), c.bytes.end());
                break;
            case Kind::Move: {
                const auto a = frameBegin(store_, std::min(c.frame, c.other));
                const auto b = frameBegin(store_, std::max(c.frame, c.other));
                if (c.frame < c.other)
                    std::rotate(a, b, b + kCells);
                else
                    std::rotate(a, a + kCells, b + kCells);
                break;
            }
        }
    }
    current_ = std::clamp(step.currentBefore, 1, frameCount());
}

void Animation::redo(const EditStep& step) {
    for (const EditStep::Change& c : step.changes) {
        switch (c.kind) {
            case Kind::Cells:
                for (const auto& cell : c.cells) store_.at(offsetOf(c.frame) + cell.cell) = cell.after;
                break;
            case Kind::Resize:
                store_.resize(static_cast<std::size_t>(c.other) * kCells, 0);
                break;
            case Kind::Insert:
                store_.insert(frameBegin(store_, c.frame), c.bytes.begin(), c.bytes.end());
                break;
            case Kind::Erase:
                store_.erase(frameBegin(store_, c.frame), frameBegin(store_, c.frame) + kCells);
                break;
            case Kind::Move: {
                const auto a = frameBegin(store_, std::min(c.frame, c.other));
                const auto b = frameBegin(store_, std::max(c.frame, c.other));
                if (c.frame < c.other)
                    std::rotate(a, a + kCells, b + kCells);
                else
                    std::rotate(a, b, b + kCells);
                break;
            }
        }
    }
    current_ = std::clamp(step.currentAfter, 1, frameCount());
}

}  // namespace glint
