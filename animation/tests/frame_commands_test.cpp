#include "animation/frame_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "animation/tests/harness.h"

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

TEST(FrameCommands, DeletingTheOnlyFrameChangesNothing) {
    Harness h;
    h.makeAnimation(1);
    EXPECT_FALSE(deleteThisFrame(h.ctx));
    EXPECT_EQ(frameNames(h), std::vector<int>{1});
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
    ASSERT_TRUE(moveFrameEarlier(h.ctx));
    EXPECT_EQ(h.gridBytes(), std::vector<std::uint8_t>(256, 0));
    EXPECT_EQ(h.label2(), "2/3");
}

}  // namespace
}  // namespace glint
