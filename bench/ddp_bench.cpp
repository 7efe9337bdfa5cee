// DDP output during playback at 25 frames per second: packets per second at a receiver on
// 127.0.0.1, the time from the playback event to the packet leaving the socket (p50, p99, max),
// and the CPU the process uses, against the same playback with no frame output.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "port/backends.h"
#include "port/ddp_output.h"
#include "testing/ddp_receiver.h"
#include "testing/fakes.h"
#include "window/form1.h"

namespace {

using namespace glint;
using Clock = std::chrono::steady_clock;

// Times each send: from the event that published the frame to the packet leaving the socket.
class TimedOutput : public FrameOutput {
public:
    TimedOutput(std::unique_ptr<FrameOutput> inner, Clock::time_point& eventStart,
                std::vector<double>& delaysUs)
        : inner_(std::move(inner)), eventStart_(eventStart), delaysUs_(delaysUs) {}
    void send(const PixelFrame& pixels) override {
        inner_->send(pixels);
        const auto sent = Clock::now();
        if (eventStart_ != Clock::time_point{})
            delaysUs_.push_back(std::chrono::duration<double, std::micro>(sent - eventStart_).count());
        eventStart_ = {};  // a keep-alive is no event's packet
    }
    [[nodiscard]] std::string description() const override { return inner_->description(); }
    void close() override { inner_->close(); }
    [[nodiscard]] DarkFrameAct darkFrameAct() const override { return inner_->darkFrameAct(); }

private:
    std::unique_ptr<FrameOutput> inner_;
    Clock::time_point& eventStart_;
    std::vector<double>& delaysUs_;
};

double cpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Run {
    double seconds = 0, cpuPercent = 0, packetsPerSecond = 0;
    std::vector<double> delaysUs;
};

// Plays 25 different frames at 40 ms a step for `seconds`, with a DDP output or without.
Run play(bool withDdp, double seconds) {
    Run run;
    fakes::DdpReceiver receiver;
    std::atomic<int> received{0};
    std::atomic<bool> stop{false};
    std::thread listener([&] {
        while (!stop)
            if (receiver.next(std::chrono::milliseconds(100))) ++received;
    });

    Clock::time_point eventStart{};
    std::vector<std::unique_ptr<FrameOutput>> outputs;
    if (withDdp)
        outputs.push_back(std::make_unique<TimedOutput>(openDdpOutput(receiver.portName()).output, eventStart,
                                                        run.delaysUs));
    FrameFeed feed(std::move(outputs));
    NullPort port;
    PortLink link(port, Edition::Full);
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.0};
    Form1 form(Edition::Full, link, nullptr, dialogs, clock, random);
    if (withDdp) form.setFrameFeed(&feed);
    form.load();
    WindowState& s = form.stateForTest();
    std::vector<std::uint8_t> cells(25 * kCells, 0);
    for (int f = 0; f < 25; ++f) cells[static_cast<std::size_t>(f * kCells + f * 10)] = 1;
    s.doc.assign(std::move(cells));
    s.run.tickIntervalMs = 40;
    form.click(Ctl::Command19);  // LPT on
    form.click(Ctl::Command33);  // Start

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(form.controls()[Ctl::Timer2].interval);
    // Measured from the first tick on: before it, the timer still runs at its start-up interval.
    Clock::time_point begin{};
    double cpuBegin = 0;
    int receivedBegin = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        eventStart = Clock::now();
        if (begin == Clock::time_point{}) {
            begin = eventStart;
            cpuBegin = cpuSeconds();
            receivedBegin = received;
            run.delaysUs.clear();
        }
        form.timerTick(Ctl::Timer2);
        // As the view does: the timer takes the interval that the tick set.
        if (const int interval = form.controls()[Ctl::Timer2].interval; interval != timer.interval())
            timer.start(interval);
        if (std::chrono::duration<double>(Clock::now() - begin).count() >= seconds) QCoreApplication::quit();
    });
    QCoreApplication::exec();
    run.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    run.cpuPercent = 100.0 * (cpuSeconds() - cpuBegin) / run.seconds;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the last packets arrive
    run.packetsPerSecond = (received - receivedBegin) / run.seconds;
    form.unload();
    stop = true;
    listener.join();
    return run;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const double seconds = 10.0;
    const Run base = play(false, seconds);
    const Run ddp = play(true, seconds);
    std::printf("playback at 25 frames per second over %.1f s, DDP to 127.0.0.1:\n", ddp.seconds);
    std::printf("  packets per second at the receiver: %.2f\n", ddp.packetsPerSecond);
    std::printf("  event to packet sent: p50 %.1f us, p99 %.1f us, max %.1f us over %zu packets\n",
                percentile(ddp.delaysUs, 0.50), percentile(ddp.delaysUs, 0.99), percentile(ddp.delaysUs, 1.0),
                ddp.delaysUs.size());
    std::printf("  CPU: %.2f %% of one core with the DDP output, %.2f %% without (playback alone)\n",
                ddp.cpuPercent, base.cpuPercent);
    return 0;
}
