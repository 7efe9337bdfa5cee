/*
 * Table-driven tests of token expansion. Each case gives a message, a fixed moment on Berlin's
 * clocks, the expected text, and at most one problem fragment. File tokens read through a stub
 * that knows a single path. The cases cover time and date formats, the two daylight-saving nights,
 * countdown rounding, brace escapes, malformed braces and missing files, plus one test without any
 * file source.
 */
#include "livetext/tokens.h"

#include <gtest/gtest.h>

#include "livetext/tests/livetext_fixture.h"

namespace glint {
namespace {

using livetexttest::berlin;
using livetexttest::berlinAt;

// A file source that knows one file.
FileLine oneFile(const QString& path) {
    // A known path gives its line and no problem; any other gives empty text and a problem.
    if (path == "/run/temperature") return {QStringLiteral("21.5 \u00b0C"), {}};
    return {{}, QStringLiteral("no such file; it shows nothing until there is one.")};
}

struct Case {
    const char* name;
    const char* message;
    QDateTime now;
    const char* shown;
    // Each case is checked by substring, so the fragment need not be the whole message.
    const char* problem;  // a part of the one problem reported; empty: none
};

class Expand : public ::testing::TestWithParam<Case> {};

TEST_P(Expand, ShowsAndReports) {
    livetexttest::application();
    const Case& c = GetParam();
    const Expansion e = expandTokens(QString::fromUtf8(c.message), c.now, &oneFile);
    EXPECT_EQ(e.text, QString::fromUtf8(c.shown));
    // An empty fragment demands no problems at all, and the joined problems are printed if any
    // appear.
    if (*c.problem == '\0') {
        EXPECT_TRUE(e.problems.isEmpty()) << e.problems.join('\n').toStdString();
    } else {
        // Exactly one problem is allowed, so duplicates such as {x}{x} must collapse into one.
        ASSERT_EQ(e.problems.size(), 1) << e.problems.join('\n').toStdString();
        EXPECT_TRUE(e.problems[0].contains(QString::fromUtf8(c.problem))) << e.problems[0].toStdString();
    }
}

// Saturday evening in Berlin summer time, UTC+2, which the DateFormat case's "Sat 1 Jun" confirms.
const QDateTime kJune = berlin(2024, 6, 1, 21, 7, 42);

// CountdownWithAnOffset: 20:00Z is 22:00 in Berlin, 52 m 18 s after 21:07:42, and this shows as
// 53m because minutes round up. Likewise, 59 s left shows 1m. The spring case spans only 23 hours,
// because 02:00 to 03:00 does not exist that night.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Expand,
    ::testing::Values(
        Case{"PlainText", "Open", kJune, "Open", ""}, Case{"Time", "Open {time}", kJune, "Open 21:07", ""},
        Case{"TimeFormat", "{time:h:mm:ss ap}", kJune, "9:07:42 pm", ""},
        Case{"EmptyFormatIsTheDefault", "{time:}", kJune, "21:07", ""},
        Case{"Date", "{date}", kJune, "2024-06-01", ""},
        Case{"DateFormat", "{date:ddd d MMM}", kJune, "Sat 1 Jun", ""},
        Case{"QuotedTextInAFormat", "{time:HH'h'mm}", kJune, "21h07", ""},
        // The same half hour twice on the night summer time ends, told apart by the zone.
        Case{"SummerTimeBeforeTheClocksGoBack", "{time:HH:mm t}", berlinAt("2024-10-27T00:30:00Z"),
             "02:30 CEST", ""},
        Case{"WinterTimeAfterTheClocksGoBack", "{time:HH:mm t}", berlinAt("2024-10-27T01:30:00Z"),
             "02:30 CET", ""},
        // Noon to noon over the night the clocks go forward is 23 hours.
        Case{"CountdownOverTheSpringNight", "{countdown:2024-03-31T12:00}", berlin(2024, 3, 30, 12, 0),
             "23h 0m", ""},
        Case{"CountdownInDays", "{countdown:2024-12-24T18:00}", berlin(2024, 12, 20, 16, 30), "4d 1h 30m",
             ""},
        Case{"CountdownRoundsMinutesUp", "{countdown:2024-12-24T18:00}", berlin(2024, 12, 24, 17, 59, 1),
             "1m", ""},
        Case{"CountdownWithAnOffset", "{countdown:2024-06-01T20:00Z}", kJune, "53m", ""},
        Case{"CountdownPassed", "{countdown:2024-06-01T21:00}", kJune, "passed", ""},
        Case{"CountdownAtTheMomentHasPassed", "{countdown:2024-06-01T21:07:42}", kJune, "passed", ""},
        Case{"CountdownPassedWithItsMessage", "{countdown:2024-01-01T00:00|Happy new year!}", kJune,
             "Happy new year!", ""},
        Case{"File", "Out: {file:/run/temperature}", kJune, "Out: 21.5 \u00b0C", ""},
        Case{"Braces", "{{time}} a}}b", kJune, "{time} a}b", ""},
        Case{"UnknownToken", "It is {temp} now", kJune, "It is {temp} now", "Unknown token {temp}"},
        Case{"UnknownTokenIsCaseSensitive", "{TIME}", kJune, "{TIME}", "Unknown token {TIME}"},
        Case{"OpenBraceWithoutItsClose", "Open {time", kJune, "Open {time", "A { without its }"},
        Case{"OpenBraceBeforeAnotherToken", "{time {date}", kJune, "{time 2024-06-01", "A { without its }"},
        Case{"LoneCloseBrace", "a}b", kJune, "a}b", "A lone }"},
        Case{"CountdownWithoutAMoment", "{countdown}", kJune, "{countdown}", "needs a date and time"},
        Case{"CountdownNotAMoment", "{countdown:soon}", kJune, "{countdown:soon}", "\u201csoon\u201d is not"},
        Case{"CountdownInTheSkippedHour", "{countdown:2024-03-31T02:30}", kJune,
             "{countdown:2024-03-31T02:30}", "the clocks skip"},
        Case{"MissingFileShowsNothing", "[{file:/run/gone}]", kJune, "[]", "no such file"},
        Case{"FileWithoutAPath", "[{file:}]", kJune, "[]", "needs the path of a file"},
        Case{"TheSameProblemTwiceIsOne", "{x}{x}", kJune, "{x}{x}", "Unknown token {x}"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Tokens, FilesAreNotReadWithoutASource) {
    // A null source leaves file tokens empty and reports one problem instead of reading the disk.
    const Expansion e = expandTokens("[{file:/run/temperature}]", kJune, nullptr);
    EXPECT_EQ(e.text, "[]");
    ASSERT_EQ(e.problems.size(), 1);
    EXPECT_TRUE(e.problems[0].contains("not read here"));
}

}  // namespace
}  // namespace glint
