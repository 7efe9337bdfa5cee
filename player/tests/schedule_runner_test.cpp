// The schedule at work: what plays follows the (injected) time, a change of slot is said once, a
// reload that fails keeps the old schedule and says why once, a change of brightness alone does
// not start the show again, and a saved file is picked up by itself.
#include "player/schedule_runner.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "player/schedule_file.h"
#include "player/tests/player_rig.h"

namespace glint {
namespace {

using test::Files;
using test::PlayerRig;

// Monday 2026-03-02 00:00 UTC; the runner is told the offset is 0.
constexpr std::time_t kMonday = 1772409600;
constexpr std::time_t hours(int h, int m = 0) { return kMonday + h * 3600 + m * 60; }

struct Runner {
    Runner(PlayerRig& rig, const std::string& path) {
        ScheduleRead read = readScheduleFile(path);
        EXPECT_TRUE(read.schedule) << read.error;
        runner.emplace(
            rig.player, rig.log, path, std::move(*read.schedule), [this] { return now; },
            [](std::time_t) { return 0L; });
    }
    std::time_t now = hours(7);
    std::optional<ScheduleRunner> runner;
};

const char* kPlan = R"([default]
off = true

[[slot]]
days = "weekdays"
from = "08:00"
to = "18:00"
file = "shop.led"
brightness = 200

[[slot]]
from = "18:00"
to = "23:00"
clock = "digital"
brightness = 30
)";

TEST(ScheduleRunner, PlaysWhatTheTimeSays) {
    Files files;
    files.led("shop.led", {{0}, {1}});
    PlayerRig rig;
    Runner r(rig, files.write("plan.toml", kPlan));
    struct Step {
        std::time_t at;
        Show::Kind kind;
    };
    const Step steps[] = {{hours(7), Show::Kind::Off},
                          {hours(8), Show::Kind::File},
                          {hours(12), Show::Kind::File},
                          {hours(18), Show::Kind::DigitalClock},
                          {hours(22, 59), Show::Kind::DigitalClock},
                          {hours(23), Show::Kind::Off},
                          {hours(24 * 5 + 9), Show::Kind::Off}};  // Saturday: no shop
    for (const Step& step : steps) {
        r.now = step.at;
        r.runner->check();
        r.runner->check();  // nothing changed: nothing happens
        EXPECT_EQ(rig.player.showing().kind, step.kind) << (step.at - kMonday) / 60;
    }
    EXPECT_EQ(rig.logText.text(),
              "glintboard-player: info: now the default: dark\n"
              "glintboard-player: info: now the slot of line 4: " +
                  files.path("shop.led") +
                  " at brightness 200\n"
                  "glintboard-player: info: now the slot of line 11: the digital clock at brightness 30\n"
                  "glintboard-player: info: now the default: dark\n");
}

TEST(ScheduleRunner, ABadReloadKeepsTheOldScheduleAndSaysWhyOnce) {
    Files files;
    files.led("shop.led", {{0}, {1}});
    PlayerRig rig;
    const std::string path = files.write("plan.toml", kPlan);
    Runner r(rig, path);
    r.now = hours(9);
    r.runner->check();
    ASSERT_EQ(rig.player.showing().kind, Show::Kind::File);
    const unsigned generation = rig.s().doc.generation();

    files.write("plan.toml", "[[slot]]\nclock = \"sundial\"\n");
    EXPECT_FALSE(r.runner->reload(false));
    EXPECT_FALSE(r.runner->reload(true));
    EXPECT_EQ(rig.logText.count("error: the schedule was not read again, the one before stays: " + path +
                                ":2: clock must be \"digital\" or \"analog\""),
              1)
        << rig.logText.text();
    EXPECT_EQ(rig.player.showing().kind, Show::Kind::File);
    EXPECT_EQ(rig.s().doc.generation(), generation);  // not even started again
    r.now = hours(19);
    r.runner->check();  // the old schedule still rules the evening
    EXPECT_EQ(rig.player.showing().kind, Show::Kind::DigitalClock);

    // Mended: the new schedule plays; broken the same way again, it is said again.
    files.write("plan.toml", "[default]\nsparkle = true\n");
    EXPECT_TRUE(r.runner->reload(false));
    EXPECT_EQ(rig.player.showing().kind, Show::Kind::Sparkle);
    files.write("plan.toml", "[[slot]]\nclock = \"sundial\"\n");
    EXPECT_FALSE(r.runner->reload(false));
    EXPECT_EQ(rig.logText.count("the schedule was not read again"), 2);
}

TEST(ScheduleRunner, ABrightnessChangeAloneDoesNotStartTheShowAgain) {
    Files files;
    files.led("shop.led", {{0}, {1}});
    PlayerRig rig;
    const std::string path = files.write("plan.toml", "[default]\nfile = \"shop.led\"\nbrightness = 200\n");
    Runner r(rig, path);
    r.runner->check();
    const unsigned generation = rig.s().doc.generation();
    EXPECT_EQ(rig.feed.mapping().brightness, 200);
    files.write("plan.toml", "[default]\nfile = \"shop.led\"\nbrightness = 20\n");
    ASSERT_TRUE(r.runner->reload(false));
    EXPECT_EQ(rig.feed.mapping().brightness, 20);
    EXPECT_EQ(rig.s().doc.generation(), generation);
    // SIGHUP starts it anew: the file is read again.
    ASSERT_TRUE(r.runner->reload(true));
    EXPECT_NE(rig.s().doc.generation(), generation);
}

TEST(ScheduleRunner, ASavedScheduleIsPickedUpByItself) {
    Files files;
    PlayerRig rig;
    const std::string path = files.write("plan.toml", "[default]\nclock = \"digital\"\n");
    Runner r(rig, path);
    r.runner->start(std::chrono::milliseconds(50));
    ASSERT_EQ(rig.player.showing().kind, Show::Kind::DigitalClock);
    // As editors save: a new file renamed over the old one.
    files.write("plan.toml.new", "[default]\nclock = \"analog\"\n");
    std::filesystem::rename(files.path("plan.toml.new"), path);
    QElapsedTimer waited;
    waited.start();
    while (rig.player.showing().kind != Show::Kind::AnalogClock && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(rig.player.showing().kind, Show::Kind::AnalogClock);
    // And again, written in place.
    files.write("plan.toml", "[default]\nsparkle = true\n");
    waited.restart();
    while (rig.player.showing().kind != Show::Kind::Sparkle && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(rig.player.showing().kind, Show::Kind::Sparkle);
}

}  // namespace
}  // namespace glint
