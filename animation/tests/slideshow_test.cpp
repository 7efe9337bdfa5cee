/*
 * Tests the slideshow: a playlist (.pat) names animation files one per line, relative to its own
 * folder, with backslashes and without ".led". startSlideshow answers the open dialog with the
 * playlist and calls slideshow, and ticks drives playbackTick. After each tick, shown() reads back
 * which file and frame appear by counting lit cells. The fixture's files are built so that this
 * count alone tells them apart, e.g. 12 is frame 2 of heart. The cases cover wrapping, stop and
 * restart, New and Load during a stop, Cancel, skipped entries, absolute and colon names, rejected
 * playlists, and the stop when nothing loads any more.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "animation/animation.h"
#include "animation/tests/harness.h"
#include "core/frames.h"

namespace glint {
namespace {

using test::Harness;

// A folder with heart.led (3 frames), star.led (2 frames), sub/wave.led (1 frame) and playlists.
class Slideshow : public ::testing::Test {
protected:
    // Marks 10, 20 and 30 keep every count distinct: heart shows 11 to 13, star 21 and 22, wave
    // 31. demo.pat ends its lines with CR LF and names the sub folder's file with a backslash.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkdir("sub");
        put("heart.led", animation(3, 10));
        put("star.led", animation(2, 20));
        put("sub/wave.led", animation(1, 30));
        put("demo.pat", "heart\r\nstar\r\nsub\\wave\r\n");
    }

    // Frames that tell file and frame: frame n of a file with mark m has m + n cells lit.
    static std::vector<std::uint8_t> animation(int frames, int mark) {
        // Each frame is 256 cells. Frame n lights its first mark + n cells, e.g. animation(2, 20)
        // lights 21 cells in frame 1 and 22 in frame 2, so mark + frames must stay within 256.
        std::vector<std::uint8_t> cells(static_cast<std::size_t>(frames) * 256, 0);
        for (int n = 1; n <= frames; ++n)
            for (int k = 0; k < mark + n; ++k) cells[static_cast<std::size_t>((n - 1) * 256 + k)] = 1;
        return cells;
    }
    // The cells go through test::ledText, so the files on disk are in the .led text format.
    void put(const char* name, const std::vector<std::uint8_t>& cells) { put(name, test::ledText(cells)); }
    void put(const char* name, const std::string& bytes) { test::writeBytes(dir.filePath(name), bytes); }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Which file and frame the grid shows, e.g. 21 for frame 1 of star.
    int shown() const {
        int lit = 0;
        for (bool cell : gridCells(h.s)) lit += cell ? 1 : 0;
        return lit;
    }
    std::string captionFor(const char* entry) const {
        // The caption joins the playlist path, a backslash and the entry as written, plus ".led",
        // so "sub\wave" keeps its backslash although the file lies at sub/wave.led.
        return "GLINTBOARD - " + path("demo.pat") + "\\" + entry + ".led";
    }

    void startSlideshow(const char* playlist) {
        h.answer(path(playlist));
        slideshow(h.ctx);
    }
    // Each step is one playback tick, and the count of lit cells is recorded after it.
    std::vector<int> ticks(int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            playbackTick(h.ctx);
            out.push_back(shown());
        }
        return out;
    }

    QTemporaryDir dir;
    Harness h;
};

TEST_F(Slideshow, PlaysEveryFileOnceThroughAndWraps) {
    startSlideshow("demo.pat");
    ASSERT_EQ(h.dialogs.opened.size(), 1u);
    EXPECT_EQ(h.dialogs.opened[0].filter, "Файлы команд (*.pat)|*.pat|");
    EXPECT_EQ(h.dialogs.opened[0].initialName, "");
    EXPECT_EQ(h.s.windowCaption, captionFor("heart"));
    EXPECT_EQ(h.s.run.animationOn, 1);
    EXPECT_EQ(h.s.run.slideshowOn, 1);
    EXPECT_TRUE(h.timer(RunTimer::Playback).enabled);
    EXPECT_EQ(h.label2(), "1/3");

    EXPECT_EQ(ticks(2), (std::vector<int>{12, 13}));  // the first file from frame 2
    // After heart's last frame, the next tick loads star and shows its frame 1 (21) rather than
    // going back to heart's frame 1.
    EXPECT_EQ(ticks(1), (std::vector<int>{21}));
    EXPECT_EQ(h.s.windowCaption, captionFor("star"));
    EXPECT_EQ(h.label2(), "1/2");
    EXPECT_EQ(ticks(2), (std::vector<int>{22, 31}));
    EXPECT_EQ(h.s.windowCaption, captionFor("sub\\wave"));
    // wave has one frame, so the tick after 31 goes on to heart's frame 1 (11).
    EXPECT_EQ(ticks(3), (std::vector<int>{11, 12, 13}));  // the last entry played, then the first again
    EXPECT_EQ(h.s.windowCaption, captionFor("heart"));
    EXPECT_TRUE(h.dialogs.messages.empty());
}

// Stopping keeps slideshowOn, so after Start the chain goes on from heart's frame 3 into star.
TEST_F(Slideshow, StopThenStartContinuesAndChains) {
    startSlideshow("demo.pat");
    ticks(1);
    startStop(h.ctx);
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(h.s.run.slideshowOn, 1);
    startStop(h.ctx);
    EXPECT_EQ(ticks(3), (std::vector<int>{13, 21, 22}));
}

TEST_F(Slideshow, LoadDuringAStopEndsTheChainingNewKeepsIt) {
    startSlideshow("demo.pat");
    startStop(h.ctx);
    newFile(h.ctx);
    startStop(h.ctx);
    // The blank animation that New made during the stop is still chained: the next tick loads
    // star.
    EXPECT_EQ(ticks(1), (std::vector<int>{21}));  // the blank frame gives way to the next entry
    startStop(h.ctx);

    h.answer(path("heart.led"));
    loadFile(h.ctx);
    startStop(h.ctx);
    // A file loaded during a stop ends the chaining: heart loops 12, 13, 11, 12 and the caption
    // names only that file.
    EXPECT_EQ(ticks(4), (std::vector<int>{12, 13, 11, 12}));
    EXPECT_EQ(h.s.windowCaption, "GLINTBOARD - " + path("heart.led"));
}

TEST_F(Slideshow, CancelLeavesEverythingAsItWas) {
    startSlideshow("demo.pat");
    ticks(3);
    startStop(h.ctx);
    const WindowState before = h.s;
    const int resets = h.port.nulregs;
    // A cancelled dialog still resets the port once (nulregs), but the playlist, its position, the
    // frames and the caption stay as they were.
    h.answer(std::nullopt);
    slideshow(h.ctx);
    EXPECT_EQ(h.port.nulregs, resets + 1);
    EXPECT_EQ(h.s.run.playlistIndex, before.run.playlistIndex);
    EXPECT_EQ(h.s.run.playlist, before.run.playlist);
    EXPECT_EQ(h.s.doc.frameStore(), before.doc.frameStore());
    EXPECT_EQ(h.s.windowCaption, before.windowCaption);
    EXPECT_EQ(h.s.run.animationOn, 0);
    startStop(h.ctx);
    // The earlier three ticks showed 12, 13 and 21, so the old playlist goes on with star's frame
    // 2 and then wave.
    EXPECT_EQ(ticks(2), (std::vector<int>{22, 31}));  // the old playlist goes on
}

TEST_F(Slideshow, EntriesThatCannotBeLoadedAreSkipped) {
    put("bad.led", std::string(" 300 \r\n"));
    // Only "heart" and "star" play here. "missing" does not exist, bad.led holds a line that does
    // not load, the blank line names nothing, and "heart.led" plays nothing either: after heart
    // the next file shown is star (21).
    put("skips.pat", "missing\r\nheart\r\nbad\r\nheart.led\r\n\r\nstar");
    startSlideshow("skips.pat");
    EXPECT_EQ(h.s.windowCaption, "GLINTBOARD - " + path("skips.pat") + "\\heart.led");
    EXPECT_EQ(ticks(3), (std::vector<int>{12, 13, 21}));
    EXPECT_EQ(ticks(2), (std::vector<int>{22, 11}));  // wraps past the missing first entry
    EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(Slideshow, AbsoluteEntriesAndOneLinePlaylists) {
    QTemporaryDir elsewhere;
    test::writeBytes(elsewhere.filePath("far.led"), test::ledText(animation(2, 40)));
    // A single entry with no line end, in native separators and with an absolute path. Being the
    // only file, it wraps to itself: 42, 41, 42, 41.
    put("far.pat", QDir::toNativeSeparators(elsewhere.filePath("far")).toStdString());
    startSlideshow("far.pat");
    EXPECT_EQ(ticks(4), (std::vector<int>{42, 41, 42, 41}));
}

// ":heart" is a file of the playlist's folder, not a resource built into the program.
TEST_F(Slideshow, AnEntryBeginningWithAColonIsARelativeName) {
    // Joined by hand: QDir::filePath would take ":heart.led" for a resource path too.
    test::writeBytes(dir.path() + "/:heart.led", test::ledText(animation(2, 50)));
    // The playlist names ":heart", and its frames (51 and 52) come from the file written beside
    // it.
    put("colon.pat", ":heart\r\n");
    startSlideshow("colon.pat");
    EXPECT_EQ(ticks(2), (std::vector<int>{52, 51}));
}

TEST_F(Slideshow, APlaylistWithoutAnythingToPlayChangesNothing) {
    put("none.pat", "missing\r\nsub\\missing\r\n");
    put("blank.pat", "\r\n\r\n");
    std::string many;
    // 1002 lines, one past the 1001 that the expected message allows.
    for (int i = 0; i < 1002; ++i) many += "heart\r\n";
    put("many.pat", many);
    // A folder named like a playlist is refused as not a regular file, and absent.pat is never
    // created.
    QDir(dir.path()).mkdir("folder.pat");
    const std::pair<const char*, const char*> cases[] = {
        {"none.pat", "none of its animation files could be loaded"},
        {"blank.pat", "names no animation file"},
        {"many.pat", "more than 1001"},
        {"folder.pat", "not a regular file"},
        {"absent.pat", "does not exist"},
    };
    for (const auto& [playlist, reason] : cases) {
        // Each case starts from a fresh harness with an earlier playlist "old" and two counting
        // frames, so any change a refused playlist made would show.
        Harness fresh;
        fresh.makeAnimation(2, 2);
        fresh.s.run.playlist = {"old"};
        fresh.s.run.playlistIndex = 0;
        fresh.answer(path(playlist));
        slideshow(fresh.ctx);
        ASSERT_EQ(fresh.dialogs.messages.size(), 1u) << playlist;
        EXPECT_NE(fresh.dialogs.messages[0].text.find(path(playlist)), std::string::npos) << playlist;
        EXPECT_NE(fresh.dialogs.messages[0].text.find(reason), std::string::npos)
            << fresh.dialogs.messages[0];
        EXPECT_EQ(fresh.s.run.playlist, std::vector<std::string>{"old"}) << playlist;
        EXPECT_EQ(fresh.s.run.slideshowOn, 0) << playlist;
        EXPECT_EQ(fresh.s.run.animationOn, 0) << playlist;
        EXPECT_EQ(fresh.s.doc.frameStore(), test::countingFrames(2)) << playlist;
        EXPECT_EQ(fresh.s.windowCaption, "GLINTBOARD v1.1") << playlist;
        EXPECT_FALSE(fresh.timer(RunTimer::Playback).enabled) << playlist;
    }
}

TEST_F(Slideshow, WhenNoEntryLoadsAnyMoreItStopsWithAMessage) {
    startSlideshow("demo.pat");
    for (const char* name : {"heart.led", "star.led", "sub/wave.led"}) QFile::remove(dir.filePath(name));
    // heart is already in memory, so the first two ticks show its frames 2 and 3. Only the third
    // tick moves on, tries every entry, finds none loadable and stops.
    ticks(3);
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    // The message ends with what was tried and why it failed.
    EXPECT_EQ(h.dialogs.messages[0].text,
              "The slideshow of \"" + path("demo.pat") +
                  "\" has stopped: its animation files could no longer be loaded.\n- \"heart\" names " +
                  path("heart.led") + ": it does not exist\n- \"star\" names " + path("star.led") +
                  ": it does not exist\n- \"sub\\wave\" names " + path("sub/wave.led") +
                  ": it does not exist");
    EXPECT_EQ(h.s.run.animationOn, 0);
    EXPECT_EQ(h.s.run.slideshowOn, 0);
    EXPECT_FALSE(h.timer(RunTimer::Playback).enabled);
    EXPECT_EQ(h.label2(), "1/3");
    EXPECT_EQ(shown(), 11);  // the animation that played last stays
}

}  // namespace
}  // namespace glint
