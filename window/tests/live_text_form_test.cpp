#include <gtest/gtest.h>

#include <QGuiApplication>
#include <chrono>

#include "core/frames.h"
#include "window/tests/window_fixture.h"

namespace glint::test {
namespace {

using std::chrono::milliseconds;

// Fonts need a QGuiApplication: one for the test program, headless.
void needFonts() {
    static int argc = 1;
    static char name[] = "window_tests";
    static char* argv[] = {name, nullptr};
    static const QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

const QDateTime kNoon(QDate(2026, 12, 13), QTime(12, 0));

// A window whose text clocks stand still until the test moves them.
struct TextWindow : Window {
    explicit TextWindow(Edition edition = Edition::Full) : Window(edition) {
        needFonts();
        form.setTextClocks([] { return kNoon; }, [this] { return steady; });
    }
    milliseconds steady{5000};
    void after(milliseconds ms) {
        steady += ms;
        form.tick(RunTimer::LiveText);
    }
};

LiveTextOptions message(const char* text, int repeats = 0) {
    LiveTextOptions o;
    o.message = QString::fromUtf8(text);
    o.look.speed = 100;
    o.repeats = repeats;
    return o;
}

// The frame a text shows `elapsed` after it started.
FrameBytes expectedAt(const LiveTextOptions& options, milliseconds elapsed) {
    LiveText text(options, [] { return kNoon; });
    text.advance(elapsed);
    return text.frame();
}

FrameBytes drawing() {
    FrameBytes f{};
    f[0] = f[17] = f[255] = 1;
    return f;
}

// Live text runs like a display effect in both editions: it draws on the grid and the matrix,
// follows the time it has run, hides the editing buttons, and Stop gives back the user's frame
// without the animation counting as changed.
TEST(LiveTextInTheWindow, ShowsLikeAnEffectAndStopGivesTheFrameBack) {
    for (const Edition edition : {Edition::Full, Edition::AnimOnly}) {
        TextWindow w(edition);
        setCurrentFrameBytes(w.form.stateForTest(), drawing());
        w.form.refreshForTest();
        FrameBytes published{};
        w.form.setFramePublisher([&published](const FrameBytes& f) { published = f; });
        const LiveTextOptions options = message("HELLO");

        ASSERT_TRUE(w.form.available(Cmd::ShowText));
        ASSERT_TRUE(w.form.showText(options));
        EXPECT_EQ(published, expectedAt(options, milliseconds(0)));
        w.after(milliseconds(250));
        EXPECT_EQ(published, expectedAt(options, milliseconds(250)));
        EXPECT_EQ(w.form.grid(), gridCells(w.s()));
        EXPECT_FALSE(w.c().visible(Ctl::Command10)) << "Invert is hidden while text runs";
        EXPECT_FALSE(w.form.available(Cmd::ShowText)) << "one thing runs at a time";
        EXPECT_FALSE(w.form.canUndo());

        w.form.execute(Cmd::StartStop);
        EXPECT_EQ(w.s().run.animationOn, 0);
        EXPECT_EQ(w.form.liveText(), nullptr);
        EXPECT_EQ(currentFrameBytes(w.s()), drawing());
        EXPECT_EQ(published, drawing());
        EXPECT_TRUE(w.c().visible(Ctl::Command10));
        EXPECT_FALSE(w.form.isModified());
        EXPECT_FALSE(w.form.canUndo());
        EXPECT_FALSE(w.s().run.timer(RunTimer::LiveText).enabled);
    }
}

// A text with a repeat count ends by itself after its last pass, as Stop would end it.
TEST(LiveTextInTheWindow, EndsAfterItsLastPass) {
    TextWindow w;
    setCurrentFrameBytes(w.form.stateForTest(), drawing());
    ASSERT_TRUE(w.form.showText(message("A", 1)));
    for (int i = 0; i < 100 && w.s().run.animationOn != 0; ++i) w.after(milliseconds(100));
    EXPECT_EQ(w.s().run.animationOn, 0);
    EXPECT_EQ(w.form.liveText(), nullptr);
    EXPECT_EQ(currentFrameBytes(w.s()), drawing());
    EXPECT_TRUE(w.c().visible(Ctl::Command10));
    EXPECT_TRUE(w.c().visible(Ctl::Command29)) << "the clocks can start again";
}

// A new message replaces the one shown; without a text running there is nothing to replace.
TEST(LiveTextInTheWindow, ANewMessageStartsAFreshPass) {
    TextWindow w;
    EXPECT_FALSE(w.form.setTextMessage("nothing runs"));
    ASSERT_TRUE(w.form.showText(message("FIRST")));
    w.after(milliseconds(1000));
    ASSERT_TRUE(w.form.setTextMessage("SECOND"));
    EXPECT_EQ(w.form.liveText()->shownText(), "SECOND");
    EXPECT_EQ(currentFrameBytes(w.s()), expectedAt(message("SECOND"), milliseconds(0)));
}

// Refused while something else runs, and with options that cannot be shown (which is said);
// nothing changes either way.
TEST(LiveTextInTheWindow, RefusedWhileRunningOrInvalid) {
    TextWindow w;
    w.form.execute(Cmd::StartStop);
    EXPECT_FALSE(w.form.showText(message("X")));
    EXPECT_FALSE(w.s().run.timer(RunTimer::LiveText).enabled);
    w.form.execute(Cmd::StartStop);

    LiveTextOptions bad = message("X");
    bad.look.speed = 0;
    EXPECT_FALSE(w.form.showText(bad));
    EXPECT_EQ(w.s().run.animationOn, 0);
    ASSERT_EQ(w.dialogs.messages.size(), 1U);
    EXPECT_NE(w.dialogs.messages[0].text.find("speed"), std::string::npos);
    EXPECT_TRUE(w.c().visible(Ctl::Command10));
}

}  // namespace
}  // namespace glint::test
