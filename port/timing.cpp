/*
 * Waits for absolute deadlines on CLOCK_MONOTONIC: it sleeps with clock_nanosleep until shortly
 * before the deadline, then spins on the clock for the rest. The free waitUntil always uses the
 * fixed kSpinNs window. Each DeadlineWaiter instead keeps its own window, moving it up by growNs_
 * after a late wake and down by shrinkNs_ otherwise, and keeping it within 0 to 2 × kSpinNs.
 * Deadlines are nanoseconds taken from monotonicNs.
 */
#include "port/timing.h"

#include <sys/prctl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

namespace glint {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
// The spin window's bounds, and its step: how far it moves after a wait that ended late and one
// that did not together.
constexpr std::int64_t kMaxSpinNs = 2 * kSpinNs;
constexpr double kWindowStepNs = 1000;

timespec toTimespec(std::int64_t ns) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ns / kNsPerSecond);
    ts.tv_nsec = static_cast<long>(ns % kNsPerSecond);
    return ts;
}

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// An absolute wake time lets the sleep restart after a signal without drifting. Any error other
// than EINTR ends the sleep early, and the spin that follows covers the rest.
void sleepUntil(std::int64_t ns) {
    const timespec wake = toTimespec(ns);
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
}

void spinUntil(std::int64_t deadlineNs) {
    while (monotonicNs() < deadlineNs) cpuRelax();
}

}  // namespace

std::int64_t monotonicNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * kNsPerSecond + ts.tv_nsec;
}

void waitUntil(std::int64_t deadlineNs, WaitMode mode) {
    // Example: with the deadline 250 us ahead, it sleeps until 100 us before the deadline and
    // spins from there; BusyWait never sleeps.
    if (mode == WaitMode::Precise && deadlineNs - monotonicNs() > kSpinNs) sleepUntil(deadlineNs - kSpinNs);
    spinUntil(deadlineNs);
}

void pause(std::chrono::nanoseconds duration) { waitUntil(monotonicNs() + duration.count()); }

double defaultLateShare(std::chrono::nanoseconds apart) {
    return apart < std::chrono::microseconds(200) ? 0.5 : 0.02;
}

// A lateShare of 0.02 gives a grow of 980 and a shrink of 20, which balance when 2% of the waits
// end late; the clamp keeps both steps at least 1 ns.
DeadlineWaiter::DeadlineWaiter(WaitMode mode, double lateShare)
    : mode_(mode),
      growNs_(std::llround(kWindowStepNs * (1 - std::clamp(lateShare, 0.001, 0.999)))),
      shrinkNs_(std::llround(kWindowStepNs * std::clamp(lateShare, 0.001, 0.999))) {}

void DeadlineWaiter::waitUntil(std::int64_t deadlineNs) {
    const std::int64_t now = monotonicNs();
    if (deadlineNs <= now) return;  // already over: nothing to learn from
    if (mode_ == WaitMode::BusyWait) return spinUntil(deadlineNs);
    bool late = false;
    if (deadlineNs - now > spinNs_) {
        sleepUntil(deadlineNs - spinNs_);
        // Lateness is judged only after a sleep, so a wait short enough to be spun wholly counts
        // as on time and shrinks the window.
        late = monotonicNs() > deadlineNs;
    }
    // Where a grow balances a shrink, `lateShare` of the waits end late.
    spinNs_ = std::clamp(spinNs_ + (late ? growNs_ : -shrinkNs_), std::int64_t{0}, kMaxSpinNs);
    spinUntil(deadlineNs);
}

void setFineTimerSlack() { ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

}  // namespace glint
