// Achieved frame rate of playback against the nominal rate, at 25 and at 3.3 frames per second over
// ten seconds each. Timer2 is driven the way the view drives it: a QTimer with Qt::PreciseTimer that
// is (re)started only when the control table's `starts` count for it changes.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "animation/animation.h"
#include "core/context.h"
#include "core/layout.h"
#include "testing/fakes.h"

namespace {

using namespace glint;
using SteadyClock = std::chrono::steady_clock;

struct Result {
    double nominalHz, achievedHz, medianMs, worstLateMs;
    int ticks;
};

// Plays a 25-frame animation at `intervalMs` until `seconds` have passed since the first tick.
Result play(Context& ctx, int intervalMs, double seconds) {
    ctx.s.run.tickIntervalMs = static_cast<std::int16_t>(intervalMs);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    unsigned seenStarts = 0;
    auto apply = [&] {
        const TimerState& t = ctx.s.run.timer(RunTimer::Playback);
        if (!t.enabled) {
            timer.stop();
        } else if (!timer.isActive() || seenStarts != t.starts) {
            timer.start(t.interval);
            seenStarts = t.starts;
        }
    };
    std::vector<SteadyClock::time_point> ticks;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        playbackTick(ctx);
        ticks.push_back(SteadyClock::now());
        apply();
        if (ticks.size() > 1 && std::chrono::duration<double>(ticks.back() - ticks[1]).count() >= seconds)
            QCoreApplication::quit();
    });
    startStop(ctx);  // Start: the first tick comes after the timer's interval, then each sets it
    apply();
    QCoreApplication::exec();
    startStop(ctx);
    apply();

    // Measured from the second tick: the first one still ran at the timer's earlier interval.
    std::vector<double> gaps;
    for (std::size_t i = 2; i < ticks.size(); ++i)
        gaps.push_back(std::chrono::duration<double, std::milli>(ticks[i] - ticks[i - 1]).count());
    std::sort(gaps.begin(), gaps.end());
    const double span = std::chrono::duration<double>(ticks.back() - ticks[1]).count();
    return {1000.0 / intervalMs, static_cast<double>(ticks.size() - 2) / span, gaps[gaps.size() / 2],
            gaps.back() - intervalMs, static_cast<int>(ticks.size() - 2)};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    WindowState s;
    s.edition = Edition::AnimOnly;
    fakes::ScriptedDialogs dialogs;
    fakes::CountingRegisters port;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.0};
    Context ctx{s, port, dialogs, clock, random};
    s.doc.assign(std::vector<std::uint8_t>(25 * kCells, 0));

    for (int intervalMs : {40, 301}) {
        const Result r = play(ctx, intervalMs, 10.0);
        std::printf(
            "interval %4d ms: nominal %6.3f Hz, achieved %6.3f Hz over %d steps (%+.3f %%); step median %.3f "
            "ms, "
            "longest step %+.3f ms over the interval\n",
            intervalMs, r.nominalHz, r.achievedHz, r.ticks,
            100.0 * (r.achievedHz - r.nominalHz) / r.nominalHz, r.medianMs, r.worstLateMs);
    }
    return 0;
}
