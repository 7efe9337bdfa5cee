#include "core/history.h"

#include <stdexcept>

namespace glint {

void History::push(EditStep step) {
    steps_.resize(done_);
    if (saved_ && *saved_ > done_) saved_.reset();  // the saved state was undone and is gone now
    steps_.push_back(std::move(step));
    ++done_;
    if (steps_.size() > depth_) {
        steps_.pop_front();
        --done_;
        if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional(*saved_ - 1);
    }
}

const EditStep& History::undo() {
    if (!canUndo()) throw std::logic_error("nothing to undo");
    return steps_[--done_];
}

const EditStep& History::redo() {
    if (!canRedo()) throw std::logic_error("nothing to redo");
    return steps_[done_++];
}

void History::clear() {
    steps_.clear();
    done_ = 0;
    saved_ = 0;
}

void History::clearUnsaved() {
    clear();
    saved_.reset();
}

std::size_t History::bytesHeld() const {
    std::size_t total = sizeof(History);
    for (const EditStep& s : steps_) total += s.bytesHeld();
    return total;
}

}  // namespace glint
