/*
 * Checks the Fill, Copy and Paste image commands through the EditingTest fixture. Each test sets
 * the grid with setImage, runs a command on ctx, and compares the cells shown against the frame
 * store with expectStoredAsShown. Fill follows s.fillToggle rather than what the grid shows.
 * port.nulregs counts register clears, which shows which commands reach the port. A parameterised
 * suite then runs every image command with the screen blanked and expects no state to change.
 */
#include <string>

#include "editing_fixture.h"

namespace glint::test {
namespace {

using FillTest = EditingTest;

TEST_F(FillTest, AlternatesSetAllAndClearAll) {
    // With the toggle at 0, Fill lights all 256 cells whatever was lit before and sets the toggle
    // to 1.
    setImage({7});
    fillImage(ctx);
    EXPECT_EQ(shownCells().size(), 256U);
    EXPECT_EQ(s.fillToggle, 1);
    expectStoredAsShown();

    fillImage(ctx);
    EXPECT_TRUE(shownCells().empty());
    EXPECT_EQ(s.fillToggle, 0);
    expectStoredAsShown();
    // Each Fill clears the registers once, so two calls give a count of 2.
    EXPECT_EQ(port.nulregs, 2);
}

TEST_F(FillTest, FollowsItsOwnLastActionNotTheGrid) {
    fillImage(ctx);  // set all
    for (int k : {0, 1, 2, 100}) {
        // Cell k sits at column k % 16 and row k / 16, and each cell spans 240 layout units. The
        // +1 lands just inside the cell: k = 100 gives (4 * 240 + 1, 6 * 240 + 1). Each release
        // toggles that cell.
        pointerMove(ctx, static_cast<float>(k % 16) * 240.0f + 1, static_cast<float>(k / 16) * 240.0f + 1);
        pointerRelease(ctx);
    }
    setImage({});  // even a grid cleared by hand
    fillImage(ctx);
    EXPECT_TRUE(shownCells().empty()) << "the next click still clears all";
    fillImage(ctx);
    EXPECT_EQ(shownCells().size(), 256U);
}

TEST_F(FillTest, ChangesOnlyTheCurrentFrame) {
    useFrames(4, 2);
    const auto before = s.doc.frameStore();
    fillImage(ctx);
    for (std::size_t i = 0; i < s.doc.frameStore().size(); ++i)
        ASSERT_EQ(s.doc.frameStore()[i], i / kCells == 1 ? 1 : before[i]) << "byte " << i;
}

using ClipboardTest = EditingTest;

TEST_F(ClipboardTest, PasteBeforeAnyCopyClearsTheImage) {
    setImage({0, 17, 255});
    pasteImage(ctx);
    EXPECT_TRUE(shownCells().empty());
    expectStoredAsShown();
}

TEST_F(ClipboardTest, CarriesAnImageFromOneFrameToAnother) {
    useFrames(5, 2);
    setImage(unevenImage());
    const FrameBytes frame2 = currentFrameBytes(s);
    copyImage(ctx);
    const FrameBytes clip = s.clipboardFrame;
    EXPECT_EQ(clip, frame2);

    s.doc.setCurrentFrame(5);  // as the frame-list commands step
    pasteImage(ctx);
    expectStoredAsShown();
    EXPECT_EQ(currentFrameBytes(s), frame2);
    s.doc.setCurrentFrame(2);
    EXPECT_EQ(currentFrameBytes(s), frame2);
    // Paste reads the clipboard without emptying or changing it.
    EXPECT_EQ(s.clipboardFrame, clip);
}

TEST_F(ClipboardTest, SurvivesANewAnimation) {
    setImage({5, 80});
    copyImage(ctx);
    // Load and New swap in another store and show its first frame; the clipboard stays.
    s.doc.assign(std::vector<std::uint8_t>(3 * kCells, 0));
    // The new store has three zeroed frames and one lit byte. Paste must overwrite that byte, not
    // merge with it.
    s.doc.setByte(10, 1);
    pasteImage(ctx);
    EXPECT_EQ(shownCells(), (std::vector<int>{5, 80}));
    expectStoredAsShown();
}

TEST_F(ClipboardTest, PasteUndoesDrawingSinceTheCopy) {
    setImage({5, 80});
    copyImage(ctx);
    pointerRelease(ctx);  // cell 0 on
    pointerMove(ctx, 5 * 240.0f, 1.0f);
    pointerRelease(ctx);  // cell 5 off
    pasteImage(ctx);
    EXPECT_EQ(shownCells(), (std::vector<int>{5, 80}));
    expectStoredAsShown();
}

TEST_F(ClipboardTest, CopyTakesTheGridAndTouchesNothingElse) {
    setImage({1, 2});
    s.doc.setByte(3, 2);  // a hand-edited value, shown unlit: not what Copy takes
    const auto store = s.doc.frameStore();
    copyImage(ctx);
    // Only cells lit on the grid reach the clipboard as 1, so byte 3 stays 0 here.
    FrameBytes expected{};
    expected[1] = expected[2] = 1;
    EXPECT_EQ(s.clipboardFrame, expected);
    EXPECT_EQ(s.doc.frameStore(), store);
    pasteImage(ctx);
    EXPECT_EQ(port.nulregs, 0) << "Copy and Paste leave the registers alone";
}

// While "Matrix off" blanks the grid, the image commands leave the picture, the clipboard, the
// fill button and the registers alone: the dark grid is not the user's picture.
struct Command {
    const char* name;
    void (*run)(Context&);
};

class BlankedGrid : public EditingTest, public ::testing::WithParamInterface<Command> {};

TEST_P(BlankedGrid, CommandDoesNothing) {
    useFrames(2, 2);
    setImage(unevenImage());
    copyImage(ctx);
    // Copying one picture and then showing another makes the clipboard differ from the grid. A
    // Copy or Paste that did run would then change something these checks compare.
    setImage({9, 10});
    s.view.screenBlank = 1;
    // A copy of the whole window state, compared field by field after the command.
    const WindowState before = s;

    GetParam().run(ctx);

    EXPECT_EQ(gridCells(s), gridCells(before));
    EXPECT_EQ(s.doc.frameStore(), before.doc.frameStore());
    EXPECT_EQ(s.clipboardFrame, before.clipboardFrame);
    EXPECT_EQ(s.fillToggle, before.fillToggle);
    EXPECT_EQ(port.nulregs, 0);
}

// Every image command, with the name ByName uses to label its instantiation.
const Command kCommands[] = {
    {"Invert", invertImage},
    {"VerticalFlip", verticalFlip},
    {"HorizontalFlip", horizontalFlip},
    {"Up", shiftUp},
    {"Down", shiftDown},
    {"Left", shiftLeft},
    {"Right", shiftRight},
    {"RotateLeft", rotateLeft},
    {"RotateRight", rotateRight},
    {"Fill", fillImage},
    {"Copy", copyImage},
    {"Paste", pasteImage},
};

INSTANTIATE_TEST_SUITE_P(Image, BlankedGrid, ::testing::ValuesIn(kCommands), ByName());

}  // namespace
}  // namespace glint::test
