// Playback as the window plays it: Form1 and its MainWindow, shown (offscreen unless a platform
// is set; run under xvfb-run for an X server), Start clicked on the window's button, and the
// window's own Timer2 — the QTimer of the view, restarted only when its control says so — ticking,
// each tick re-applied to the widgets and painted. Against it in the same run: the model alone,
// driven by the same kind of timer without a window. Both ends of the speed ladder: at 25 frames
// per second the CPU of the whole process (ticks and painting) and the achieved rate, over
// rounds run in turns (min / median / max); at the slowest speed the rate against its caption.
//
//   playback_bench [seconds per round, 5] [rounds, 3]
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
    return 0;
}
