// The player drives the window model as the window's buttons would: what each show starts, what
// a show that cannot play leaves (dark, outputs idle, said once), the speed of --fps, the end of
// --once, brightness per show and the panels' trouble said once each way.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <algorithm>

#include "imaging/convert_command.h"
#include "player/tests/player_rig.h"

namespace glint {
namespace {

using test::Files;
using test::PlayerRig;

Show fileShow(const std::string& path) {
    Show show;
    show.kind = Show::Kind::File;
    show.path = path;
    return show;
}

Show kindShow(Show::Kind kind) {
    Show show;
    show.kind = kind;
    return show;
}

Show textShow(const std::string& message) {
    Show show = kindShow(Show::Kind::Text);
    show.text = message;
    return show;
}

// A GIF of two frames, made from an animation by the converter.
std::string gifOf(const Files& files, const std::string& led) {
    const std::string gif = files.path("two.gif");
    std::FILE* sink = std::fopen("/dev/null", "w");
    const int rc = runConvert(
        {"glintboard-convert", QString::fromStdString(led), QString::fromStdString(gif)}, sink, sink);
    std::fclose(sink);
    EXPECT_EQ(rc, 0);
    return gif;
}

TEST(Player, EachShowStartsWithTheWindowsCommands) {
    Files files;
    const std::string led = files.led("two.led", {{0, 1}, {255}});
    const std::string one = files.led("one.led", {{17}});
    const std::string pat = files.write("show.pat", "one\r\ntwo\r\n");
    const std::string gif = gifOf(files, led);
    struct Case {
        const char* name;
        Show show;
        int frames;  // of the animation shown; 0 when an effect plays
        RunTimer timer;
    };
    const Case cases[] = {
        {"an animation", fileShow(led), 2, RunTimer::Playback},
        {"a playlist", fileShow(pat), 1, RunTimer::Playback},
        {"a picture", fileShow(gif), 2, RunTimer::Playback},
        {"the digital clock", kindShow(Show::Kind::DigitalClock), 0, RunTimer::DigitalClock},
        {"the analog clock", kindShow(Show::Kind::AnalogClock), 0, RunTimer::AnalogClock},
        {"the sparkle", kindShow(Show::Kind::Sparkle), 0, RunTimer::Sparkle},
        {"a text", textShow("OPEN"), 0, RunTimer::LiveText},
    };
    PlayerRig rig;
    for (const Case& c : cases) {
        // Whatever played before gives way.
        ASSERT_TRUE(rig.player.play(c.show)) << c.name;
        EXPECT_EQ(rig.s().lptOutputOn, 1) << c.name;
        EXPECT_EQ(rig.s().run.animationOn, 1) << c.name;
        for (std::size_t t = 0; t < kRunTimerCount; ++t)
            EXPECT_EQ(rig.s().run.timers.at(t).enabled, t == static_cast<std::size_t>(c.timer))
                << c.name << t;
        if (c.frames > 0) {
            EXPECT_EQ(rig.s().doc.frameCount(), c.frames) << c.name;
        }
        if (c.frames > 0) {
            // A file after a playlist plays by itself: the stopped slideshow does not come back.
            EXPECT_EQ(rig.s().run.slideshowOn, c.show.path == pat ? 1 : 0) << c.name;
        }
        EXPECT_TRUE(rig.feed.on()) << c.name;
    }
    // A single picture is shown without playback: only the keep-alive goes out.
    ASSERT_TRUE(rig.player.play(fileShow(one)));
    EXPECT_EQ(rig.s().run.animationOn, 0);
    EXPECT_EQ(rig.s().lptOutputOn, 1);
    EXPECT_EQ(rig.s().doc.frameStore()[17], 1);
    EXPECT_TRUE(rig.player.play(kindShow(Show::Kind::Off)));
    EXPECT_TRUE(rig.dark());
    EXPECT_FALSE(rig.feed.on());
    EXPECT_EQ(rig.logText.text(), "");  // nothing went wrong, nothing was said
}

TEST(Player, AShowThatCannotPlayLeavesTheMatrixDark) {
    Files files;
    const std::string good = files.led("good.led", {{0}, {1}});
    struct Case {
        const char* name;
        Show show;
        const char* said;
    };
    const Case cases[] = {
        {"a missing animation", fileShow(files.path("gone.led")), "was not loaded"},
        {"a folder named as an animation", fileShow(files.folder("folder.led")), "was not loaded"},
        {"a playlist of missing files", fileShow(files.write("none.pat", "gone\r\n")), "was not played"},
        {"a missing playlist", fileShow(files.path("gone.pat")), "was not played"},
        {"a picture that is not one", fileShow(files.write("fake.gif", "GIF89a, or so it says")),
         "was not shown"},
    };
    for (const Case& c : cases) {
        PlayerRig rig;
        ASSERT_TRUE(rig.player.play(fileShow(good)));
        EXPECT_FALSE(rig.player.play(c.show)) << c.name;
        EXPECT_TRUE(rig.dark()) << c.name;
        EXPECT_FALSE(rig.feed.on()) << c.name;
        EXPECT_EQ(rig.logText.count(c.said), 1) << c.name << ": " << rig.logText.text();
        EXPECT_EQ(rig.logText.count("glintboard-player: warning: "), 1)
            << c.name << ": " << rig.logText.text();
        // The next show plays as if nothing had happened.
        EXPECT_TRUE(rig.player.play(fileShow(good))) << c.name;
        EXPECT_EQ(rig.s().run.animationOn, 1) << c.name;
    }
}

TEST(Player, ANewMessageReplacesTheTextShown) {
    PlayerRig rig;
    std::chrono::milliseconds steady{0};
    rig.form.setTextClocks(&QDateTime::currentDateTime, [&steady] { return steady; });
    ASSERT_TRUE(rig.player.play(textShow("")));
    EXPECT_TRUE(std::all_of(rig.s().doc.frameStore().begin(), rig.s().doc.frameStore().end(),
                            [](std::uint8_t c) { return c == 0; }));
    rig.player.setTextMessage("||||||||");
    const auto lit = [&] {
        const auto& cells = rig.s().doc.frameStore();
        return std::count(cells.begin(), cells.end(), std::uint8_t{1});
    };
    // The message starts at the right edge and comes in as it moves: after a while it is lit.
    for (int i = 0; i < 100 && lit() == 0; ++i) {
        steady += std::chrono::milliseconds(100);
        rig.player.tick(RunTimer::LiveText);
    }
    EXPECT_GT(lit(), 0);
    EXPECT_EQ(rig.player.showing().text, "||||||||");
    // A message for something that is not a text changes nothing.
    rig.player.play(kindShow(Show::Kind::Sparkle));
    rig.player.setTextMessage("ignored");
    EXPECT_EQ(rig.player.showing().kind, Show::Kind::Sparkle);
    EXPECT_EQ(rig.player.showing().text, "");
}

TEST(Player, FramesPerSecondTakeTheNearestSpeed) {
    struct Case {
        double fps;
        int intervalMs;
    };
    // The ladder from the start speed (301 ms): ... 1079, 899, ... 361, 301, 251, ... 101, 84, 70, ...
    // 48, 40.
    const Case cases[] = {{25, 40},   {60, 40},  {10, 101},   {12.5, 84},
                          {3.3, 301}, {1, 1079}, {0.3, 3333}, {0.01, 3333}};
    for (const Case& c : cases) {
        PlayerRig rig;
        rig.player.setSpeed(c.fps);
        EXPECT_EQ(rig.s().run.tickIntervalMs, c.intervalMs) << c.fps;
    }
}

TEST(Player, OnceEndsWhenTheFileHasPlayedThrough) {
    Files files;
    const std::string three = files.led("three.led", {{0}, {1}, {2}});
    files.led("a.led", {{3}, {4}});
    files.led("b.led", {{5}});
    const std::string pat = files.write("ab.pat", "a\r\nb\r\n");
    struct Case {
        const char* name;
        std::string path;
        int ticks;  // until it is through: every frame has had its time
    };
    const Case cases[] = {{"an animation", three, 3}, {"a playlist", pat, 3}};
    for (const Case& c : cases) {
        Player::Settings once;
        once.once = true;
        PlayerRig rig(once);
        int through = 0;
        int ticks = 0;
        rig.player.onPlayedOnce([&] { ++through; });
        ASSERT_TRUE(rig.player.play(fileShow(c.path)));
        while (through == 0 && ticks < 20) {
            rig.player.tick(RunTimer::Playback);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.name;
    }
    // Without --once it plays round.
    PlayerRig rig;
    int through = 0;
    rig.player.onPlayedOnce([&] { ++through; });
    ASSERT_TRUE(rig.player.play(fileShow(three)));
    for (int i = 0; i < 10; ++i) rig.player.tick(RunTimer::Playback);
    EXPECT_EQ(through, 0);
}

TEST(Player, BrightnessOfAShowOverTheCommandLines) {
    PixelMapping mapping;
    mapping.brightness = 90;
    Player::Settings settings;
    settings.mapping = mapping;
    PlayerRig rig(settings);
    Show dim = kindShow(Show::Kind::DigitalClock);
    dim.brightness = 10;
    rig.player.play(dim);
    EXPECT_EQ(rig.feed.mapping().brightness, 10);
    rig.player.setBrightness(std::nullopt);
    EXPECT_EQ(rig.feed.mapping().brightness, 90);
    rig.player.play(kindShow(Show::Kind::Sparkle));
    EXPECT_EQ(rig.feed.mapping().brightness, 90);
}

TEST(Player, APanelInTroubleIsSaidOnceAndAgainWhenItIsBack) {
    PlayerRig rig;
    rig.player.checkOutputs();
    rig.panel->setProblem("the name is not found");
    for (int i = 0; i < 5; ++i) rig.player.checkOutputs();
    rig.panel->setProblem("the receiver refuses");  // still in trouble: nothing new to say
    rig.player.checkOutputs();
    rig.panel->setProblem("");
    for (int i = 0; i < 3; ++i) rig.player.checkOutputs();
    EXPECT_EQ(rig.logText.text(),
              "glintboard-player: warning: ddp:panel.test: the name is not found\n"
              "glintboard-player: info: ddp:panel.test: frames go out again\n");
}

}  // namespace
}  // namespace glint
