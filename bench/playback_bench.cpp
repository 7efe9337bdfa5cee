// Playback as the window plays it: Form1 and its MainWindow, shown (offscreen unless a platform
// is set; run under xvfb-run for an X server), Start clicked on the window's button, and the
// window's own Timer2 — the QTimer of the view, restarted only when its control says so — ticking,
// each tick re-applied to the widgets and painted. Against it in the same run: the model alone,
// driven by the same kind of timer without a window. Both ends of the speed ladder: at 25 frames
// per second the CPU of the whole process (ticks and painting) and the achieved rate, over
// rounds run in turns (min / median / max); at the slowest speed the rate against its caption.
// Then an animation of mixed frame durations with a loop section, through the window: how long
// each frame was shown against how long it should be, and a whole pass against its wanted length.
//
//   playback_bench [seconds per round, 5] [rounds, 3] [passes of the mixed animation, 4]
#include <time.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "animation/animation.h"
#include "core/context.h"
#include "core/layout.h"
#include "core/timing.h"
#include "testing/fakes.h"
#include "window/form1.h"
#include "window/view/mainwindow.h"

namespace {

using namespace glint;

std::int64_t cpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}
std::int64_t wallNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// 25 frames in which about a third of the LEDs change from one frame to the next.
std::vector<std::uint8_t> animation() {
    std::vector<std::uint8_t> cells(25 * kCells, 0);
    for (int f = 0; f < 25; ++f)
        for (int k = 0; k < kCells; ++k)
            cells[static_cast<std::size_t>(f * kCells + k)] = (k * 7 + f * 3 + k / 16) % 5 < 2 ? 1 : 0;
    return cells;
}

struct Run {
    double cpuPercent = 0;
    double ratePercent = 0;  // achieved against nominal, in %
    double achievedHz = 0;
    int ticks = 0;
};

// Lets `timer` tick for `seconds` (counted from its second tick, the first may still run at an
// earlier interval) and measures the process meanwhile.
Run measure(QTimer& timer, double seconds, int intervalMs) {
    std::vector<std::int64_t> ticks;
    std::int64_t cpu0 = 0;
    QEventLoop loop;  // not the application's: quitting that would close the window
    QMetaObject::Connection c = QObject::connect(&timer, &QTimer::timeout, [&] {
        ticks.push_back(wallNs());
        if (ticks.size() == 2) cpu0 = cpuNs();
        if (ticks.size() > 2 && static_cast<double>(ticks.back() - ticks[1]) / 1e9 >= seconds) loop.quit();
    });
    loop.exec();
    const std::int64_t cpu1 = cpuNs();
    QObject::disconnect(c);
    Run r;
    const double span = static_cast<double>(ticks.back() - ticks[1]);
    r.ticks = static_cast<int>(ticks.size()) - 2;
    r.achievedHz = r.ticks / span * 1e9;
    r.ratePercent = 100.0 * (r.achievedHz * intervalMs / 1000.0 - 1.0);
    r.cpuPercent = 100.0 * static_cast<double>(cpu1 - cpu0) / span;
    return r;
}

class NullPort : public Port {
public:
    void write(std::uint16_t, std::uint8_t) override {}
};

// The program's window on a port that keeps nothing.
struct Window {
    Window(Edition edition) : link(port, edition), form(edition, link, nullptr, dialogs, clock, random) {
        form.load();
        form.stateForTest().doc.assign(animation());
        window = std::make_unique<MainWindow>(form);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) std::fprintf(stderr, "the window was not shown\n");
    }
    void click(const char* button) { window->findChild<QAbstractButton*>(button)->click(); }
    QTimer& timer2() { return *window->findChild<QTimer*>("Timer2"); }

    NullPort port;
    PortLink link;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.0};
    Form1 form;
    std::unique_ptr<MainWindow> window;
};

// The model alone, with its timer applied as the view applies it.
struct Model {
    Model() : ctx{s, registers, dialogs, clock, random} {
        s.edition = Edition::AnimOnly;
        s.doc.assign(animation());
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            playbackTick(ctx);
            apply();
        });
    }
    void apply() {
        const TimerState& t = s.run.timer(RunTimer::Playback);
        if (!t.enabled) {
            timer.stop();
        } else if (!timer.isActive() || seen != t.starts) {
            timer.start(t.interval);
            seen = t.starts;
        }
    }
    WindowState s;
    fakes::CountingRegisters registers;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.0};
    Context ctx;
    QTimer timer;
    unsigned seen = 0;
};

struct Spread {
    double min, median, max;
};
Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// Eight frames of mixed durations at a global interval of 100 ms (frames 3 and 6 follow it), frames
// 5-6 a section played three times: a pass shows 12 frames and lasts 2390 ms.
Timing mixedTiming() { return {{40, 250, 0, 500, 60, 0, 1000, 20}, {{5, 6, 3, "flicker"}}}; }

// Plays the window's animation for `passes` whole passes and prints, per frame, how long it was
// shown (min / median / max over its showings) against its wanted duration, and each pass's length.
void measureMixed(Window& window, int passes, int globalMs) {
    const Timing timing = mixedTiming();
    const int frames = window.form.state().doc.frameCount();
    const std::vector<int> order = playOrder(timing, frames, 1000);
    long long wantedPass = 0;
    for (int n : order) wantedPass += timing.durationOf(n) != 0 ? timing.durationOf(n) : globalMs;

    std::vector<std::pair<std::int64_t, int>> ticks;  // when, and the frame that tick showed
    QEventLoop loop;
    const std::size_t needed = order.size() * static_cast<std::size_t>(passes) + 1;
    QMetaObject::Connection c = QObject::connect(&window.timer2(), &QTimer::timeout, [&] {
        ticks.emplace_back(wallNs(), window.form.state().doc.currentFrame());
        if (ticks.size() == needed) loop.quit();
    });
    window.click("Command33");  // Start on the last frame: the first tick shows frame 1
    loop.exec();
    window.click("Command33");
    QObject::disconnect(c);

    std::vector<std::vector<double>> shown(static_cast<std::size_t>(frames) + 1);
    std::vector<double> passMs;
    std::int64_t passStart = 0;
    for (std::size_t i = 0; i < ticks.size(); ++i) {  // a frame is shown from its tick to the next
        if (i + 1 < ticks.size())
            shown[static_cast<std::size_t>(ticks[i].second)].push_back(
                static_cast<double>(ticks[i + 1].first - ticks[i].first) / 1e6);
        if (i % order.size() == 0) {
            if (passStart != 0) passMs.push_back(static_cast<double>(ticks[i].first - passStart) / 1e6);
            passStart = ticks[i].first;
        }
    }
    std::printf("mixed durations (global %d ms, frames 5-6 x 3), %d passes through the window:\n", globalMs,
                passes);
    std::printf("  frame  wanted ms   achieved ms min / median / max   (median against wanted)\n");
    for (int n = 1; n <= frames; ++n) {
        const auto& v = shown[static_cast<std::size_t>(n)];
        if (v.empty()) continue;
        const int wanted = timing.durationOf(n) != 0 ? timing.durationOf(n) : globalMs;
        const Spread sp = spread(v);
        std::printf("  %5d  %9d   %8.2f / %8.2f / %8.2f   (%+.2f %%, %zu showings)\n", n, wanted, sp.min,
                    sp.median, sp.max, 100.0 * (sp.median / wanted - 1.0), v.size());
    }
    if (!passMs.empty()) {
        const Spread sp = spread(passMs);
        std::printf("  a pass   %5lld ms wanted, %8.2f / %8.2f / %8.2f ms achieved (median %+.2f %%)\n",
                    wantedPass, sp.min, sp.median, sp.max,
                    100.0 * (sp.median / static_cast<double>(wantedPass) - 1.0));
        const double wantedAll = static_cast<double>(wantedPass) * static_cast<double>(passMs.size());
        const double achievedAll = static_cast<double>(ticks.back().first - ticks.front().first) / 1e6;
        std::printf("  all %zu passes %8.0f ms wanted, %8.2f ms achieved (%+.3f %%)\n", passMs.size(),
                    wantedAll, achievedAll, 100.0 * (achievedAll / wantedAll - 1.0));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);  // the window's settings go nowhere near the user's
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 5.0;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int passes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;

    Window window(Edition::AnimOnly);
    Model model;
    window.click("Command4");  // fastest
    minSpeed(model.ctx);
    maxSpeed(model.ctx);
    std::vector<double> windowCpu, windowRate, modelCpu, modelRate;
    for (int round = 0; round < rounds; ++round) {
        window.click("Command33");  // Start
        const Run w = measure(window.timer2(), seconds, 40);
        window.click("Command33");  // Stop
        startStop(model.ctx);
        model.apply();
        const Run m = measure(model.timer, seconds, 40);
        startStop(model.ctx);
        model.apply();
        windowCpu.push_back(w.cpuPercent);
        windowRate.push_back(w.ratePercent);
        modelCpu.push_back(m.cpuPercent);
        modelRate.push_back(m.ratePercent);
    }
    const Spread wc = spread(windowCpu), wr = spread(windowRate), mc = spread(modelCpu),
                 mr = spread(modelRate);
    std::printf("playback_bench: platform %s, %d rounds of %.0f s in turns; min / median / max\n",
                QGuiApplication::platformName().toUtf8().constData(), rounds, seconds);
    std::printf(
        "25 Hz (40 ms)  CPU      window %5.2f / %5.2f / %5.2f %%   model alone %5.2f / %5.2f / %5.2f %%\n",
        wc.min, wc.median, wc.max, mc.min, mc.median, mc.max);
    std::printf(
        "25 Hz (40 ms)  rate     window %+5.2f / %+5.2f / %+5.2f %%   model alone %+5.2f / %+5.2f / %+5.2f %%"
        "  (achieved against nominal)\n",
        wr.min, wr.median, wr.max, mr.min, mr.median, mr.max);

    // The slowest speed: three intervals through the window, the caption beside the rate.
    window.click("Command1");
    const int slowestMs = window.form.state().run.tickIntervalMs;
    const std::string caption = window.form.controls()[Ctl::Label1].caption;
    window.click("Command33");
    const Run slow = measure(window.timer2(), 3.0 * slowestMs / 1000.0, slowestMs);
    window.click("Command33");
    std::printf(
        "slowest (%d ms) window: caption \"%s\", nominal %.4f Hz, achieved %.4f Hz over %d steps (%+.2f "
        "%%)\n",
        slowestMs, caption.c_str(), 1000.0 / slowestMs, slow.achievedHz, slow.ticks, slow.ratePercent);

    // The mixed animation, at a global interval of 100 ms (10 Hz, a step of the speed buttons).
    const int globalMs = 100;
    std::vector<std::uint8_t> cells = animation();
    cells.resize(8 * kCells);
    WindowState& s = window.form.stateForTest();
    s.run.tickIntervalMs = globalMs;
    s.doc.assign(std::move(cells), mixedTiming());
    s.doc.setCurrentFrame(s.doc.frameCount());
    window.form.refreshForTest();
    measureMixed(window, passes, globalMs);
    return 0;
}
