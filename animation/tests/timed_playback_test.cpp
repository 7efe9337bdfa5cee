#include <gtest/gtest.h>

#include "animation/animation.h"
#include "animation/tests/harness.h"
#include "core/timing.h"

namespace glint {
namespace {

using test::Harness;

struct Shown {
    int atMs;
    int frame;
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os) { *os << s.frame << "@" << s.atMs; }

// Plays on a fake clock for `ms` after Start, as the view's timer runs: a tick falls due one
// interval after the last (re)start of the countdown, and each tick is followed by the timer's
// new interval. Returns each tick's time and the frame it shows.
std::vector<Shown> play(Harness& h, int ms) {
    std::vector<Shown> out;
    const TimerState& timer = h.s.run.timer(RunTimer::Playback);
    int due = timer.interval;
    while (timer.enabled && due <= ms) {
        playbackTick(h.ctx);
        out.push_back({due, h.s.doc.currentFrame()});
        due += timer.interval;
    }
    return out;
}

struct TimedCase {
    const char* name;
    Timing timing;
    int startFrame;
    std::vector<Shown> shown;
};

// Four frames at the global speed of 301 ms; the first tick after Start comes after the 1000 ms
// that the timer has before any tick, or the shown frame's own duration.
TEST(TimedPlayback, EachFrameStaysForItsOwnDurationAndSectionsRepeat) {
    const TimedCase cases[] = {
        {"no timing: the classic rhythm", {}, 4, {{1000, 1}, {1301, 2}, {1602, 3}, {1903, 4}, {2204, 1}}},
        {"durations",
         {{100, 0, 500, 0}, {}},
         4,
         {{1000, 1}, {1100, 2}, {1401, 3}, {1901, 4}, {2202, 1}, {2302, 2}}},
        {"started on a timed frame",
         {{0, 0, 0, 40}, {}},
         4,
         {{40, 1}, {341, 2}, {642, 3}, {943, 4}, {983, 1}}},
        {"a section played three times",
         {{}, {{2, 3, 3, "loop"}}},
         1,
         {{1000, 2}, {1301, 3}, {1602, 2}, {1903, 3}, {2204, 2}, {2505, 3}, {2806, 4}, {3107, 1}, {3408, 2}}},
        {"a timed section",
         {{0, 50, 0, 0}, {{2, 2, 3, ""}}},
         1,
         {{1000, 2}, {1050, 2}, {1100, 2}, {1150, 3}, {1451, 4}, {1752, 1}, {2053, 2}}},
        {"started inside a section: its first pass",
         {{}, {{1, 2, 2, ""}}},
         2,
         {{1000, 1}, {1301, 2}, {1602, 3}}},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.makeAnimation(4, c.startFrame);
        h.s.doc.setTiming(c.timing);
        h.s.run.sectionPass = 3;  // left from an earlier run
        startStop(h.ctx);
        const int until = c.shown.back().atMs;
        EXPECT_EQ(play(h, until), c.shown);
    }
}

TEST(TimedPlayback, TheSpeedButtonsStillSetTheUntimedFrames) {
    Harness h;
    h.makeAnimation(3, 3);
    h.s.doc.setTiming({{0, 200, 0}, {}});
    startStop(h.ctx);
    maxSpeed(h.ctx);
    EXPECT_EQ(play(h, 1280), (std::vector<Shown>{{1000, 1}, {1040, 2}, {1240, 3}, {1280, 1}}));
}

}  // namespace
}  // namespace glint
