#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/document.h"

namespace glint {

// At least this many user actions can be taken back,
inline constexpr std::size_t kHistoryDepth = 1000;
// as long as the history holds no more than this many bytes.
inline constexpr std::size_t kHistoryBytes = std::size_t{64} << 20;

// What a command is called in its undo step, from its menu text: "&Invert" gives "Invert",
// "&Generate…" gives "Generate" ("&&" stands for a plain "&").
std::string undoLabelOf(std::string_view menuText);

// The undo history of one animation: the steps done (undo takes back the last of them) and the
// steps undone (redo does the first of them again), each with the label of the command that made
// it, and the saved point, the place in the history whose animation was last written to a file
// or loaded. The animation is modified whenever the history stands anywhere else.
//
// The history is bounded by its number of steps and by the bytes it holds: past either bound the
// oldest steps are forgotten. The newest step is always kept, so the last action can be taken
// back even when it alone is larger than the bound.
class History {
public:
    explicit History(std::size_t depth = kHistoryDepth, std::size_t maxBytes = kHistoryBytes)
        : depth_(depth), maxBytes_(maxBytes) {}

    // A new action: the undone steps are gone; past the bounds the oldest steps are forgotten.
    void push(EditStep step, std::string label);
    [[nodiscard]] bool canUndo() const { return done_ > 0; }
    [[nodiscard]] bool canRedo() const { return done_ < steps_.size(); }
    // The label of the step that undo or redo would take; empty when there is none.
    [[nodiscard]] std::string_view undoLabel() const;
    [[nodiscard]] std::string_view redoLabel() const;
    // The step to take back or do again; the history moves past it. The document applies it
    // (Animation::undo, Animation::redo), which may turn it into its other side.
    EditStep& undo();
    EditStep& redo();

    // New bounds; the oldest steps go at once if the history is past them.
    void setLimits(std::size_t depth, std::size_t maxBytes);

    // A new animation (Load, New, a slideshow) that is saved as it stands.
    void clear();
    // A new animation that no file holds (work brought back after a crash).
    void clearUnsaved();
    void markSaved() { saved_ = done_; }
    [[nodiscard]] bool modified() const { return saved_ != done_; }

    [[nodiscard]] std::size_t size() const { return steps_.size(); }
    // The memory the history holds: itself, its steps and their labels.
    [[nodiscard]] std::size_t bytesHeld() const { return sizeof(History) + stepBytes_ + labelBytes_; }
    [[nodiscard]] std::size_t maxBytes() const { return maxBytes_; }

private:
    struct Entry {
        EditStep step;
        const std::string* label;  // one of labels_
    };
    static std::size_t bytesOf(const Entry& entry);
    void dropOldest();  // the first done step
    void dropNewest();  // the last undone step
    void trim();

    std::size_t depth_;
    std::size_t maxBytes_;
    std::deque<Entry> steps_;
    std::size_t stepBytes_ = 0;
    // Each label once, however many steps carry it: commands are few, steps many.
    std::set<std::string, std::less<>> labels_;
    std::size_t labelBytes_ = 0;
    std::size_t done_ = 0;                  // steps_[0 .. done_) are done
    std::optional<std::size_t> saved_ = 0;  // none: no place in the history is saved
};

}  // namespace glint
