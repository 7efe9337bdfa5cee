// The refresh scan against a port that only timestamps its writes: how close the passes come to
// the ideal rate, how far each row's time strays from the row pause, what the scan costs in CPU,
// and how late another thread's 1 ms timer wakes meanwhile. The modes run interleaved, round after
// round, so that a spike of load hits them all alike; each figure is min / median / max over the
// rounds. The scan gets its real-time priority the way the program does: privilege (if any) is
// given up first, after raising the real-time limit, and without it RealtimeKit is asked.
//
//   scan_bench [seconds per run, 2] [rounds, 3] [busy threads as load, 0]
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "port/link.h"
#include "port/privilege.h"
#include "port/scanner.h"
#include "port/timing.h"
#ifdef GLINT_REALTIME_KIT
#include <QCoreApplication>

#include "launch/realtime_kit.h"
#endif

namespace glint {
namespace {

// Keeps the time of every row step (890 <- 251) and the CPU clock of the thread that writes.
class TimestampPort : public Port {
public:
    explicit TimestampPort(std::size_t rows) { rowStarts_.reserve(rows); }
    void write(std::uint16_t port, std::uint8_t value) override {
        if (port == kControlPort && value == 251 && rowStarts_.size() < rowStarts_.capacity())
            rowStarts_.push_back(monotonicNs());
    }
    void attachThread() override { pthread_getcpuclockid(pthread_self(), &cpuClock_); }
    // Between runs, while the scan idles.
    void clear() { rowStarts_.clear(); }
    const std::vector<std::int64_t>& rowStarts() const { return rowStarts_; }
    clockid_t cpuClock() const { return cpuClock_; }

private:
    std::vector<std::int64_t> rowStarts_;
    clockid_t cpuClock_{};
};

std::int64_t cpuNs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Another program's timer: a thread at normal priority that sleeps 1 ms at a time and notes how
// late it wakes.
class TimerProbe {
public:
    TimerProbe()
        : thread_([this] {
              std::int64_t deadline = monotonicNs();
              while (!stop_) {
                  deadline += 1'000'000;
                  const timespec ts{static_cast<time_t>(deadline / 1'000'000'000),
                                    static_cast<long>(deadline % 1'000'000'000)};
                  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
                  const std::int64_t now = monotonicNs();
                  lateUs_.push_back(static_cast<double>(now - deadline) / 1000);
                  deadline = std::max(deadline, now - 1'000'000);
              }
          }) {}
    double stopP99() {
        stop_ = true;
        thread_.join();
        return percentile(lateUs_, 0.99);
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<double> lateUs_;
    std::thread thread_;
};

// How a mode's scan thread is scheduled.
enum class Sched {
    Program,    // as the program's: it asks after privilege is given up
    Normal,     // it asks for nothing
    Privileged  // reference: it asks while the benchmark still holds its privilege, if any
};

struct Mode {
    const char* name;
    Edition edition;
    WaitMode wait;
    std::optional<double> lateShare;  // none: the scan's default for its row pause
    Sched sched;
    bool scans = true;
};

struct Figures {
    std::vector<double> passShare, p99Us, cpu, probeP99;
};

// One mode's scanner, kept for all rounds so that its thread asks for real-time priority once.
struct Rig {
    Rig(const Mode& m, std::size_t rows)
        : mode(m),
          port(rows),
          link(port, m.edition),
          scanner(link, ScanOptions{.rowPause = rowPauseFor(m.edition),
                                    .wait = m.wait,
                                    .lateShare = m.lateShare,
                                    .realtime = m.sched != Sched::Normal}) {
        ScanFrame frame;
        frame.a.fill(0x55);
        frame.b.fill(0xAA);
        scanner.publish(frame);
    }
    void run(std::chrono::milliseconds duration, bool keep = true) {
        if (!keep) {  // only starts the thread, and waits until it has its scheduling
            scanner.start();
            while (scanner.status() == "not started yet")
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            scanner.stopNow();
            return;
        }
        TimerProbe probe;
        if (!mode.scans) {
            std::this_thread::sleep_for(duration);
            figures.probeP99.push_back(probe.stopP99());
            return;
        }
        port.clear();
        scanner.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // up and scanning
        const std::int64_t cpu0 = cpuNs(port.cpuClock()), wall0 = monotonicNs();
        std::this_thread::sleep_for(duration);
        const std::int64_t cpu1 = cpuNs(port.cpuClock()), wall1 = monotonicNs();
        scanner.stopNow();
        figures.probeP99.push_back(probe.stopP99());
        figures.cpu.push_back(100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(wall1 - wall0));

        std::vector<std::int64_t> starts;
        for (std::int64_t t : port.rowStarts())
            if (t >= wall0 && t <= wall1) starts.push_back(t);
        const double pauseNs = static_cast<double>(rowPauseFor(mode.edition).count());
        std::vector<double> errors;
        for (std::size_t i = 1; i < starts.size(); ++i)
            errors.push_back(std::abs(static_cast<double>(starts[i] - starts[i - 1]) - pauseNs) / 1000);
        figures.p99Us.push_back(percentile(errors, 0.99));
        const double span = starts.size() > 1 ? static_cast<double>(starts.back() - starts.front()) : 1;
        figures.passShare.push_back(100.0 * static_cast<double>(errors.size()) * pauseNs / span);
    }

    Mode mode;
    TimestampPort port;
    PortLink link;
    Scanner scanner;
    Figures figures;
};

std::string spread(const std::vector<double>& v, const char* format) {
    if (v.empty()) return "-";
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    char text[96];
    std::snprintf(text, sizeof text, format, s.front(), s[s.size() / 2], s.back());
    return text;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace
}  // namespace glint

int main(int argc, char** argv) {
    using namespace glint;
#ifdef GLINT_REALTIME_KIT
    QCoreApplication app(argc, argv);
    installRealtimeKitClient();
#endif
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int loadThreads = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
    const auto duration = std::chrono::milliseconds(seconds * 1000);

    std::atomic<bool> stopLoad{false};
    std::vector<std::thread> load;
    for (int i = 0; i < loadThreads; ++i)
        load.emplace_back([&stopLoad] {
            volatile std::uint64_t n = 0;
            while (!stopLoad.load(std::memory_order_relaxed)) n = n + 1;
        });

    const std::optional<double> share;
    const Mode modes[] = {
        {"no scan (reference for the timer)", Edition::Full, WaitMode::Precise, 0, Sched::Normal, false},
        {"full  1 ms   program", Edition::Full, WaitMode::Precise, share, Sched::Program},
        {"full  1 ms   normal priority", Edition::Full, WaitMode::Precise, share, Sched::Normal},
        {"full  1 ms   privileged SCHED_FIFO", Edition::Full, WaitMode::Precise, share, Sched::Privileged},
        {"full  1 ms   privileged, late share 0.5", Edition::Full, WaitMode::Precise, 0.5, Sched::Privileged},
        {"full  1 ms   busy-wait", Edition::Full, WaitMode::BusyWait, 0, Sched::Normal},
        {"anim  40 us  program", Edition::AnimOnly, WaitMode::Precise, share, Sched::Program},
        {"anim  40 us  normal priority", Edition::AnimOnly, WaitMode::Precise, share, Sched::Normal},
        {"anim  40 us  privileged SCHED_FIFO", Edition::AnimOnly, WaitMode::Precise, share,
         Sched::Privileged},
        {"anim  40 us  privileged, late share 0.03", Edition::AnimOnly, WaitMode::Precise, 0.03,
         Sched::Privileged},
        {"anim  40 us  privileged, late share 0.1", Edition::AnimOnly, WaitMode::Precise, 0.1,
         Sched::Privileged},
        {"anim  40 us  privileged, late share 0.3", Edition::AnimOnly, WaitMode::Precise, 0.3,
         Sched::Privileged},
        // The cost of waking for every row alone: the window shrinks to nothing.
        {"anim  40 us  privileged, no spin", Edition::AnimOnly, WaitMode::Precise, 0.999, Sched::Privileged},
        {"anim  40 us  spin every row (before)", Edition::AnimOnly, WaitMode::BusyWait, 0, Sched::Normal},
    };
    const std::size_t rows = static_cast<std::size_t>(seconds + 1) * 30'000;
    std::vector<std::unique_ptr<Rig>> rigs;
    for (const Mode& m : modes) rigs.push_back(std::make_unique<Rig>(m, rows));
    // The references ask for their priority while the benchmark still holds its privilege (their
    // threads keep what they got); then, as in the program, the real-time limit is raised and
    // privilege is given up, and the program's modes ask afterwards.
    for (auto& rig : rigs)
        if (rig->mode.sched == Sched::Privileged) rig->run(std::chrono::milliseconds(1), false);
    if (const std::string error = dropPrivileges(systemCalls(), invokerFromEnvironment()); !error.empty()) {
        std::fprintf(stderr, "scan_bench: %s\n", error.c_str());
        return 2;
    }

    std::printf(
        "scan_bench: %d rounds of %d s per mode, the modes interleaved, %d busy threads as load;\n"
        "figures are min / median / max over the rounds\n",
        rounds, seconds, loadThreads);
    for (int round = 0; round < rounds; ++round)
        for (auto& rig : rigs) rig->run(duration);
    stopLoad = true;
    for (std::thread& t : load) t.join();

    const auto rigOf = [&rigs](const char* name) -> const Rig& {
        for (const auto& rig : rigs)
            if (std::string(rig->mode.name) == name) return *rig;
        return *rigs.front();
    };
    std::printf("scheduling of the program's scan: %s\nscheduling of the privileged reference: %s\n",
                rigOf("full  1 ms   program").scanner.status().c_str(),
                rigOf("full  1 ms   privileged SCHED_FIFO").scanner.status().c_str());
    std::printf("%-44s %-24s %-24s %-22s %s\n", "mode", "passes % of ideal", "row error p99 (us)",
                "CPU % of a core", "1 ms timer late p99 (us)");
    for (const auto& rig : rigs) {
        const Figures& f = rig->figures;
        std::printf(
            "%-44s %-24s %-24s %-22s %s\n", rig->mode.name, spread(f.passShare, "%.1f / %.1f / %.1f").c_str(),
            spread(f.p99Us, "%.1f / %.1f / %.1f").c_str(), spread(f.cpu, "%.1f / %.1f / %.1f").c_str(),
            spread(f.probeP99, "%.0f / %.0f / %.0f").c_str());
    }
    const Figures& anim = rigOf("anim  40 us  program").figures;
    const Figures& spun = rigOf("anim  40 us  spin every row (before)").figures;
    std::printf(
        "anim edition, program against spinning every row (medians): CPU %.1f %% vs %.1f %%, row "
        "error p99 %.1f us vs %.1f us, 1 ms timer late p99 %.0f us vs %.0f us\n",
        median(anim.cpu), median(spun.cpu), median(anim.p99Us), median(spun.p99Us), median(anim.probeP99),
        median(spun.probeP99));
    return 0;
}
