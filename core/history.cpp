/*
 * Keeps the undo steps in a deque, along with a count of the steps that are done and an optional
 * saved index, and keeps a running estimate of its memory so that trim() can drop steps past the
 * depth or byte bound. push() removes the redo steps, stores each label once in a set, and then
 * trims. undo() and redo() only move the done count and return the step, which Animation then
 * applies.
 */
#include "core/history.h"

#include <stdexcept>

namespace glint {
namespace {

constexpr std::string_view kEllipsis = "…";

// A short label lives inside the string itself; a longer one holds memory of its own.
std::size_t labelBytes(const std::string& label) {
    // Counts heap memory only when the capacity is larger than that of an empty string; the count
    // is then the capacity plus one for the terminator.
    return label.capacity() > std::string().capacity() ? label.capacity() + 1 : 0;
}

}  // namespace

std::string undoLabelOf(std::string_view menuText) {
    // The ellipsis is matched by its UTF-8 bytes, then three dots. A '&' is dropped, even at the
    // very end, and '&&' keeps one '&': "&Save && Exit..." gives "Save & Exit".
    if (menuText.ends_with(kEllipsis)) menuText.remove_suffix(kEllipsis.size());
    if (menuText.ends_with("...")) menuText.remove_suffix(3);
    std::string label;
    for (std::size_t i = 0; i < menuText.size(); ++i) {
        if (menuText[i] == '&') {
            if (i + 1 == menuText.size() || menuText[i + 1] != '&') continue;
            ++i;  // "&&" is one "&"
        }
        label += menuText[i];
    }
    return label;
}

std::size_t History::bytesOf(const Entry& entry) {
    return sizeof(Entry) - sizeof(EditStep) + entry.step.bytesHeld();
}

void History::push(EditStep step, std::string label) {
    while (steps_.size() > done_) dropNewest();
    auto [known, added] = labels_.insert(std::move(label));
    if (added) labelBytes_ += sizeof(std::string) + 4 * sizeof(void*) + labelBytes(*known);  // a set node
    stepBytes_ += bytesOf(steps_.emplace_back(Entry{std::move(step), &*known}));
    ++done_;
    trim();
}

void History::dropOldest() {
    stepBytes_ -= bytesOf(steps_.front());
    steps_.pop_front();
    --done_;
    // Every index moves down by one, so a saved point of 3 becomes 2. A saved point of 0, the
    // state before the dropped step, no longer exists.
    if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional(*saved_ - 1);
}

void History::dropNewest() {
    stepBytes_ -= bytesOf(steps_.back());
    steps_.pop_back();
    if (saved_ && *saved_ > steps_.size()) saved_.reset();  // the saved state was undone and is gone now
}

void History::trim() {
    // The oldest done step goes first; with every step undone, the last of the redo steps.
    while (steps_.size() > 1 && (steps_.size() > depth_ || bytesHeld() > maxBytes_)) {
        if (done_ > 0)
            dropOldest();
        else
            dropNewest();
    }
}

void History::setLimits(std::size_t depth, std::size_t maxBytes) {
    depth_ = depth;
    maxBytes_ = maxBytes;
    trim();
}

std::string_view History::undoLabel() const {
    return canUndo() ? *steps_[done_ - 1].label : std::string_view{};
}

std::string_view History::redoLabel() const { return canRedo() ? *steps_[done_].label : std::string_view{}; }

EditStep& History::undo() {
    if (!canUndo()) throw std::logic_error("nothing to undo");
    return steps_[--done_].step;
}

EditStep& History::redo() {
    if (!canRedo()) throw std::logic_error("nothing to redo");
    return steps_[done_++].step;
}

void History::clear() {
    steps_.clear();
    stepBytes_ = 0;
    labels_.clear();
    labelBytes_ = 0;
    done_ = 0;
    // The fresh state counts as saved, so modified() is false. clearUnsaved() then removes that
    // point, so modified() becomes true.
    saved_ = 0;
}

void History::clearUnsaved() {
    clear();
    saved_.reset();
}

}  // namespace glint
