#include "livetext/live_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "livetext/tests/livetext_fixture.h"

namespace glint {
namespace {

using std::chrono::milliseconds;

LiveTextOptions options(const QString& message, TextMode mode = TextMode::ScrollLeft, int repeats = 0) {
    LiveTextOptions o;
    o.message = message;
    o.look.mode = mode;
    o.repeats = repeats;
    return o;
}

class Live : public ::testing::Test {
protected:
    void SetUp() override { livetexttest::application(); }
    QDateTime now = livetexttest::berlin(2024, 6, 1, 21, 7, 42);
    NowSource clock = [this] { return now; };
};

// At 25 ticks a second and 20 pixels a second, some ticks find the text where it was: those say
// "no change", so the caller sends only frames that differ.
TEST_F(Live, ChangesOnlyWhenTheTextMoves) {
    LiveText live(options("HI"), clock);
    EXPECT_TRUE(live.advance(milliseconds(0)));  // the first frame is always news
    FrameBytes shown = live.frame();
    int changes = 0;
    for (int tick = 1; tick <= 25; ++tick) {
        const bool changed = live.advance(milliseconds(40 * tick));
        EXPECT_EQ(changed, live.frame() != shown) << "tick " << tick;
        changes += changed ? 1 : 0;
        shown = live.frame();
    }
    EXPECT_EQ(changes, 20);  // one second: twenty pixels, each a different frame
    EXPECT_EQ(live.frame(), passFrame(textStrip("HI", TextLook{}), TextMode::ScrollLeft, 20));
}

struct RepeatCase {
    const char* name;
    TextMode mode;
    int repeats;
    int lastMsBefore;  // the last tick before it is finished
};

class Repeats : public Live, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(Repeats, FinishAfterTheirPasses) {
    const RepeatCase& c = GetParam();
    LiveText live(options("HI", c.mode, c.repeats), clock);
    live.advance(milliseconds(c.lastMsBefore));
    EXPECT_FALSE(live.finished());
    EXPECT_EQ(live.passesDone(), c.repeats - 1);
    live.advance(milliseconds(c.lastMsBefore + 1));
    EXPECT_TRUE(live.finished());
    EXPECT_EQ(live.passesDone(), c.repeats);
    const FrameBytes last = live.frame();
    EXPECT_FALSE(live.advance(milliseconds(c.lastMsBefore + 10'000)));
    EXPECT_EQ(live.frame(), last);
}

INSTANTIATE_TEST_SUITE_P(Live, Repeats,
                         // "HI": 9 columns (17 rows up), 16 more to pass, at 20 pixels a second.
                         ::testing::Values(RepeatCase{"LeftTwice", TextMode::ScrollLeft, 2, 2 * 25 * 50 - 1},
                                           RepeatCase{"UpOnce", TextMode::ScrollUp, 1, 33 * 50 - 1},
                                           // A static text stands as long as it would take to pass.
                                           RepeatCase{"StaticThrice", TextMode::Static, 3, 3 * 25 * 50 - 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Live, UntilStoppedNeverFinishes) {
    LiveText live(options("HI"), clock);
    live.advance(milliseconds(24LL * 3600 * 1000));
    EXPECT_FALSE(live.finished());
    EXPECT_EQ(live.passesDone(), 24LL * 3600 * 20 / 25);
}

// The clock turns to the next minute mid-pass: the new text is drawn where the old one was.
TEST_F(Live, ATextThatChangesKeepsItsPlace) {
    LiveText live(options("{time:mm}"), clock);
    live.advance(milliseconds(500));
    EXPECT_EQ(live.shownText(), "07");
    now = now.addSecs(60);
    EXPECT_TRUE(live.advance(milliseconds(500)));
    EXPECT_EQ(live.shownText(), "08");
    EXPECT_EQ(live.frame(), passFrame(textStrip("08", TextLook{}), TextMode::ScrollLeft, 10));
}

// A new message (a line from standard input) starts a pass of its own, its repeats counted anew.
TEST_F(Live, ANewMessageStartsAFreshPass) {
    LiveText live(options("HI", TextMode::ScrollLeft, 2), clock);
    live.advance(milliseconds(1500));
    EXPECT_EQ(live.passesDone(), 1);
    live.setMessage("HO", milliseconds(1500));
    EXPECT_TRUE(live.advance(milliseconds(1500)));
    EXPECT_EQ(live.frame(), FrameBytes{});
    EXPECT_EQ(live.passesDone(), 0);
    live.advance(milliseconds(1500 + 600));
    EXPECT_EQ(live.frame(), passFrame(textStrip("HO", TextLook{}), TextMode::ScrollLeft, 12));
    EXPECT_EQ(live.options().message, "HO");
}

// Problems stay listed for the dialog while they last, and are told once each time they arise.
TEST_F(Live, ProblemsAreToldOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath("status");
    LiveText live(options(QStringLiteral("{nope} {file:%1}").arg(path)), clock);
    live.advance(milliseconds(0));
    EXPECT_EQ(live.problems().size(), 2);
    EXPECT_EQ(live.takeNewProblems().size(), 2);
    live.advance(milliseconds(40));
    EXPECT_EQ(live.problems().size(), 2);
    EXPECT_TRUE(live.takeNewProblems().isEmpty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("OK\n");
    file.close();
    live.advance(milliseconds(80));
    EXPECT_EQ(live.shownText(), "{nope} OK");
    EXPECT_EQ(live.problems().size(), 1);
    EXPECT_TRUE(live.takeNewProblems().isEmpty());

    ASSERT_TRUE(QFile::remove(path));
    live.advance(milliseconds(120));
    const QStringList again = live.takeNewProblems();
    ASSERT_EQ(again.size(), 1);
    EXPECT_TRUE(again[0].contains("no such file"));
}

TEST(LiveOptions, AreChecked) {
    EXPECT_TRUE(checkLiveText(LiveTextOptions{}).isEmpty());
    LiveTextOptions o;
    o.look.speed = 0;
    EXPECT_TRUE(checkLiveText(o).contains("speed"));
    o = {};
    o.look.pixelSize = 200;
    EXPECT_TRUE(checkLiveText(o).contains("size"));
    o = {};
    o.repeats = -1;
    EXPECT_TRUE(checkLiveText(o).contains("times"));
    o = {};
    o.look.spacing = -2;
    EXPECT_TRUE(checkLiveText(o).contains("spacing"));
}

}  // namespace
}  // namespace glint
