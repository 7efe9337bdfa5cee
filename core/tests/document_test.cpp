#include "core/document.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/history.h"

namespace glint {
namespace {

// Frame n filled with the value n * 40 + 3 (never 0 or 1), so a frame's place shows in its bytes.
Animation frames(int count) {
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(count) * kCells);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<std::uint8_t>((i / kCells + 1) * 40 + 3);
    Animation a;
    a.assign(std::move(cells));
    return a;
}

// The frames as their first bytes, e.g. {43, 83, 123}.
std::vector<int> order(const Animation& a) {
    std::vector<int> out;
    for (int n = 1; n <= a.frameCount(); ++n) out.push_back(a.frame(n)[0]);
    return out;
}

struct StepCase {
    const char* name;
    std::function<void(Animation&)> change;
    std::vector<int> after;
};

// Each structural change and each cell change is undone and redone exactly, also when several
// make up one step.
TEST(Animation, StepsUndoAndRedoEveryKindOfChange) {
    FrameBytes blank{};
    blank.fill(9);
    std::vector<FrameBytes> three(3);
    for (std::size_t k = 0; k < three.size(); ++k) three[k].fill(static_cast<std::uint8_t>(k + 6));
    const StepCase cases[] = {
        {"insert in the middle", [&](Animation& a) { a.insert(2, blank); }, {43, 9, 83, 123}},
        {"insert at the end", [&](Animation& a) { a.insert(4, blank); }, {43, 83, 123, 9}},
        {"three inserted at the front", [&](Animation& a) { a.insert(1, three); }, {6, 7, 8, 43, 83, 123}},
        {"three inserted in the middle", [&](Animation& a) { a.insert(3, three); }, {43, 83, 6, 7, 8, 123}},
        {"three inserted at the end", [&](Animation& a) { a.insert(4, three); }, {43, 83, 123, 6, 7, 8}},
        {"none inserted", [&](Animation& a) { a.insert(2, std::span<const FrameBytes>{}); }, {43, 83, 123}},
        {"erase the first", [](Animation& a) { a.erase(1); }, {83, 123}},
        {"move forward", [](Animation& a) { a.move(1, 3); }, {83, 123, 43}},
        {"move back", [](Animation& a) { a.move(3, 1); }, {123, 43, 83}},
        {"grow", [](Animation& a) { a.resize(5); }, {43, 83, 123, 0, 0}},
        {"shrink", [](Animation& a) { a.resize(1); }, {43}},
        {"replace", [&](Animation& a) { a.replace(3, blank); }, {43, 83, 9}},
        {"a few cells",
         [](Animation& a) {
             a.setByte(5, 1);
             a.setByte(300, 0);
         },
         {43, 83, 123}},
        {"most of a frame, then cells of it, then a frame inserted before it",
         [&](Animation& a) {
             for (std::size_t k = 0; k < 200; ++k) a.setByte(256 + k, 7);
             a.insert(1, blank);
             a.setByte(512 + 3, 1);
         },
         {9, 43, 7, 123}},
        {"one byte, then the structure, then a byte of the moved frame",
         [](Animation& a) {
             a.setByte(256 * 2, 200);
             a.move(3, 1);
             a.setByte(1, 255);
             a.setCurrentFrame(3);
         },
         {200, 43, 83}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Animation a = frames(3);
        a.setCurrentFrame(2);
        const std::vector<std::uint8_t> before = a.frameStore();
        a.beginStep();
        c.change(a);
        EditStep step = a.endStep();
        const std::vector<std::uint8_t> after = a.frameStore();
        const int currentAfter = a.currentFrame();
        EXPECT_EQ(order(a), c.after);

        for (int round = 0; round < 2; ++round) {  // a frame kept whole trades places each time
            a.undo(step);
            EXPECT_EQ(a.frameStore(), before);
            EXPECT_EQ(a.currentFrame(), 2);
            a.redo(step);
            EXPECT_EQ(a.frameStore(), after);
            EXPECT_EQ(a.currentFrame(), currentAfter);
        }
    }
}

// A single-cell edit keeps that one cell, not the frame, let alone the animation.
TEST(Animation, ASingleCellStepHoldsOneCell) {
    Animation a = frames(1000);
    a.beginStep();
    a.setByte(5 * kCells + 17, 1);
    a.setByte(5 * kCells + 17, 1);
    const EditStep step = a.endStep();
    ASSERT_EQ(step.changes.size(), 1U);
    EXPECT_EQ(step.changes[0].cells.size(), 1U);
    EXPECT_LT(step.bytesHeld(), 200U);

    a.beginStep();
    a.setByte(3, a.frameStore()[3]);  // writes the value it had
    EXPECT_TRUE(a.endStep().changes.empty());
}

// A step keeps what takes least room: the changed cells of a frame as a list while that is
// smaller than the frame, else the frame as it was; frames put in at once are one change.
TEST(Animation, StepsKeepTheSmallerFormOfAChange) {
    struct Case {
        const char* name;
        int cellsChanged;
        EditStep::Kind kind;
    };
    const Case cases[] = {
        {"a quarter of the frame", kCells / 4, EditStep::Kind::Cells},
        {"one cell more", kCells / 4 + 1, EditStep::Kind::Frame},
        {"the whole frame (an invert)", kCells, EditStep::Kind::Frame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animation a = frames(1000);
        a.beginStep();
        for (int k = 0; k < c.cellsChanged; ++k) a.setByte(kCells + static_cast<std::size_t>(k), 1);
        const EditStep step = a.endStep();
        ASSERT_EQ(step.changes.size(), 1U);
        EXPECT_EQ(step.changes[0].kind, c.kind);
        EXPECT_LE(step.changes[0].cells.size() * sizeof(EditStep::CellChange) + step.changes[0].bytes.size(),
                  static_cast<std::size_t>(kCells));
    }

    Animation a = frames(2);
    a.beginStep();
    a.insert(2, std::vector<FrameBytes>(1000));
    const EditStep step = a.endStep();
    ASSERT_EQ(step.changes.size(), 1U);
    EXPECT_EQ(step.changes[0].bytes.size(), 1000U * kCells);
    EXPECT_EQ(a.frameCount(), 1002);
}

TEST(Animation, RefusesWhatWouldBreakItsRules) {
    Animation a = frames(2);
    EXPECT_THROW(a.setCurrentFrame(3), std::out_of_range);
    EXPECT_THROW(a.setCurrentFrame(0), std::out_of_range);
    EXPECT_THROW(a.resize(0), std::out_of_range);
    EXPECT_THROW(a.insert(4, FrameBytes{}), std::out_of_range);
    EXPECT_THROW(a.insert(0, std::vector<FrameBytes>(2)), std::out_of_range);
    EXPECT_THROW(a.setByte(512, 1), std::out_of_range);
    EXPECT_THROW(a.assign(std::vector<std::uint8_t>(300)), std::invalid_argument);
    EXPECT_THROW(a.assign({}), std::invalid_argument);
    a.erase(1);
    EXPECT_THROW(a.erase(1), std::out_of_range);  // the last frame stays
    a.setCurrentFrame(1);
    a.resize(3);
    a.setCurrentFrame(3);
    a.resize(2);
    EXPECT_EQ(a.currentFrame(), 2);
}

EditStep stepOf(int frame, std::size_t cells = 1) {
    EditStep s;
    s.changes.push_back(
        {EditStep::Kind::Cells, frame, 0, std::vector<EditStep::CellChange>(cells, {0, 0, 1}), {}});
    return s;
}

TEST(History, SavedPointAndDepth) {
    History h(3);
    EXPECT_FALSE(h.modified());
    for (int k = 1; k <= 3; ++k) h.push(stepOf(k), "Paint");
    EXPECT_TRUE(h.modified());
    h.markSaved();
    EXPECT_FALSE(h.modified());
    EXPECT_EQ(h.undo().changes[0].frame, 3);
    EXPECT_TRUE(h.modified());
    EXPECT_EQ(h.redo().changes[0].frame, 3);
    EXPECT_FALSE(h.modified());

    // Past the depth the oldest step goes; the saved point moves with the steps.
    h.push(stepOf(4), "Paint");
    EXPECT_EQ(h.size(), 3U);
    h.undo();
    EXPECT_FALSE(h.modified());
    EXPECT_EQ(h.undo().changes[0].frame, 3);
    EXPECT_EQ(h.undo().changes[0].frame, 2);
    EXPECT_FALSE(h.canUndo());
    EXPECT_THROW(h.undo(), std::logic_error);

    // A new step after undoing past the saved point: the saved state cannot come back.
    h.push(stepOf(9), "Paint");
    EXPECT_FALSE(h.canRedo());
    h.undo();
    EXPECT_TRUE(h.modified());

    h.clearUnsaved();
    EXPECT_TRUE(h.modified());
    h.clear();
    EXPECT_FALSE(h.modified());
}

// Each step keeps the label it came with; undo and redo name the step they would take.
TEST(History, LabelsFollowThePlaceInTheHistory) {
    History h;
    EXPECT_EQ(h.undoLabel(), "");
    h.push(stepOf(1), "Invert");
    h.push(stepOf(2), "Paint");
    EXPECT_EQ(h.undoLabel(), "Paint");
    EXPECT_EQ(h.redoLabel(), "");
    h.undo();
    EXPECT_EQ(h.undoLabel(), "Invert");
    EXPECT_EQ(h.redoLabel(), "Paint");
    h.undo();
    EXPECT_EQ(h.undoLabel(), "");
    EXPECT_EQ(h.redoLabel(), "Invert");
    h.push(stepOf(3), "Insert blank frame after");
    EXPECT_EQ(h.undoLabel(), "Insert blank frame after");
    EXPECT_EQ(h.redoLabel(), "");
}

// Past the bytes bound the oldest steps are forgotten, whatever the count allows; the newest
// step stays even when it alone is larger than the bound. The saved point moves with them.
TEST(History, BytesBoundForgetsTheOldestSteps) {
    History probe;
    probe.push(stepOf(1, 100), "Paint");
    const std::size_t oneStep = probe.bytesHeld() - History().bytesHeld();

    History h(1000, History().bytesHeld() + 3 * oneStep);
    for (int k = 1; k <= 10; ++k) {
        h.push(stepOf(k, 100), "Paint");
        EXPECT_LE(h.bytesHeld(), h.maxBytes());
    }
    EXPECT_EQ(h.size(), 3U);
    EXPECT_EQ(h.undo().changes[0].frame, 10);
    h.markSaved();  // at 9
    h.push(stepOf(11, 10000), "Huge");
    EXPECT_EQ(h.size(), 1U);
    EXPECT_EQ(h.undoLabel(), "Huge");
    EXPECT_TRUE(h.modified());
    h.undo();
    EXPECT_FALSE(h.modified()) << "the saved point moved with the forgotten steps";

    // Tighter bounds apply at once; with every step undone the redo steps go from the end.
    History r;
    for (int k = 1; k <= 5; ++k) r.push(stepOf(k), "Paint");
    for (int k = 0; k < 5; ++k) r.undo();
    r.setLimits(2, kHistoryBytes);
    EXPECT_EQ(r.size(), 2U);
    EXPECT_EQ(r.redo().changes[0].frame, 1);
    EXPECT_EQ(r.redo().changes[0].frame, 2);
    EXPECT_FALSE(r.canRedo());
}

TEST(History, UndoLabelsFromMenuTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"&Invert", "Invert"},
        {"Rotate le&ft", "Rotate left"},
        {"&Generate…", "Generate"},
        {"Scrolling text...", "Scrolling text"},
        {"Copy && paste", "Copy & paste"},
        {"Trailing &", "Trailing "},
        {"", ""},
    };
    for (const auto& [menu, label] : cases) EXPECT_EQ(undoLabelOf(menu), label) << menu;
}

}  // namespace
}  // namespace glint
