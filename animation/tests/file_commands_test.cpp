/*
 * Tests loadFile, saveFile and newFile against a harness whose dialogs answer with scripted paths
 * and record what they were asked and told. Each case writes or reads real files in a temporary
 * folder, then checks the document, the frame counter, the grid, the caption and the messages.
 * Refused loads and failed or cancelled saves must leave the window state as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "animation/animation.h"
#include "animation/tests/harness.h"
#include "core/frames.h"

namespace glint {
namespace {

using test::Harness;

// `count` lines of "1".
std::string manyLines(std::size_t count) {
    // Each line takes two bytes, so reserving count × 2 avoids regrowth. The line count can exceed
    // kMaxFrames × 256 while the text stays small.
    std::string out;
    out.reserve(count * 2);
    for (std::size_t k = 0; k < count; ++k) out += "1\n";
    return out;
}

class FileCommands : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Harness h;
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // Writes the bytes into the temporary folder and returns the full path, ready to hand to the
    // dialog.
    std::string put(const char* name, const std::string& bytes) {
        test::writeBytes(dir.filePath(name), bytes);
        return path(name);
    }
    // The answer must be queued before loadFile, which reads it as the open dialog's reply.
    void load(const std::string& p) {
        h.answer(p);
        loadFile(h.ctx);
    }
};

TEST_F(FileCommands, SaveThenLoadGivesBackTheAnimation) {
    // A separate harness saves, so the fixture's h, which loads the file, starts from its own
    // untouched state.
    for (int frames : {1, 2, 7}) {
        Harness saver;
        saver.makeAnimation(frames, frames);
        const std::string file = path("round.led");
        saver.answer(file);
        saveFile(saver.ctx);
        EXPECT_EQ(saver.s.windowCaption, "GLINTBOARD - " + file);
        EXPECT_EQ(test::readBytes(dir.filePath("round.led")), test::ledText(test::countingFrames(frames)));
        // Each 0 or 1 cell is written as a five-byte line such as " 1 " with CR LF, so a 256-cell
        // frame takes 1280 bytes.
        EXPECT_EQ(QFileInfo(dir.filePath("round.led")).size(), 1280 * frames);

        load(file);
        EXPECT_EQ(h.s.doc.frameStore(), test::countingFrames(frames));
        EXPECT_EQ(h.s.doc.frameCount(), frames);
        EXPECT_EQ(h.s.doc.currentFrame(), 1);
        EXPECT_EQ(h.label2(), "1/" + std::to_string(frames));
        EXPECT_EQ(h.gridBytes(), h.frame(1));
        EXPECT_EQ(h.s.windowCaption, "GLINTBOARD - " + file);
    }
}

TEST_F(FileCommands, DialogsAreAskedWithTheProgramsFilters) {
    loadFile(h.ctx);
    saveFile(h.ctx);
    // With no answer queued, each command still asks its dialog exactly once.
    ASSERT_EQ(h.dialogs.opened.size(), 1u);
    ASSERT_EQ(h.dialogs.saved.size(), 1u);
    EXPECT_EQ(h.dialogs.opened[0].filter,
              "Animations (*.led, *.glint)|*.led;*.glint|Файлы команд (*.led)|*.led|"
              "Glintboard animations (*.glint)|*.glint|");
    EXPECT_EQ(h.dialogs.saved[0].filter,
              "Файлы команд (*.led)|*.led|Glintboard animations (*.glint)|*.glint|Все файлы(*.*)|*.*|");
    EXPECT_EQ(h.dialogs.saved[0].defaultSuffix, "led");
    EXPECT_EQ(h.dialogs.opened[0].initialName, "");
    EXPECT_EQ(h.dialogs.saved[0].initialName, "");
    EXPECT_EQ(h.port.nulregs, 2);  // both clear the registers before their dialog
}

TEST_F(FileCommands, CancelChangesNothing) {
    h.makeAnimation(3, 2);
    const WindowState before = h.s;
    // Both a dismissed dialog (no value) and an empty name count as a cancel, for load and for
    // save alike.
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        h.answer(answer);
        loadFile(h.ctx);
        h.answer(answer);
        saveFile(h.ctx);
    }
    EXPECT_EQ(h.s.doc.frameStore(), before.doc.frameStore());
    EXPECT_EQ(h.s.windowCaption, before.windowCaption);
    EXPECT_EQ(h.label2(), "2/3");
    EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(FileCommands, ValuesOtherThanZeroAndOneAreKeptAndWrittenBack) {
    std::vector<std::uint8_t> cells(256, 0);
    cells[0] = 1;
    cells[1] = 2;
    cells[2] = 255;
    load(put("hand.led", test::ledText(cells)));
    EXPECT_EQ(h.s.doc.frameStore(), cells);
    EXPECT_EQ(h.gridBytes()[1], 0);  // only 1 is lit
    h.answer(path("back.led"));
    saveFile(h.ctx);
    // The 17 bytes cover the first three lines: 5 for " 1 ", 5 for " 2 " and 7 for " 255 ", each
    // with CR LF.
    EXPECT_EQ(test::readBytes(dir.filePath("back.led")).substr(0, 17), " 1 \r\n 2 \r\n 255 \r\n");
}

struct Malformed {
    const char* name;
    std::string bytes;
    int frames;          // 0: refused
    const char* reason;  // part of the message when refused
};

TEST_F(FileCommands, MalformedFiles) {
    const std::string frame1 = test::ledText(test::countingFrames(1));
    std::string lfOnly, twoDigits;
    // Two frames with every CR dropped must still load as two frames.
    for (char ch : frame1 + frame1)
        if (ch != '\r') lfOnly += ch;
    // 300 lines of "00" and "01" read as 0 and 1. That gives one full frame and a second frame of
    // 44 cells, which is padded and may bring the padding notice.
    for (int k = 0; k < 300; ++k) twoDigits += "0" + std::to_string(k % 2) + "\r\n";
    const Malformed cases[] = {
        {"an empty line reads as 0", "\r\n 1 \r\n", 1, ""},
        {"a line of letters", "\r\nabc\r\n 1 \r\n", 0, "it is not an animation file (line 2 holds"},
        {"text after a value", " 1 \r\n 7abc \r\n", 0, "it is not an animation file (line 2 holds"},
        {"LF only", lfOnly, 2, ""},
        {"two-digit values", twoDigits, 2, ""},
        {"missing last line end", frame1.substr(0, frame1.size() - 2), 1, ""},
        {"300", frame1 + " 300 \r\n", 0, "line 257 holds a value outside 0–255"},
        {"minus one", " 0 \r\n-1\r\n", 0, "line 2 holds a value outside 0–255"},
        {"empty file", "", 0, "it is empty"},
        {"a tab is a blank", " 1\t\r\n", 1, ""},
        {"a PNG picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), 0,
         "it is not an animation file"},
        {"a NUL in a text", std::string(" 1 \r\n\0\r\n", 8), 0, "it is not an animation file"},
        // Short hand-made lines: few bytes, but more frames than Save could write back loadably.
        {"more frames than an animation can have", manyLines(std::size_t{kMaxFrames} * 256 + 1), 0,
         "it holds more than 32767 frames, the most an animation can have"},
    };
    // Each case starts from a fresh three-frame animation at frame 3 with a slideshow running, so
    // a refused load can be seen to leave all of that untouched.
    for (const Malformed& c : cases) {
        Harness fresh;
        fresh.makeAnimation(3, 3);
        fresh.s.run.slideshowOn = 1;
        const WindowState before = fresh.s;
        fresh.answer(put("case.led", c.bytes));
        loadFile(fresh.ctx);
        // An accepted file may only produce Information messages carrying the padding text.
        if (c.frames > 0) {
            EXPECT_EQ(fresh.s.doc.frameCount(), c.frames) << c.name;
            // At most the word that a short last frame was padded.
            for (const auto& m : fresh.dialogs.messages) {
                EXPECT_EQ(m.icon, MessageIcon::Information) << c.name;
                EXPECT_NE(m.text.find("was loaded, but its last frame had only"), std::string::npos)
                    << c.name;
            }
            continue;
        }
        EXPECT_EQ(fresh.s.doc.frameStore(), before.doc.frameStore()) << c.name;
        EXPECT_EQ(fresh.s.doc.currentFrame(), 3) << c.name;
        EXPECT_EQ(fresh.s.windowCaption, before.windowCaption) << c.name;
        EXPECT_EQ(fresh.s.run.slideshowOn, 1) << c.name;
        EXPECT_EQ(fresh.label2(), "3/3") << c.name;
        ASSERT_EQ(fresh.dialogs.messages.size(), 1u) << c.name;
        // The single message names the file and contains the case's reason. On failure the whole
        // message is printed.
        EXPECT_NE(fresh.dialogs.messages[0].text.find(path("case.led")), std::string::npos) << c.name;
        EXPECT_NE(fresh.dialogs.messages[0].text.find(c.reason), std::string::npos)
            << fresh.dialogs.messages[0];
    }
}

TEST_F(FileCommands, OnlyRegularFilesOfLimitedSizeAreRead) {
    const std::string fifo = path("pipe.led");
    // A named pipe, which the load must report as not a regular file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    QFile big(dir.filePath("big.led"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64{64} * 1024 * 1024 + 1));  // sparse: costs no disk
    big.close();
    QDir(dir.path()).mkdir("folder.led");
    // /dev/zero and a folder are refused like the pipe. The sparse file is one byte over 64 MiB.
    const std::pair<std::string, const char*> cases[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {path("folder.led"), "not a regular file"},
        {path("big.led"), "larger than 64 MiB"},
        {path("missing.led"), "does not exist"},
    };
    for (const auto& [file, reason] : cases) {
        h.dialogs.messages.clear();
        load(file);
        ASSERT_EQ(h.dialogs.messages.size(), 1u) << file;
        EXPECT_NE(h.dialogs.messages[0].text.find(reason), std::string::npos) << h.dialogs.messages[0];
        // The caption keeps the fixture's starting text, so no refused load changed it.
        EXPECT_EQ(h.s.windowCaption, "GLINTBOARD v1.1");
    }
}

// newFile leaves a set slideshow flag as it is, while a successful load clears it.
TEST_F(FileCommands, LoadEndsTheSlideshowChainingNewKeepsIt) {
    h.s.run.slideshowOn = 1;
    newFile(h.ctx);
    EXPECT_EQ(h.s.run.slideshowOn, 1);
    load(put("a.led", test::ledText(test::countingFrames(1))));
    EXPECT_EQ(h.s.run.slideshowOn, 0);
}

// A name without an extension gets .led, and only that file is created. A name that has one, even
// .txt, is kept as given.
TEST_F(FileCommands, SaveAddsTheExtensionOnlyToANameWithout) {
    h.answer(path("plain"));
    saveFile(h.ctx);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("plain.led")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("plain")));
    EXPECT_EQ(h.s.windowCaption, "GLINTBOARD - " + path("plain.led"));
    h.answer(path("other.txt"));
    saveFile(h.ctx);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("other.txt")));
}

TEST_F(FileCommands, AFailedSaveSaysSoAndKeepsTheCaption) {
    h.makeAnimation(2);
    put("keep.led", "old contents");
    QDir(dir.path()).mkdir("folder.led");
    // A path in a folder that does not exist and a folder standing where the file should be both
    // fail with one message naming the target.
    for (const std::string& target : {path("no/such/folder/x.led"), path("folder.led")}) {
        h.dialogs.messages.clear();
        h.answer(target);
        saveFile(h.ctx);
        EXPECT_EQ(h.s.windowCaption, "GLINTBOARD v1.1");
        ASSERT_EQ(h.dialogs.messages.size(), 1u);
        EXPECT_NE(h.dialogs.messages[0].text.find(target), std::string::npos);
    }
    // The failing saves leave an unrelated existing file as it was.
    EXPECT_EQ(test::readBytes(dir.filePath("keep.led")), "old contents");
}

TEST_F(FileCommands, NewGivesOneBlankFrame) {
    h.makeAnimation(5, 3);
    // newFile replaces a five-frame animation with one dark frame and puts NEW in the caption.
    newFile(h.ctx);
    EXPECT_EQ(h.s.doc.frameStore(), std::vector<std::uint8_t>(256, 0));
    EXPECT_EQ(h.s.doc.frameCount(), 1);
    EXPECT_EQ(h.s.doc.currentFrame(), 1);
    EXPECT_EQ(h.label2(), "1/1");
    EXPECT_EQ(h.s.windowCaption, "GLINTBOARD - NEW");
    EXPECT_EQ(h.gridBytes(), std::vector<std::uint8_t>(256, 0));
    // Unlike load and save, New leaves the register-clearing count at zero.
    EXPECT_EQ(h.port.nulregs, 0);
}

}  // namespace
}  // namespace glint
