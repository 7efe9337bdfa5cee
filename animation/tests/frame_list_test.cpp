/*
 * Drives the frame-list commands from given starting states and checks the counter and which of
 * buttons 21 to 26 are shown afterwards. The buttons are set by hand before each case, so a button
 * a command leaves alone keeps whatever was set. The cases therefore show which buttons each
 * command updates. Every case also checks the store size, the grid and the frames' pictures.
 */
#include <gtest/gtest.h>

#include "animation/animation.h"
#include "animation/tests/harness.h"

namespace glint {
namespace {

using test::Harness;

// A start state (frames, current frame, buttons shown), a sequence of commands, and what follows.
struct Step {
    const char* name;
    int frames;
    int current;
    // Space-separated two-digit button numbers, in the same form that frameButtons() reports.
    const char* buttonsBefore;
    std::vector<void (*)(Context&)> commands;
    const char* counter;
    const char* buttonsAfter;
};

// Hides all six buttons, then shows each two-digit number found at offsets 0, 3, 6 and so on, so
// "23 24 26" shows 23, 24 and 26.
void setButtons(Harness& h, const char* buttons) {
    for (int n = 21; n <= 26; ++n) h.c.hide(commandButton(n));
    std::string list = buttons;
    for (std::size_t pos = 0; pos < list.size(); pos += 3)
        h.c.show(commandButton(std::stoi(list.substr(pos, 2))));
}

TEST(FrameList, CommandsUpdateOnlyTheButtonsTheyName) {
    // Around 50 frames: adding to 49 hides button 25, and adding at 50 keeps 50 frames and hides
    // it. Deleting from 50 shows it again, and a loaded 60 frames still grows to 61 with 25 left
    // shown.
    const Step cases[] = {
        {"add to one frame", 1, 1, "25", {addImage}, "1/2", "23 24 25 26"},
        {"previous from 2 hides first and previous",
         3,
         2,
         "21 22 23 24 25 26",
         {previousImage},
         "1/3",
         "23 24 25 26"},
        {"previous at 1 stays at 1", 3, 1, "23 24 25 26", {previousImage}, "1/3", "23 24 25 26"},
        {"next to the last hides next and last",
         3,
         2,
         "21 22 23 24 25 26",
         {nextImage},
         "3/3",
         "21 22 25 26"},
        {"next at the last stays", 3, 3, "21 22 25 26", {nextImage}, "3/3", "21 22 25 26"},
        {"first", 3, 3, "21 22 25 26", {firstImage}, "1/3", "23 24 25 26"},
        {"last", 3, 1, "23 24 25 26", {lastImage}, "3/3", "21 22 25 26"},
        {"first on one frame", 1, 1, "25", {firstImage}, "1/1", "25"},
        {"delete at 1/3", 3, 1, "23 24 25 26", {deleteImage}, "1/2", "23 24 25 26"},
        {"delete at 3/3", 3, 3, "21 22 25 26", {deleteImage}, "2/2", "21 22 25 26"},
        {"delete at 2/3 leaves next and last",
         3,
         2,
         "21 22 23 24 25 26",
         {deleteImage},
         "2/2",
         "21 22 23 24 25 26"},
        {"then next stays at 2/2",
         3,
         2,
         "21 22 23 24 25 26",
         {deleteImage, nextImage},
         "2/2",
         "21 22 23 24 25 26"},
        {"delete down to one frame", 3, 1, "23 24 25 26", {deleteImage, deleteImage}, "1/1", "25"},
        {"delete on one frame keeps one", 1, 1, "25", {deleteImage}, "1/1", "25"},
        {"delete from 50 shows add", 50, 1, "23 24 26", {deleteImage}, "1/49", "23 24 25 26"},
        {"add to 50 hides add", 49, 1, "23 24 25 26", {addImage}, "1/50", "23 24 26"},
        {"add at 50 stays at 50", 50, 1, "23 24 25 26", {addImage}, "1/50", "23 24 26"},
        {"add to a loaded 60", 60, 1, "23 24 25 26", {addImage}, "1/61", "23 24 25 26"},
    };
    for (const Step& c : cases) {
        Harness h;
        h.makeAnimation(c.frames, c.current);
        setButtons(h, c.buttonsBefore);
        const std::vector<std::uint8_t> before = h.s.doc.frameStore();
        // The commands run in the listed order on the same harness.
        for (auto* command : c.commands) command(h.ctx);
        EXPECT_EQ(h.label2(), c.counter) << c.name;
        EXPECT_EQ(h.frameButtons(), c.buttonsAfter) << c.name;
        EXPECT_EQ(h.s.doc.frameStore().size(), static_cast<std::size_t>(h.s.doc.frameCount()) * 256)
            << c.name;
        // The grid must show the current frame after every case.
        EXPECT_EQ(h.gridBytes(), h.frame(h.s.doc.currentFrame())) << c.name;
        // Frames that are kept keep their pictures; new ones are blank.
        for (int n = 1; n <= h.s.doc.frameCount(); ++n) {
            // Each frame number up to the starting count is compared with the bytes at the same
            // place before. Numbers past it are new and must be dark.
            if (n <= c.frames)
                EXPECT_EQ(h.frame(n),
                          std::vector<std::uint8_t>(before.begin() + (n - 1) * 256, before.begin() + n * 256))
                    << c.name << " frame " << n;
            else
                EXPECT_EQ(h.frame(n), std::vector<std::uint8_t>(256, 0)) << c.name << " frame " << n;
        }
    }
}

// A fresh harness starts at one frame, so 49 additions reach 1/50. Button 25 is shown before each
// addition and hidden at the end.
TEST(FrameList, AddImageFortyNineTimesReachesTheLimit) {
    Harness h;
    for (int i = 0; i < 49; ++i) {
        ASSERT_TRUE(h.visible(Ctl::Command25)) << i;
        addImage(h.ctx);
    }
    EXPECT_EQ(h.label2(), "1/50");
    EXPECT_FALSE(h.visible(Ctl::Command25));
}

}  // namespace
}  // namespace glint
