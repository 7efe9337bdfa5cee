// The frame commands and strokes as undo steps: one per user action, undone and redone exactly.
#include <gtest/gtest.h>

#include <functional>

#include "animation/frame_commands.h"
#include "window/tests/window_fixture.h"

namespace glint::test {
namespace {

struct Shown {
    std::vector<std::uint8_t> store;
    int current = 0;
    std::array<bool, kCells> grid{};
    std::string counter;
    std::string buttons;
    bool operator==(const Shown&) const = default;
};

Shown shown(const Window& w) {
    return {w.s().doc.frameStore(), w.s().doc.currentFrame(), gridCells(w.s()), w.c().caption(Ctl::Label2),
            w.frameButtons()};
}

// The buttons that the frame's place calls for.
std::string buttonsForPlace(const Window& w) {
    Window fresh;
    fresh.use(w.s().doc.frameStore(), w.s().doc.currentFrame());
    return fresh.frameButtons();
}

constexpr float centre(int cell) { return static_cast<float>(cell * 240 + 120); }

// A stroke along row 2 from column 1 to column 9 in one move, released beside the grid.
void stroke(Window& w) {
    w.form.setPaintByDragging(true);
    w.form.gridMousePress(centre(1), centre(2), false);
    w.form.gridMouseMove(centre(9), centre(2));
    w.form.gridMouseMove(5000.0f, centre(2));
    w.form.gridMouseRelease(5000.0f, centre(2));
}

struct EditCase {
    const char* name;
    std::function<bool(Window&)> edit;
    const char* label;  // of its undo step
};

const EditCase kEdits[] = {
    {"insert blank frame after",
     [](Window& w) { return w.form.edit(insertBlankFrameAfter, Cmd::InsertBlankFrame); },
     "Insert blank frame after"},
    {"duplicate", [](Window& w) { return w.form.edit(duplicateFrame, Cmd::DuplicateFrame); },
     "Duplicate frame"},
    {"delete this frame", [](Window& w) { return w.form.edit(deleteThisFrame, Cmd::DeleteThisFrame); },
     "Delete this frame"},
    {"move earlier", [](Window& w) { return w.form.edit(moveFrameEarlier, Cmd::MoveFrameEarlier); },
     "Move frame earlier"},
    {"move later", [](Window& w) { return w.form.edit(moveFrameLater, Cmd::MoveFrameLater); },
     "Move frame later"},
    {"generated frames",
     [](Window& w) {
         const std::vector<FrameBytes> frames(5, FrameBytes{1, 1, 1});
         return w.form.edit([&](Context& ctx) { return insertFramesAfter(ctx, frames); }, Cmd::Generate);
     },
     "Generate"},
    {"stroke",
     [](Window& w) {
         stroke(w);
         return true;
     },
     "Paint"},
};

// Each command at the first, middle and last of three frames (those it can act on): one step;
// undo gives back the store byte for byte, the frame, the grid, the counter and the buttons its
// place calls for; redo gives back the edit.
TEST(FrameUndo, EachCommandIsOneStepUndoneAndRedoneExactly) {
    for (const EditCase& e : kEdits) {
        for (int current : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << e.name << " at frame " << current);
            Window w;
            w.use(everyValueFrames(3), current);
            const Shown before = shown(w);
            const bool acted = e.edit(w);
            if ((e.name == std::string("move earlier") && current == 1) ||
                (e.name == std::string("move later") && current == 3)) {
                EXPECT_FALSE(acted);
                EXPECT_EQ(shown(w), before);
                EXPECT_FALSE(w.form.canUndo());
                continue;
            }
            ASSERT_TRUE(acted);
            const Shown after = shown(w);
            ASSERT_NE(after.store, before.store);
            EXPECT_EQ(after.buttons, buttonsForPlace(w));
            EXPECT_EQ(w.form.history().size(), 1U);
            EXPECT_TRUE(w.form.isModified());
            EXPECT_EQ(w.form.undoText(), std::string("Undo ") + e.label);

            w.form.undo();
            EXPECT_EQ(shown(w), before);
            EXPECT_FALSE(w.form.isModified());
            EXPECT_EQ(w.form.redoText(), std::string("Redo ") + e.label);
            w.form.redo();
            EXPECT_EQ(shown(w), after);
        }
    }
}

// A stroke that changes no cell, or one refused, leaves no step; the press of a stroke before any
// move is already part of it.
TEST(FrameUndo, StrokesThatChangeNothingAreNoSteps) {
    Window w;
    w.form.setPaintByDragging(true);
    w.form.gridMousePress(centre(0), centre(0), true);  // right button over unlit cells
    w.form.gridMouseMove(centre(15), centre(0));
    w.form.gridMouseRelease(centre(15), centre(0));
    EXPECT_EQ(w.form.history().size(), 0U);

    w.click(Ctl::Command27);  // the grid blanked: the stroke is refused
    w.form.gridMousePress(centre(0), centre(0), false);
    w.form.gridMouseRelease(centre(5), centre(0));
    w.click(Ctl::Command27);
    EXPECT_EQ(w.form.history().size(), 0U);

    // A command in the middle of a stroke closes it: the stroke and the command are two steps.
    w.form.gridMousePress(centre(0), centre(0), false);
    w.form.gridMouseMove(centre(3), centre(0));
    w.click(Ctl::Command10);  // Invert
    w.form.gridMouseMove(centre(8), centre(0));
    w.form.gridMouseRelease(centre(8), centre(0));
    EXPECT_EQ(w.form.history().size(), 2U);
    w.form.undo();
    w.form.undo();
    EXPECT_EQ(w.s().doc.frameStore(), std::vector<std::uint8_t>(kCells, 0));
}

}  // namespace
}  // namespace glint::test
