#pragma once

#include <string>

#include "port/system_calls.h"

namespace glint {

// The real-time priority that the scan thread asks for: above every ordinary thread, far below
// the kernel's own threads and the audio servers.
inline constexpr int kScanPriority = 10;

// How the scan thread is scheduled.
struct Scheduling {
    enum class Kind {
        Normal,       // neither way gave real-time priority (see `why`)
        Fifo,         // SCHED_FIFO: the process may (privilege, or its limit was raised)
        RealtimeKit,  // SCHED_RR, handed out by the rtkit daemon
    };
    Kind kind = Kind::Normal;
    int priority = 0;
    std::string why{};
    bool operator==(const Scheduling&) const = default;
};

// One line for the user: "real-time priority 10 (SCHED_FIFO)", "... from RealtimeKit", or
// "normal priority (why)".
std::string schedulingText(const Scheduling& scheduling);

// Real-time priority for the calling thread, the way desktop programs get it: SCHED_FIFO where
// the process may set it (RLIMIT_RTPRIO, raised before privilege was given up); else from
// RealtimeKit, which wants the process's RLIMIT_RTTIME set no higher than it allows first.
Scheduling acquireRealtime(SystemCalls& sys, int priority = kScanPriority);

}  // namespace glint
