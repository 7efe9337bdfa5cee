/*
 * Tests parsePlaylist. Each line becomes one entry, taken whole with its blanks. CR, LF and CR LF
 * each end a line, and the last line needs no end. Blank, whitespace-only and NUL-holding lines
 * are skipped. No entries gives NoEntries, and more than 1001 gives TooManyEntries with no entries
 * returned.
 */
#include "animation/playlist_format.h"

#include <gtest/gtest.h>

namespace glint {
namespace {

struct Case {
    const char* name;
    std::string text;
    PlaylistProblem problem;
    std::vector<std::string> entries;
};

// Makes count CR LF lines named e0, e1 and so on.
std::string numbered(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "e" + std::to_string(i) + "\r\n";
    return out;
}

TEST(ParsePlaylist, LinesBecomeEntriesBlankLinesDoNot) {
    // The NUL case gives its length, 20, so the NUL inside "st\0ar" stays in the text; that line
    // is dropped and only "heart" and "star" remain.
    const Case cases[] = {
        {"CR LF with a backslash path",
         "heart\r\nstar\r\nsub\\wave\r\n",
         PlaylistProblem::None,
         {"heart", "star", "sub\\wave"}},
        {"last line without its end", "heart\nstar", PlaylistProblem::None, {"heart", "star"}},
        {"CR only", "heart\rstar\r", PlaylistProblem::None, {"heart", "star"}},
        {"one line", "heart", PlaylistProblem::None, {"heart"}},
        {"blank lines skipped",
         "\r\nheart\r\n  \r\n\r\nstar\r\n\r\n",
         PlaylistProblem::None,
         {"heart", "star"}},
        {"a line is taken whole", " my heart \r\n", PlaylistProblem::None, {" my heart "}},
        {"a line with a NUL byte",
         std::string("heart\r\nst\0ar\r\nstar\r\n", 20),
         PlaylistProblem::None,
         {"heart", "star"}},
        {"only NUL lines", std::string("\0\r\n", 3), PlaylistProblem::NoEntries, {}},
        {"nothing", "", PlaylistProblem::NoEntries, {}},
        {"only blank lines", "\r\n \r\n\t\r\n", PlaylistProblem::NoEntries, {}},
        {"too many", numbered(1002), PlaylistProblem::TooManyEntries, {}},
    };
    for (const Case& c : cases) {
        const PlaylistParse p = parsePlaylist(c.text);
        EXPECT_EQ(p.problem, c.problem) << c.name;
        EXPECT_EQ(p.entries, c.entries) << c.name;
    }
    // Exactly 1001 entries pass, and trailing blank lines do not count toward the limit; the last
    // entry is e1000.
    const PlaylistParse most = parsePlaylist(numbered(1001) + "\r\n\r\n");
    EXPECT_EQ(most.problem, PlaylistProblem::None);
    EXPECT_EQ(most.entries.size(), 1001u);
    EXPECT_EQ(most.entries.back(), "e1000");
}

}  // namespace
}  // namespace glint
