// Opening a file named from outside (command line, drop, recent files), Save to the animation's own
// file, and the reasons a refused playlist gives.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "animation/animation.h"
#include "animation/tests/harness.h"

namespace glint {
namespace {

using test::Harness;

class OpenSave : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Harness h;
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    std::string put(const char* name, const std::string& bytes) {
        test::writeBytes(dir.filePath(name), bytes);
        return path(name);
    }
};

// Opening by path is Load file with its dialog answered: the same register reset, the same state.
TEST_F(OpenSave, LoadFileAtIsLoadWithoutTheDialog) {
    const std::string file = put("wink.led", test::ledText(test::countingFrames(3)));
    Harness viaDialog;
    viaDialog.answer(file);
    loadFile(viaDialog.ctx);

    loadFileAt(h.ctx, file);
    EXPECT_TRUE(h.dialogs.opened.empty());
    EXPECT_EQ(h.port.nulregs, viaDialog.port.nulregs);
    EXPECT_EQ(h.s.doc.frameStore(), viaDialog.s.doc.frameStore());
    EXPECT_EQ(h.label2(), "1/3");
    EXPECT_EQ(h.s.windowCaption, "GLINTBOARD - " + file);
    EXPECT_EQ(h.s.filePath, file);
}

TEST_F(OpenSave, ABadFileIsRefusedWithItsReasonAndChangesNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    for (const Case& c : {Case{"bad.led", " 300 \r\n", "line 1 holds a value outside 0–255"},
                          Case{"notes.led", "hello\r\nworld", "it is not an animation file (line 1 holds"}}) {
        Harness fresh;
        fresh.makeAnimation(2, 2);
        loadFileAt(fresh.ctx, put(c.name, c.bytes));
        ASSERT_EQ(fresh.dialogs.messages.size(), 1u) << c.name;
        EXPECT_NE(fresh.dialogs.messages[0].text.find(c.says), std::string::npos)
            << fresh.dialogs.messages[0];
        EXPECT_EQ(fresh.s.doc.frameStore(), test::countingFrames(2)) << c.name;
        EXPECT_TRUE(fresh.s.filePath.empty()) << c.name;
    }
}

// A file whose last frame is short loads with that frame padded dark, and says so.
TEST_F(OpenSave, AShortLastFrameLoadsPaddedAndIsSaidSo) {
    const std::string file = put("short.led", test::ledText(test::countingFrames(1)) + " 1 \r\n 1 \r\n");
    loadFileAt(h.ctx, file);
    EXPECT_EQ(h.label2(), "1/2");
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    EXPECT_EQ(h.dialogs.messages[0].text, "The file \"" + file +
                                              "\" was loaded, but its last frame had only 2 of 256 lines, so "
                                              "the rest of that frame is dark.");
    EXPECT_EQ(h.dialogs.messages[0].icon, MessageIcon::Information);
}

// Save writes to the file the animation came from; with none it asks like Save file, and what it
// saved to becomes the animation's own file. New forgets it.
TEST_F(OpenSave, SaveUsesTheOwnFileAndAsksOnlyWithoutOne) {
    h.makeAnimation(1);
    saveToOwnFile(h.ctx);  // no file yet: the dialog, cancelled
    EXPECT_EQ(h.dialogs.saved.size(), 1u);
    EXPECT_TRUE(h.s.filePath.empty());

    h.answer(path("first"));
    saveToOwnFile(h.ctx);
    EXPECT_EQ(h.s.filePath, path("first.led"));
    EXPECT_EQ(test::readBytes(dir.filePath("first.led")), test::ledText(test::countingFrames(1)));

    h.makeAnimation(2);
    saveToOwnFile(h.ctx);
    EXPECT_EQ(h.dialogs.saved.size(), 2u);  // no dialog this time
    EXPECT_EQ(test::readBytes(dir.filePath("first.led")), test::ledText(test::countingFrames(2)));
    EXPECT_EQ(h.s.windowCaption, "GLINTBOARD - " + path("first.led"));

    newFile(h.ctx);
    EXPECT_TRUE(h.s.filePath.empty());
    saveToOwnFile(h.ctx);
    EXPECT_EQ(h.dialogs.saved.size(), 3u);
}

TEST_F(OpenSave, SlideshowFromPlaysThePlaylistWithoutTheDialog) {
    put("heart.led", test::ledText(test::countingFrames(2)));
    const std::string playlist = put("show.pat", "heart\r\n");
    slideshowFrom(h.ctx, playlist);
    EXPECT_TRUE(h.dialogs.opened.empty());
    EXPECT_EQ(h.port.nulregs, 1);
    EXPECT_EQ(h.s.run.animationOn, 1);
    EXPECT_EQ(h.s.run.slideshowOn, 1);
    EXPECT_EQ(h.s.windowCaption, "GLINTBOARD - " + playlist + "\\heart.led");
    EXPECT_TRUE(h.s.filePath.empty());  // Save asks where: the caption names no real file
}

// A refused playlist names every entry it tried, the file it looked for, and why that failed.
TEST_F(OpenSave, ARefusedPlaylistSaysWhyEachEntryFailed) {
    put("wink.led", test::ledText(test::countingFrames(1)));
    put("bad.led", " -1 \r\n");
    std::string many;
    for (int i = 0; i < 12; ++i) many += "gone" + std::to_string(i) + "\r\n";
    const struct {
        const char* playlist;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"ext.pat",
         "wink.led\r\nbad\r\n",
         {"was not played: none of its animation files could be loaded.\n",
          "\"wink.led\" names " + path("wink.led.led") +
              ": it does not exist (entries name their files "
              "without \".led\")",
          "\"bad\" names " + path("bad.led") + ": line 1 holds a value outside"}},
        {"many.pat", many, {"\"gone0\" names", "\"gone9\" names", "- and 2 more"}},
    };
    for (const auto& c : cases) {
        Harness fresh;
        slideshowFrom(fresh.ctx, put(c.playlist, c.text));
        ASSERT_EQ(fresh.dialogs.messages.size(), 1u) << c.playlist;
        for (const std::string& part : c.expected)
            EXPECT_NE(fresh.dialogs.messages[0].text.find(part), std::string::npos)
                << part << "\nin: " << fresh.dialogs.messages[0];
        EXPECT_EQ(fresh.s.run.animationOn, 0);
    }
}

}  // namespace
}  // namespace glint
