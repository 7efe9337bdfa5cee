// Undo and redo through the window model: one step per user action, every edit kind.
#include <gtest/gtest.h>

#include <functional>

#include "window/tests/window_fixture.h"

namespace glint::test {
namespace {

// What undo and redo must bring back: the whole document and what the window shows of it.
struct Shown {
    std::vector<std::uint8_t> store;
    int current = 0;
    std::array<bool, kCells> grid{};
    std::string counter;
    bool operator==(const Shown&) const = default;
};

Shown shown(const Window& w) {
    return {w.s().doc.frameStore(), w.s().doc.currentFrame(), gridCells(w.s()), w.c().caption(Ctl::Label2)};
}

// After undo and redo the frame-list buttons are those the frame's place calls for (a command's
// own rules may leave one shown that lost its use, as Delete image at 2/3 does with Next).
std::string buttonsForPlace(const Window& w) {
    Window fresh;
    fresh.use(w.s().doc.frameStore(), w.s().doc.currentFrame());
    return fresh.frameButtons();
}

// The grid shows the current frame as stored: exactly its cells of value 1 lit.
void expectGridShowsCurrentFrame(const Window& w) {
    const FrameBytes f = currentFrameBytes(w.s());
    for (int k = 0; k < kCells; ++k) ASSERT_EQ(gridCells(w.s())[k], f[k] == 1) << "cell " << k;
}

struct EditCase {
    const char* name;
    std::function<void(Window&)> edit;
    const char* label;  // of its undo step
};

const EditCase kEdits[] = {
    {"cell toggle", [](Window& w) { w.drawCell(3, 4); }, "Paint"},
    {"vertical flip", [](Window& w) { w.click(Ctl::Command5); }, "Flip vertically"},
    {"up", [](Window& w) { w.click(Ctl::Command6); }, "Shift up"},
    {"horizontal flip", [](Window& w) { w.click(Ctl::Command7); }, "Flip horizontally"},
    {"left", [](Window& w) { w.click(Ctl::Command9); }, "Shift left"},
    {"invert", [](Window& w) { w.click(Ctl::Command10); }, "Invert"},
    {"right", [](Window& w) { w.click(Ctl::Command11); }, "Shift right"},
    {"set all", [](Window& w) { w.click(Ctl::Command12); }, "Set all / Clear all"},
    {"clear all",
     [](Window& w) {
         w.click(Ctl::Command12);
         w.form.undo();
         w.click(Ctl::Command12);
     },
     "Set all / Clear all"},
    {"rotate left", [](Window& w) { w.click(Ctl::Command13); }, "Rotate left"},
    {"down", [](Window& w) { w.click(Ctl::Command14); }, "Shift down"},
    {"rotate right", [](Window& w) { w.click(Ctl::Command15); }, "Rotate right"},
    {"paste",
     [](Window& w) {
         w.form.stateForTest().clipboardFrame.fill(1);
         w.click(Ctl::Command16);
     },
     "Paste"},
    {"add image", [](Window& w) { w.click(Ctl::Command25); }, "Add image"},
    {"delete image", [](Window& w) { w.click(Ctl::Command26); }, "Delete image"},
};

// Each edit is one step named after its command: undo gives back the store byte for byte
// (values 2..255 included), the frame, the grid, the counter and the frame-list buttons; redo
// gives back the edit.
TEST(Undo, EveryEditKindIsOneStepUndoneAndRedoneExactly) {
    for (const EditCase& e : kEdits) {
        SCOPED_TRACE(e.name);
        Window w;
        w.use(everyValueFrames(3), 2);
        EXPECT_EQ(w.form.undoText(), "Undo");
        EXPECT_EQ(w.form.redoText(), "Redo");
        const Shown before = shown(w);
        e.edit(w);
        const Shown after = shown(w);
        ASSERT_NE(after.store, before.store);
        ASSERT_TRUE(w.form.canUndo());
        EXPECT_FALSE(w.form.canRedo());
        EXPECT_EQ(w.form.undoText(), std::string("Undo ") + e.label);
        EXPECT_EQ(w.form.redoText(), "Redo");

        w.form.undo();
        EXPECT_EQ(shown(w), before);
        expectGridShowsCurrentFrame(w);
        EXPECT_EQ(w.frameButtons(), buttonsForPlace(w));
        EXPECT_FALSE(w.form.canUndo());
        EXPECT_TRUE(w.form.canRedo());
        EXPECT_EQ(w.form.undoText(), "Undo");
        EXPECT_EQ(w.form.redoText(), std::string("Redo ") + e.label);

        w.form.redo();
        EXPECT_EQ(shown(w), after);
        expectGridShowsCurrentFrame(w);
        EXPECT_EQ(w.frameButtons(), buttonsForPlace(w));
        EXPECT_FALSE(w.form.canRedo());
    }
}

// The history's bytes bound holds through the window: a tight bound keeps the newest steps only,
// and those undo exactly.
TEST(Undo, TheBytesBoundForgetsTheOldestEdits) {
    Window w;
    w.use(everyValueFrames(3), 2);
    w.form.setHistoryLimits(kHistoryDepth, 4096);
    std::vector<std::vector<std::uint8_t>> states{w.s().doc.frameStore()};
    for (int k = 0; k < 40; ++k) {
        w.click(k % 2 == 0 ? Ctl::Command10 : Ctl::Command13);  // Invert, Rotate left
        states.push_back(w.s().doc.frameStore());
        EXPECT_LE(w.form.history().bytesHeld(), 4096U);
    }
    const std::size_t kept = w.form.history().size();
    EXPECT_GT(kept, 1U);
    EXPECT_LT(kept, 40U);
    for (std::size_t k = 0; k < kept; ++k) w.form.undo();
    EXPECT_FALSE(w.form.canUndo());
    EXPECT_EQ(w.s().doc.frameStore(), states[40 - kept]);
}

// Commands that change nothing in the animation leave no step behind.
TEST(Undo, CommandsThatChangeNoFrameAreNoSteps) {
    Window w;
    w.use(everyValueFrames(3), 2);
    for (Ctl id :
         {Ctl::Command8, Ctl::Command21, Ctl::Command23, Ctl::Command2, Ctl::Command27, Ctl::Command27})
        w.click(id);
    w.click(Ctl::Command27);
    w.click(Ctl::Command10);  // refused while the grid is blanked
    w.click(Ctl::Command27);
    EXPECT_FALSE(w.form.canUndo());
    EXPECT_EQ(w.form.history().size(), 0U);
}

// Add and Delete image undone at the ends of the list: the buttons follow the frame's place.
TEST(Undo, AddAndDeleteImageButtonsFollowTheRestoredPlace) {
    struct Case {
        const char* name;
        int frames, current;
        Ctl command;
        const char* afterEdit;
        const char* afterUndo;
    };
    const Case cases[] = {
        {"add to one frame", 1, 1, Ctl::Command25, "23 24 25 26", "25"},
        {"add the fiftieth", 49, 49, Ctl::Command25, "21 22 23 24 26", "21 22 25 26"},
        {"delete the last shown", 3, 3, Ctl::Command26, "21 22 25 26", "21 22 25 26"},
        {"delete down to one", 2, 1, Ctl::Command26, "25", "23 24 25 26"},
        {"delete from fifty", 50, 50, Ctl::Command26, "21 22 25 26", "21 22 26"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Window w;
        w.use(everyValueFrames(k.frames), k.current);
        const std::vector<std::uint8_t> store = w.s().doc.frameStore();
        w.click(k.command);
        EXPECT_EQ(w.frameButtons(), k.afterEdit);
        w.form.undo();
        EXPECT_EQ(w.frameButtons(), k.afterUndo);
        EXPECT_EQ(w.s().doc.frameStore(), store);
        EXPECT_EQ(w.s().doc.currentFrame(), k.current);
        EXPECT_EQ(w.c().caption(Ctl::Label2), frameCounterText(w.s()));
    }
}

// Steps are undone last first and redone in order; a new edit drops what was undone.
TEST(Undo, StepsUndoInReverseAndANewEditDropsTheRedoSteps) {
    Window w;
    std::vector<std::vector<std::uint8_t>> states{w.s().doc.frameStore()};
    for (int k = 0; k < 5; ++k) {
        w.drawCell(k, k);
        states.push_back(w.s().doc.frameStore());
    }
    w.click(Ctl::Command25);
    w.click(Ctl::Command23);  // to frame 2: not a step
    w.drawCell(9, 9);
    w.form.undo();
    EXPECT_EQ(w.s().doc.currentFrame(), 2) << "undo shows the frame the step changed";
    w.form.undo();
    for (int k = 5; k > 0; --k) {
        EXPECT_EQ(w.s().doc.frameStore(), states[static_cast<std::size_t>(k)]);
        w.form.undo();
    }
    EXPECT_EQ(w.s().doc.frameStore(), states[0]);
    w.form.redo();
    w.form.redo();
    EXPECT_EQ(w.s().doc.frameStore(), states[2]);
    w.click(Ctl::Command10);
    EXPECT_FALSE(w.form.canRedo());
}

// A thousand single-cell edits can all be taken back.
TEST(Undo, KeepsAtLeastAThousandSteps) {
    Window w;
    const std::vector<std::uint8_t> start = w.s().doc.frameStore();
    for (int k = 0; k < 1000; ++k) w.drawCell(k % 16, (k / 16) % 16);
    int undone = 0;
    while (w.form.canUndo()) {
        w.form.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 1000);
    EXPECT_EQ(w.s().doc.frameStore(), start);
}

// Undo is unavailable while playback or an effect runs, like the edit buttons.
TEST(Undo, UnavailableWhileSomethingRuns) {
    for (Ctl start : {Ctl::Command33, Ctl::Command31, Ctl::Command29, Ctl::Command30}) {
        SCOPED_TRACE(ctlName(start));
        Window w;
        w.drawCell(0, 0);
        w.form.undo();
        w.click(start);
        w.form.stateForTest();
        EXPECT_FALSE(w.form.canUndo());
        EXPECT_FALSE(w.form.canRedo());
        const std::vector<std::uint8_t> store = w.s().doc.frameStore();
        w.form.redo();
        EXPECT_EQ(w.s().doc.frameStore(), store);
        w.click(Ctl::Command33);  // Stop
        EXPECT_TRUE(w.form.canRedo());
        w.form.redo();
        EXPECT_EQ(w.s().doc.frameStore()[0], 1);
    }
}

// Undo while the grid is blanked restores the store and leaves the grid dark.
TEST(Undo, WhileBlankedTheGridStaysDark) {
    Window w;
    w.drawCell(0, 0);
    w.click(Ctl::Command27);
    w.form.undo();
    EXPECT_EQ(w.s().doc.frameStore()[0], 0);
    for (bool lit : gridCells(w.s())) EXPECT_FALSE(lit);
}

// Load, New and a slideshow put another animation in place: a new history, not modified.
TEST(Undo, NewStartsANewHistory) {
    Window w;
    w.drawCell(0, 0);
    w.drawCell(0, 1);
    w.form.undo();
    w.click(Ctl::Command18);
    EXPECT_FALSE(w.form.canUndo());
    EXPECT_FALSE(w.form.canRedo());
    EXPECT_FALSE(w.form.isModified());
}

// The modified mark follows the history exactly: undoing back to the saved state is no change.
TEST(Modified, FollowsTheSavedPointOfTheHistory) {
    Window w;
    const auto mark = [&w] { return w.form.titleWithModifiedMark(); };
    EXPECT_FALSE(w.form.isModified());
    EXPECT_EQ(mark(), "GLINTBOARD v1.1");
    w.drawCell(1, 1);
    EXPECT_TRUE(w.form.isModified());
    EXPECT_EQ(mark(), "GLINTBOARD v1.1[*]");
    w.form.undo();
    EXPECT_FALSE(w.form.isModified());
    w.form.redo();
    EXPECT_TRUE(w.form.isModified());
    w.drawCell(1, 2);
    w.form.undo();
    EXPECT_TRUE(w.form.isModified());
    w.form.undo();
    EXPECT_FALSE(w.form.isModified());
    w.form.redo();
    // A different edit after undoing: the saved state can no longer be reached by redo.
    w.form.undo();
    w.drawCell(5, 5);
    w.form.undo();
    EXPECT_FALSE(w.form.isModified());
    w.form.redo();
    EXPECT_TRUE(w.form.isModified());
}

TEST(Modified, ACaptionHoldingTheMarkKeepsIt) {
    Window w;
    w.form.stateForTest().windowCaption = "GLINTBOARD - /tmp/a[*]b.led";
    EXPECT_EQ(w.form.titleWithModifiedMark(), "GLINTBOARD - /tmp/a[*][*]b.led");
    w.drawCell(0, 0);
    EXPECT_EQ(w.form.titleWithModifiedMark(), "GLINTBOARD - /tmp/a[*][*]b.led[*]");
}

}  // namespace
}  // namespace glint::test
