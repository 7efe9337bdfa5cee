#pragma once

#include <chrono>
#include <cstdint>

namespace glint {

// Nanoseconds on the monotonic clock (CLOCK_MONOTONIC): immune to the time of day and to midnight.
std::int64_t monotonicNs();

// How the last stretch of a wait is spent.
enum class WaitMode {
    Precise,  // sleep to an absolute deadline, then spin over the last ~100 us
    BusyWait  // spin on the clock for the whole wait (for comparison only)
};

// How long before a deadline a precise wait stops sleeping and starts to spin.
inline constexpr std::int64_t kSpinNs = 100000;

// Waits until the monotonic clock reaches `deadlineNs`. A precise wait sleeps with
// clock_nanosleep(TIMER_ABSTIME) up to kSpinNs before the deadline, then spins.
void waitUntil(std::int64_t deadlineNs, WaitMode mode = WaitMode::Precise);

// Waits on the monotonic clock for the given time; immune to the time of day and to midnight.
void pause(std::chrono::nanoseconds duration);

// Settings for a thread whose waits must end on time: timer slack of 1 ns and, where the system
// permits it, the SCHED_FIFO policy (silently not otherwise). Returns whether SCHED_FIFO was granted.
void setFineTimerSlack();
bool tryRealtimePriority();

}  // namespace glint
