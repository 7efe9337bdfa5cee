/*
 * Gets real-time priority for the calling thread in two tries and words the outcome: SCHED_FIFO
 * directly, else RealtimeKit after its limits are read and RLIMIT_RTTIME is lowered to them; when
 * both fail, the reasons from both tries are joined into `why`.
 */
#include "port/realtime.h"

#include <algorithm>
#include <cstring>

namespace glint {
namespace {

// The system calls return -errno, so the sign is turned back for strerror.
std::string errorText(int rc) { return std::strerror(-rc); }

}  // namespace

std::string schedulingText(const Scheduling& s) {
    const std::string priority = "real-time priority " + std::to_string(s.priority);
    switch (s.kind) {
        case Scheduling::Kind::Fifo:
            return priority + " (SCHED_FIFO)";
        case Scheduling::Kind::RealtimeKit:
            return priority + " from RealtimeKit";
        case Scheduling::Kind::Normal:
            break;
    }
    return s.why.empty() ? "normal priority" : "normal priority (" + s.why + ")";
}

Scheduling acquireRealtime(SystemCalls& sys, int priority) {
    const int fifo = sys.setThreadRealtime(priority);
    if (fifo == 0) return {Scheduling::Kind::Fifo, priority, {}};

    RealtimeKitLimits limits;
    std::string problem = sys.realtimeKitLimits(limits);
    // E.g. priority 10 with a RealtimeKit maximum of 5 asks for 5; a maximum of 0 gives 0, which
    // counts as a refusal.
    const int granted = std::min(priority, limits.maxPriority);
    if (problem.empty() && granted < 1) problem = "it hands out no real-time priority";
    if (problem.empty() && limits.maxRunTimeUs > 0) {
        if (const int rc = sys.limitRealtimeRunTime(limits.maxRunTimeUs); rc != 0)
            problem = "RLIMIT_RTTIME: " + errorText(rc);
    }
    if (problem.empty()) problem = sys.realtimeKitMakeRealtime(sys.threadId(), granted);
    if (problem.empty()) return {Scheduling::Kind::RealtimeKit, granted, {}};
    return {Scheduling::Kind::Normal, 0, "SCHED_FIFO: " + errorText(fifo) + "; RealtimeKit: " + problem};
}

}  // namespace glint
