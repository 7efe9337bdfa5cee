#include "animation/frame_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "animation/tests/harness.h"
#include "core/command_states.h"

namespace glint {
namespace {

using test::Harness;

// Frame n of a harness animation has its first n cells lit: the frames are named by that count.
std::vector<int> frameNames(const Harness& h) {
    std::vector<int> names;
    for (int n = 1; n <= h.s.doc.frameCount(); ++n) {
        const std::vector<std::uint8_t> f = h.frame(n);
        names.push_back(static_cast<int>(std::count(f.begin(), f.end(), 1)));
    }
    return names;
}

struct FrameCase {
    const char* name;
    bool (*command)(Context&);
    int current;  // of three frames
    bool acts;
    std::vector<int> frames;  // 0: a blank frame
    const char* counter;
    const char* buttons;
};

// Every command at the first, a middle and the last of three frames.
TEST(FrameCommands, ActAtTheCurrentFrameAndSetTheButtons) {
    const FrameCase cases[] = {
        {"insert at the first", insertBlankFrameAfter, 1, true, {1, 0, 2, 3}, "2/4", "21 22 23 24 25 26"},
        {"insert in the middle", insertBlankFrameAfter, 2, true, {1, 2, 0, 3}, "3/4", "21 22 23 24 25 26"},
        {"insert at the last", insertBlankFrameAfter, 3, true, {1, 2, 3, 0}, "4/4", "21 22 25 26"},
        {"duplicate the first", duplicateFrame, 1, true, {1, 1, 2, 3}, "2/4", "21 22 23 24 25 26"},
        {"duplicate in the middle", duplicateFrame, 2, true, {1, 2, 2, 3}, "3/4", "21 22 23 24 25 26"},
        {"duplicate the last", duplicateFrame, 3, true, {1, 2, 3, 3}, "4/4", "21 22 25 26"},
        {"delete the first", deleteThisFrame, 1, true, {2, 3}, "1/2", "23 24 25 26"},
        {"delete in the middle", deleteThisFrame, 2, true, {1, 3}, "2/2", "21 22 25 26"},
        {"delete the last", deleteThisFrame, 3, true, {1, 2}, "2/2", "21 22 25 26"},
        {"first earlier", moveFrameEarlier, 1, false, {1, 2, 3}, "1/3", "23 24 25 26"},
        {"middle earlier", moveFrameEarlier, 2, true, {2, 1, 3}, "1/3", "23 24 25 26"},
        {"last earlier", moveFrameEarlier, 3, true, {1, 3, 2}, "2/3", "21 22 23 24 25 26"},
        {"first later", moveFrameLater, 1, true, {2, 1, 3}, "2/3", "21 22 23 24 25 26"},
        {"middle later", moveFrameLater, 2, true, {1, 3, 2}, "3/3", "21 22 25 26"},
        {"last later", moveFrameLater, 3, false, {1, 2, 3}, "3/3", "21 22 25 26"},
    };
    for (const FrameCase& c : cases) {
        Harness h;
        h.makeAnimation(3, c.current);
        // The buttons as the frame list leaves them at this frame.
        showFrameListButtons(h.s, h.c);
        EXPECT_EQ(c.command(h.ctx), c.acts) << c.name;
        EXPECT_EQ(frameNames(h), c.frames) << c.name;
        EXPECT_EQ(h.label2(), c.counter) << c.name;
        EXPECT_EQ(h.frameButtons(), c.buttons) << c.name;
        EXPECT_EQ(h.s.doc.frameStore().size(), static_cast<std::size_t>(h.s.doc.frameCount()) * 256)
            << c.name;
        EXPECT_EQ(h.gridBytes(), h.frame(h.s.doc.currentFrame())) << c.name;
        EXPECT_TRUE(h.dialogs.messages.empty()) << c.name;
    }
}

TEST(FrameCommands, DeletingTheOnlyFrameChangesNothing) {
    Harness h;
    h.makeAnimation(1);
    EXPECT_FALSE(deleteThisFrame(h.ctx));
    EXPECT_EQ(frameNames(h), std::vector<int>{1});
}

// The frame commands pass Add image's limit of 50; Add image hides itself there all the same.
TEST(FrameCommands, PassFiftyFramesAndHideAddImageThere) {
    Harness h;
    h.makeAnimation(49, 49);
    ASSERT_TRUE(insertBlankFrameAfter(h.ctx));
    EXPECT_EQ(h.label2(), "50/50");
    EXPECT_FALSE(h.visible(Ctl::Command25));
    ASSERT_TRUE(duplicateFrame(h.ctx));
    EXPECT_EQ(h.label2(), "51/51");
    ASSERT_TRUE(deleteThisFrame(h.ctx));
    ASSERT_TRUE(deleteThisFrame(h.ctx));
    EXPECT_EQ(h.label2(), "49/49");
    EXPECT_TRUE(h.visible(Ctl::Command25));
}

// At the document's limit a new frame is refused with a message, and nothing changes.
TEST(FrameCommands, NewFramesStopAtTheDocumentsLimit) {
    for (auto* command : {insertBlankFrameAfter, duplicateFrame}) {
        Harness h;
        h.makeAnimation(kMaxFrames, 5);
        const std::vector<std::uint8_t> before = h.s.doc.frameStore();
        EXPECT_FALSE(command(h.ctx));
        EXPECT_EQ(h.s.doc.frameStore(), before);
        EXPECT_EQ(h.s.doc.frameCount(), kMaxFrames);
        ASSERT_EQ(h.dialogs.messages.size(), 1u);
        EXPECT_NE(h.dialogs.messages[0].text.find("at most " + std::to_string(kMaxFrames) + " frames"),
                  std::string::npos);
    }
    Harness h;
    h.makeAnimation(kMaxFrames - 2, 1);
    EXPECT_FALSE(insertFramesAfter(h.ctx, std::vector<FrameBytes>(3)));
    EXPECT_EQ(h.s.doc.frameCount(), kMaxFrames - 2);
    EXPECT_TRUE(insertFramesAfter(h.ctx, std::vector<FrameBytes>(2)));
    EXPECT_EQ(h.s.doc.frameCount(), kMaxFrames);
}

// Frames are moved and copied as stored: bytes other than 0 and 1 come along unchanged.
TEST(FrameCommands, KeepEveryStoredByte) {
    Harness h;
    h.makeAnimation(2, 1);
    for (int k = 0; k < 256; ++k) h.s.doc.setByte(static_cast<std::size_t>(k), static_cast<std::uint8_t>(k));
    const std::vector<std::uint8_t> first = h.frame(1);
    ASSERT_TRUE(duplicateFrame(h.ctx));
    ASSERT_TRUE(moveFrameLater(h.ctx));
    EXPECT_EQ(h.frame(1), first);
    EXPECT_EQ(h.frame(3), first);
    EXPECT_EQ(frameNames(h)[1], 2);
}

TEST(FrameCommands, InsertManyAfterTheCurrentFrame) {
    Harness h;
    h.makeAnimation(3, 2);
    FrameBytes a{}, b{};
    a[0] = 1;
    b[255] = 1;
    ASSERT_TRUE(insertFramesAfter(h.ctx, {a, b}));
    EXPECT_EQ(frameNames(h), (std::vector<int>{1, 2, 1, 1, 3}));
    EXPECT_EQ(h.frame(4)[255], 1);
    EXPECT_EQ(h.label2(), "3/5");
    EXPECT_FALSE(insertFramesAfter(h.ctx, {}));
}

// While "Matrix off" blanks the grid, the commands keep it dark.
TEST(FrameCommands, KeepABlankedGridDark) {
    Harness h;
    h.makeAnimation(3, 3);
    h.s.view.screenBlank = 1;
    h.s.view.grid.fill(false);
    ASSERT_TRUE(moveFrameEarlier(h.ctx));
    EXPECT_EQ(h.gridBytes(), std::vector<std::uint8_t>(256, 0));
    EXPECT_EQ(h.label2(), "2/3");
}

}  // namespace
}  // namespace glint
