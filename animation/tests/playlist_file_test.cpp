/*
 * Tests how chosen animation files become playlist entries. playlistEntriesFor names the files
 * relative to the playlist's folder, drops ".led", and refuses lists it cannot name with a reason.
 * writePlaylistFile writes the entries as CR LF lines, and slideshowFrom plays the written
 * playlist.
 */
#include "animation/playlist_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "animation/animation.h"
#include "animation/tests/harness.h"

namespace glint {
namespace {

TEST(PlaylistFile, EntriesAreRelativeWithoutTheirExtension) {
    QTemporaryDir dir, elsewhere;
    const QString pat = dir.filePath("show.pat");
    const QString far = elsewhere.filePath("far.led");
    // Files beside the playlist or in a subfolder become relative names, while a file elsewhere
    // keeps its full path; in every case only the final ".led" goes, so "a.b.led" becomes "a.b".
    const PlaylistEntries named = playlistEntriesFor(
        pat, {dir.filePath("heart.led"), dir.filePath("sub/wave.led"), far, dir.filePath("a.b.led")});
    EXPECT_EQ(named.problem, "");
    EXPECT_EQ(named.entries, (std::vector<std::string>{"heart", "sub/wave",
                                                       elsewhere.filePath("far").toStdString(), "a.b"}));
}

// The ending check is case-sensitive, so ".LED" is refused like ".txt"; 1002 files exceed the
// limit of 1001.
TEST(PlaylistFile, FilesThatCannotBeNamedAreRefused) {
    const struct {
        QStringList files;
        const char* reason;
    } cases[] = {
        {{}, "names no animation file"},
        {{"/x/heart.LED"}, "does not end in \".led\""},
        {{"/x/heart.txt"}, "does not end in \".led\""},
        {{"/x/two\nlines.led"}, "line break"},
        {{"/x/ .led"}, "blank"},
        {QStringList(1002, "/x/a.led"), "at most 1001"},
    };
    for (const auto& c : cases) {
        const PlaylistEntries named = playlistEntriesFor("/x/show.pat", c.files);
        EXPECT_NE(named.problem.find(c.reason), std::string::npos) << named.problem;
        // A refusal names no entries at all, not the ones that could be named.
        EXPECT_TRUE(named.entries.empty());
    }
}

// What the editor writes is one entry per line with CR LF, and the slideshow plays it.
TEST(PlaylistFile, AWrittenPlaylistPlays) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    test::writeBytes(dir.filePath("heart.led"), test::ledText(test::countingFrames(2)));
    test::writeBytes(dir.filePath("sub/wave.led"), test::ledText(test::countingFrames(1)));
    const QString pat = dir.filePath("show.pat");
    const PlaylistEntries named =
        playlistEntriesFor(pat, {dir.filePath("sub/wave.led"), dir.filePath("heart.led")});
    ASSERT_EQ(writePlaylistFile(pat, named.entries), "");
    EXPECT_EQ(test::readBytes(pat), "sub/wave\r\nheart\r\n");

    test::Harness h;
    slideshowFrom(h.ctx, pat.toStdString());
    EXPECT_EQ(h.s.run.animationOn, 1);
    // The caption joins the playlist path, a backslash and the first entry with ".led" added.
    EXPECT_EQ(h.s.windowCaption, "GLINTBOARD - " + pat.toStdString() + "\\sub/wave.led");
    // Writing into a folder that does not exist returns a non-empty error text.
    EXPECT_NE(writePlaylistFile(dir.filePath("no/such/folder/x.pat"), named.entries), "");
}

}  // namespace
}  // namespace glint
