#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "core/document.h"

namespace glint {

// At least this many user actions can be taken back.
inline constexpr std::size_t kHistoryDepth = 1000;

// The undo history of one animation: the steps done (undo takes back the last of them) and the
// steps undone (redo does the first of them again), and the saved point, the place in the
// history whose animation was last written to a file or loaded. The animation is modified
// whenever the history stands anywhere else.
class History {
public:
    explicit History(std::size_t depth = kHistoryDepth) : depth_(depth) {}

    // A new action: the undone steps are gone; past the depth the oldest step is forgotten.
    void push(EditStep step);
    [[nodiscard]] bool canUndo() const { return done_ > 0; }
    [[nodiscard]] bool canRedo() const { return done_ < steps_.size(); }
    // The step to take back or do again; the history moves past it.
    const EditStep& undo();
    const EditStep& redo();

    // A new animation (Load, New, a slideshow) that is saved as it stands.
    void clear();
    // A new animation that no file holds (work brought back after a crash).
    void clearUnsaved();
    void markSaved() { saved_ = done_; }
    [[nodiscard]] bool modified() const { return saved_ != done_; }

    [[nodiscard]] std::size_t size() const { return steps_.size(); }
    [[nodiscard]] std::size_t bytesHeld() const;

private:
    std::size_t depth_;
    std::deque<EditStep> steps_;
    std::size_t done_ = 0;                  // steps_[0 .. done_) are done
    std::optional<std::size_t> saved_ = 0;  // none: no place in the history is saved
};

}  // namespace glint
