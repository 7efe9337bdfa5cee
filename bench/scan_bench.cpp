// The refresh scan against a port that only timestamps its writes: how close the passes come to
// the ideal rate, how far each row's time strays from the row pause, and what the scan costs in
// CPU, with the precise wait and, in the same run, with a plain busy-wait pause.
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "port/link.h"
#include "port/scanner.h"
#include "port/timing.h"

namespace glint {
namespace {

// Keeps the time of every row step (890 <- 251) and the CPU clock of the thread that writes.
class TimestampPort : public Port {
public:
    TimestampPort() { rowStarts_.reserve(1 << 20); }
    void write(std::uint16_t port, std::uint8_t value) override {
        if (port == kControlPort && value == 251) rowStarts_.push_back(monotonicNs());
    }
    void attachThread() override {
        pthread_getcpuclockid(pthread_self(), &cpuClock_);
        realtime_ = sched_getscheduler(0) == SCHED_FIFO;
    }
    const std::vector<std::int64_t>& rowStarts() const { return rowStarts_; }
    clockid_t cpuClock() const { return cpuClock_; }
    bool realtime() const { return realtime_; }

private:
    std::vector<std::int64_t> rowStarts_;
    clockid_t cpuClock_{};
    bool realtime_ = false;
};

std::int64_t cpuNs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

struct Result {
    double passesPerSecond = 0;
    double idealPassesPerSecond = 0;
    double p50Us = 0, p99Us = 0, maxUs = 0;
    double cpuPercent = 0;
    double stalledMs = 0;  // time lost in rows held up by more than half a row time
    double elapsedMs = 0;
    bool realtime = false;
};

Result run(Edition edition, WaitMode wait, std::chrono::milliseconds duration) {
    TimestampPort port;
    PortLink link(port, edition);
    const std::chrono::nanoseconds rowPause = rowPauseFor(edition);
    Scanner scanner(link, ScanOptions{.rowPause = rowPause, .wait = wait});
    ScanFrame frame;
    for (int r = 0; r < kSide; ++r)
        frame.a[static_cast<std::size_t>(r)] = frame.b[static_cast<std::size_t>(r)] = 0x55;
    scanner.publish(frame);
    scanner.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the thread is up and scanning
    const std::int64_t cpu0 = cpuNs(port.cpuClock());
    const std::int64_t wall0 = monotonicNs();
    std::this_thread::sleep_for(duration);
    const std::int64_t cpu1 = cpuNs(port.cpuClock());
    const std::int64_t wall1 = monotonicNs();
    scanner.stopNow();

    Result r;
    r.realtime = port.realtime();
    std::vector<std::int64_t> starts;
    for (std::int64_t t : port.rowStarts())
        if (t >= wall0 && t <= wall1) starts.push_back(t);
    const double pauseNs = static_cast<double>(rowPause.count());
    r.idealPassesPerSecond = 1e9 / (16 * pauseNs);
    if (starts.size() > 17) {
        r.passesPerSecond = static_cast<double>(starts.size() - 1) / 16 * 1e9 /
                            static_cast<double>(starts.back() - starts.front());
        std::vector<double> errors;
        for (std::size_t i = 1; i < starts.size(); ++i) {
            const double error = static_cast<double>(starts[i] - starts[i - 1]) - pauseNs;
            errors.push_back(std::abs(error) / 1000);
            if (error > pauseNs / 2) r.stalledMs += error / 1e6;
        }
        r.elapsedMs = static_cast<double>(starts.back() - starts.front()) / 1e6;
        std::sort(errors.begin(), errors.end());
        r.p50Us = errors[errors.size() / 2];
        r.p99Us = errors[errors.size() * 99 / 100];
        r.maxUs = errors.back();
    }
    r.cpuPercent = 100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(wall1 - wall0);
    return r;
}

void print(const char* name, const Result& r) {
    std::printf("%s (SCHED_FIFO %s)\n", name, r.realtime ? "yes" : "no");
    std::printf("  passes/s        %8.2f of ideal %8.2f = %6.2f %%\n", r.passesPerSecond,
                r.idealPassesPerSecond, 100 * r.passesPerSecond / r.idealPassesPerSecond);
    std::printf("  row time error  p50 %8.2f us  p99 %8.2f us  max %9.2f us\n", r.p50Us, r.p99Us, r.maxUs);
    std::printf("  CPU             %8.2f %% of one core\n", r.cpuPercent);
    std::printf(
        "  held up         %8.1f ms of %.0f ms (%.2f %%) in rows late by more than half a row time;\n"
        "                  passes/s over the rest: %.2f %% of ideal\n",
        r.stalledMs, r.elapsedMs, 100 * r.stalledMs / r.elapsedMs,
        100 * r.passesPerSecond * r.elapsedMs / (r.elapsedMs - r.stalledMs) / r.idealPassesPerSecond);
}

}  // namespace
}  // namespace glint

int main(int argc, char** argv) {
    using namespace glint;
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    const auto duration = std::chrono::milliseconds(seconds * 1000);
    std::printf("scan_bench: %d s per run, full edition (1 ms row pause), ideal = 1 / (16 x row pause)\n",
                seconds);
    const Result precise = run(Edition::Full, WaitMode::Precise, duration);
    print("precise wait", precise);
    const Result busy = run(Edition::Full, WaitMode::BusyWait, duration);
    print("busy-wait pause", busy);
    std::printf("CPU ratio busy-wait / precise: %.1fx\n", busy.cpuPercent / precise.cpuPercent);
    const Result anim = run(Edition::AnimOnly, WaitMode::Precise, duration / 2);
    print("anim edition (40 us)", anim);
    return 0;
}
