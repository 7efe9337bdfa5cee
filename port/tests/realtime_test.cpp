// Real-time priority for the scan thread, through the system-call seam: SCHED_FIFO where the
// process may, else RealtimeKit after the run-time limit it asks for, else normal priority and
// why; and what the scan's status says of it.
#include "port/realtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "port/link.h"
#include "port/scanner.h"
#include "port/tests/fake_system_calls.h"
#include "testing/test_ports.h"

namespace glint::test {
namespace {

using Calls = std::vector<std::string>;

// One scenario for acquireRealtime: how the fake system calls are set to behave, the exact calls
// the fake must record (in its own wording), and the Scheduling and status text expected.
struct RequestCase {
    const char* name;
    std::string failing;       // the step that fails with EPERM
    RealtimeKitLimits limits;  // what RealtimeKit hands out
    std::string problem;       // why RealtimeKit cannot be asked
    std::string refusal;       // why it refuses
    // The errno the fake returns for setting RLIMIT_RTTIME; 0 lets it succeed, and only the last
    // case sets EPERM.
    int rttimeError;           // of setting RLIMIT_RTTIME
    Calls calls;
    Scheduling expected;
    std::string text;
};

class RealtimeRequest : public ::testing::TestWithParam<RequestCase> {};

// Everything is set on the fake before acquireRealtime runs, so each case checks the whole order
// of calls and not just the outcome: each way that fails must be tried, and no way after the one
// that works may be.
TEST_P(RealtimeRequest, TakesTheFirstWayThatWorks) {
    const RequestCase& c = GetParam();
    FakeSystemCalls sys;
    sys.failing = c.failing;
    sys.realtimeKit = c.limits;
    sys.realtimeKitProblem = c.problem;
    sys.realtimeKitRefusal = c.refusal;
    sys.rttimeError = c.rttimeError;
    const Scheduling got = acquireRealtime(sys);
    EXPECT_EQ(sys.calls, c.calls);
    EXPECT_EQ(got, c.expected);
    // The text is checked as well because it is what the scan's status shows, as the
    // ScanScheduling test below expects.
    EXPECT_EQ(schedulingText(got), c.text);
}

// RealtimeKit's limits as {highest priority, run-time limit}, as the cases show. With {20, 200000}
// the thread asks for 10 and sets RLIMIT_RTTIME to 200000, while {5, 100000} gives 5 and 100000.
// So the priority asked for is the smaller of 10 and RealtimeKit's highest.
const RealtimeKitLimits kRtkit{20, 200000};
// Every fallback reason starts with the SCHED_FIFO error, and what went wrong with RealtimeKit is
// appended after it.
const std::string kNoFifo = "SCHED_FIFO: Operation not permitted; RealtimeKit: ";

// The cases walk the fallback, and a failure cuts the calls short. No system bus, or a highest
// priority of 0, stops after "rtkit limits". A failing RLIMIT_RTTIME stops before the thread is
// handed over, and a refusal comes only from the last call.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealtimeRequest,
    ::testing::Values(
        RequestCase{"FifoWherePermitted",
                    "",
                    kRtkit,
                    "",
                    "",
                    0,
                    {"sched fifo 10"},
                    {Scheduling::Kind::Fifo, 10, ""},
                    "real-time priority 10 (SCHED_FIFO)"},
        RequestCase{"RealtimeKitAfterTheRunTimeLimit",
                    "sched",
                    kRtkit,
                    "",
                    "",
                    0,
                    {"sched fifo 10", "rtkit limits", "rttime limit 200000", "rtkit thread 4242 10"},
                    {Scheduling::Kind::RealtimeKit, 10, ""},
                    "real-time priority 10 from RealtimeKit"},
        RequestCase{"RealtimeKitsHighestPriorityAtMost",
                    "sched",
                    {5, 100000},
                    "",
                    "",
                    0,
                    {"sched fifo 10", "rtkit limits", "rttime limit 100000", "rtkit thread 4242 5"},
                    {Scheduling::Kind::RealtimeKit, 5, ""},
                    "real-time priority 5 from RealtimeKit"},
        RequestCase{"NoSystemBus",
                    "sched",
                    kRtkit,
                    "no system bus",
                    "",
                    0,
                    {"sched fifo 10", "rtkit limits"},
                    {Scheduling::Kind::Normal, 0, kNoFifo + "no system bus"},
                    "normal priority (" + kNoFifo + "no system bus)"},
        RequestCase{
            "RealtimeKitRefuses",
            "sched",
            kRtkit,
            "",
            "org.freedesktop.DBus.Error.AccessDenied: not allowed",
            0,
            {"sched fifo 10", "rtkit limits", "rttime limit 200000", "rtkit thread 4242 10"},
            {Scheduling::Kind::Normal, 0, kNoFifo + "org.freedesktop.DBus.Error.AccessDenied: not allowed"},
            "normal priority (" + kNoFifo + "org.freedesktop.DBus.Error.AccessDenied: not allowed)"},
        RequestCase{"RealtimeKitHandsOutNoPriority",
                    "sched",
                    {0, 200000},
                    "",
                    "",
                    0,
                    {"sched fifo 10", "rtkit limits"},
                    {Scheduling::Kind::Normal, 0, kNoFifo + "it hands out no real-time priority"},
                    "normal priority (" + kNoFifo + "it hands out no real-time priority)"},
        RequestCase{"TheRunTimeLimitCannotBeSet",
                    "sched",
                    kRtkit,
                    "",
                    "",
                    EPERM,
                    {"sched fifo 10", "rtkit limits", "rttime limit 200000"},
                    {Scheduling::Kind::Normal, 0, kNoFifo + "RLIMIT_RTTIME: Operation not permitted"},
                    "normal priority (" + kNoFifo + "RLIMIT_RTTIME: Operation not permitted)"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The scan thread asks once, when it first starts, through the scan's system calls; its status
// says what it got, and the program is told once.
TEST(ScanScheduling, AskedOnceWhenTheScanFirstStartsAndShownInItsStatus) {
    FakeSystemCalls sys;
    // SCHED_FIFO fails, so the scan thread has to fall back to RealtimeKit, which it then gets.
    sys.failing = "sched";
    MemoryPort port;
    PortLink link(port, Edition::Full);
    int told = 0;
    Scheduling got;
    ScanOptions options = fastScan();
    options.realtime = true;
    options.system = &sys;
    // Counts how often the program is told; got keeps the last Scheduling handed over.
    options.scheduled = [&](const Scheduling& s) {
        ++told;
        got = s;
    };
    Scanner scanner(link, options);
    EXPECT_EQ(scanner.status(), "not started yet");
    // Two start and stop rounds: asking on every start would make told 2 and record the four calls
    // twice.
    for (int i = 0; i < 2; ++i) {
        scanner.start();
        scanner.requestStop();
        scanner.waitUntilIdle();
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(got.kind, Scheduling::Kind::RealtimeKit);
    EXPECT_EQ(scanner.status(), "real-time priority 10 from RealtimeKit");
    EXPECT_EQ(sys.calls,
              (Calls{"sched fifo 10", "rtkit limits", "rttime limit 200000", "rtkit thread 4242 10"}));
}

// With BusyWait the fake records no call at all, although nothing is set to fail. So the scanner
// does not ask rather than being refused, and the status gives that reason.
TEST(ScanScheduling, ABusyWaitingScanAsksForNothing) {
    FakeSystemCalls sys;
    MemoryPort port;
    PortLink link(port, Edition::Full);
    ScanOptions options = fastScan();
    options.realtime = true;
    options.wait = WaitMode::BusyWait;
    options.system = &sys;
    Scanner scanner(link, options);
    scanner.start();
    scanner.requestStop();
    scanner.waitUntilIdle();
    EXPECT_TRUE(sys.calls.empty());
    EXPECT_EQ(scanner.status(), "normal priority (not asked for)");
}

}  // namespace
}  // namespace glint::test
