#pragma once

#include <chrono>
#include <cstdint>

namespace glint {

// Nanoseconds on the monotonic clock (CLOCK_MONOTONIC): immune to the time of day and to midnight.
std::int64_t monotonicNs();

// How the last stretch of a wait is spent.
enum class WaitMode {
    Precise,  // sleep to an absolute deadline, then spin over the last few microseconds
    BusyWait  // spin on the clock for the whole wait (for comparison only)
};

// How long before a deadline a single precise wait (pause) stops sleeping and starts to spin.
inline constexpr std::int64_t kSpinNs = 100000;

// Waits until the monotonic clock reaches `deadlineNs`. A precise wait sleeps with
// clock_nanosleep(TIMER_ABSTIME) up to kSpinNs before the deadline, then spins.
void waitUntil(std::int64_t deadlineNs, WaitMode mode = WaitMode::Precise);

// Waits on the monotonic clock for the given time; immune to the time of day and to midnight.
void pause(std::chrono::nanoseconds duration);

// The share of a thread's waits that may end after their deadline, in exchange for spinning less,
// for waits `apart` from each other, as chosen with bench/scan_bench. Rows of 40 us: a half (the
// window is the thread's median lateness; a late wait ends a few microseconds late), which keeps a
// row error p99 of about 10 us at little more CPU than waking for every row takes. Rows of 1 ms: a
// fiftieth, which keeps rows within a few microseconds, as a 100 us spin did, for a few per cent
// of a core.
double defaultLateShare(std::chrono::nanoseconds apart);

// The waits of one thread, deadline after deadline, as a thread that keeps time does them: sleep
// until a little before each deadline, then spin over the rest. How little follows the thread's
// own wake-up lateness: the spin window grows after a wait that ended late and shrinks after one
// that did not, and so settles where about `lateShare` of the waits end late. Where the system
// wakes threads on time the window is a few microseconds, and a thread that waits every 40 us
// sleeps most of the time instead of spinning a whole core.
class DeadlineWaiter {
public:
    DeadlineWaiter(WaitMode mode, double lateShare);
    void waitUntil(std::int64_t deadlineNs);
    // How long before a deadline the next wait starts to spin.
    [[nodiscard]] std::int64_t spinNs() const { return spinNs_; }

private:
    WaitMode mode_;
    std::int64_t growNs_;    // after a wait that ended late
    std::int64_t shrinkNs_;  // after one that did not
    std::int64_t spinNs_ = kSpinNs;
};

// Settings for a thread whose waits must end on time: a timer slack of 1 ns.
void setFineTimerSlack();

}  // namespace glint
