#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "animation/animation.h"
#include "animation/glint_format.h"
#include "animation/tests/harness.h"
#include "core/frames.h"

namespace glint {
namespace {

using test::Harness;

// Four frames, frame 2 shown 500 ms and frames 3-4 120 ms, frames 1-2 played three times.
const Timing kTiming{{0, 500, 120, 120}, {{1, 2, 3, "wink"}}};

class GlintFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Harness h;
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    void timedAnimation() {
        h.makeAnimation(4, 2);
        h.s.doc.setTiming(kTiming);
    }
    void save(const std::string& answer) {
        h.answer(answer);
        saveFile(h.ctx);
    }
    void load(const std::string& p) {
        h.answer(p);
        loadFile(h.ctx);
    }
};

TEST_F(GlintFiles, SavedAndLoadedWithItsTiming) {
    timedAnimation();
    save(path("wink"));  // a name without extension: .glint, which keeps the timing
    EXPECT_EQ(h.s.filePath, path("wink.glint"));
    EXPECT_EQ(test::readBytes(dir.filePath("wink.glint")), glintText(test::countingFrames(4), kTiming));
    EXPECT_TRUE(h.dialogs.messages.empty());

    Harness other;
    other.answer(path("wink.glint"));
    loadFile(other.ctx);
    EXPECT_EQ(other.s.doc.frameStore(), test::countingFrames(4));
    EXPECT_EQ(other.s.doc.timing(), kTiming);
    EXPECT_EQ(other.s.windowCaption, "GLINTBOARD - " + path("wink.glint"));
    EXPECT_EQ(other.label2(), "1/4");
}

TEST_F(GlintFiles, TheSaveDialogOffersGlintFirstForATimedAnimation) {
    timedAnimation();
    saveFile(h.ctx);
    ASSERT_EQ(h.dialogs.saved.size(), 1u);
    EXPECT_EQ(h.dialogs.saved[0].filter,
              "Glintboard animations (*.glint)|*.glint|Файлы команд (*.led)|*.led|Все файлы(*.*)|*.*|");
    EXPECT_EQ(h.dialogs.saved[0].defaultSuffix, "glint");
}

// A .led keeps the frames byte for byte as ever, and the user is told exactly what was left out.
TEST_F(GlintFiles, SavingTimingToLedWritesTheSameBytesAndSaysWhatIsDropped) {
    timedAnimation();
    h.s.doc.setByte(7, 200);  // a value other than 0 and 1, which .led keeps
    save(path("wink.led"));
    std::vector<std::uint8_t> cells = test::countingFrames(4);
    cells[7] = 200;
    EXPECT_EQ(test::readBytes(dir.filePath("wink.led")), test::ledText(cells));
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    EXPECT_EQ(
        h.dialogs.messages[0].text,
        "The file \"" + path("wink.led") +
            "\" was saved without the durations of 3 frames (2-4) and the section \"wink\" (frames 1-2 × "
            "3): a .led file holds frames only. Save it as .glint to keep them.");
    EXPECT_EQ(h.dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(h.s.filePath, path("wink.led"));

    // .glint keeps only lit and dark, and says so.
    save(path("wink.glint"));
    ASSERT_EQ(h.dialogs.messages.size(), 2u);
    EXPECT_EQ(h.dialogs.messages[1].text, "The file \"" + path("wink.glint") +
                                              "\" was saved without the cells that hold values other than 0 "
                                              "and 1, which it keeps as dark.");

    // Without timing, nothing is said.
    Harness plain;
    plain.makeAnimation(2);
    plain.answer(path("plain.led"));
    saveFile(plain.ctx);
    EXPECT_TRUE(plain.dialogs.messages.empty());
    EXPECT_EQ(test::readBytes(dir.filePath("plain.led")), test::ledText(test::countingFrames(2)));
}

TEST_F(GlintFiles, ABadFileIsRefusedWithItsLineAndChangesNothing) {
    timedAnimation();
    const WindowState before = h.s;
    test::writeBytes(dir.filePath("bad.glint"), "glint 1\n0000\n");
    load(path("bad.glint"));
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    EXPECT_EQ(h.dialogs.messages[0].text,
              "The file \"" + path("bad.glint") +
                  "\" was not loaded: line 2: a frame line holds 16 rows of four hex digits and an optional "
                  "duration; this one holds 1 field.");
    EXPECT_EQ(h.s.doc.frameStore(), before.doc.frameStore());
    EXPECT_EQ(h.s.doc.timing(), kTiming);
    EXPECT_EQ(h.s.filePath, before.filePath);
}

// A .glint text is known by its first line, whatever the file is called.
TEST_F(GlintFiles, AGlintTextUnderAnotherNameLoadsAsGlint) {
    test::writeBytes(dir.filePath("renamed.led"), glintText(test::countingFrames(4), kTiming));
    load(path("renamed.led"));
    EXPECT_TRUE(h.dialogs.messages.empty());
    EXPECT_EQ(h.s.doc.timing(), kTiming);
    EXPECT_EQ(h.s.doc.frameCount(), 4);
}

// A playlist stays as it always was; it names .glint files with their extension, or without one
// where no .led of that name is there.
TEST_F(GlintFiles, TheSlideshowPlaysGlintFilesWithTheirTiming) {
    QDir(dir.path()).mkdir("sub");
    test::writeBytes(dir.filePath("a.glint"), glintText(test::countingFrames(2), {{}, {{2, 2, 2, ""}}}));
    test::writeBytes(dir.filePath("sub/b.glint"), glintText(test::countingFrames(1), {{300}, {}}));
    test::writeBytes(dir.filePath("show.pat"), "a\r\nsub\\b.glint\r\n");
    h.answer(path("show.pat"));
    slideshow(h.ctx);
    ASSERT_TRUE(h.dialogs.messages.empty());
    EXPECT_EQ(h.s.windowCaption, "GLINTBOARD - " + path("show.pat") + "\\a.glint");
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        playbackTick(h.ctx);
        frames.push_back(h.s.doc.currentFrame() * 10 + h.s.doc.frameCount());
    }
    EXPECT_EQ(frames, (std::vector<int>{22, 22, 11, 12}));  // frame 2 twice, then b, then a again
    EXPECT_EQ(h.s.run.timer(RunTimer::Playback).interval, h.s.run.tickIntervalMs);
    EXPECT_EQ(h.s.run.playlistIndex, 0);
}

}  // namespace
}  // namespace glint
