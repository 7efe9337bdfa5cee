#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/state.h"
#include "port/link.h"
#include "port/realtime.h"
#include "port/timing.h"

namespace glint {

// A frame as the scan sends it: for each grid row (0 at the top) the two column bytes.
// Column c < 8 is bit c of a; column c >= 8 is bit c - 8 of b; only a store byte of 1 lights.
struct ScanFrame {
    std::array<std::uint8_t, kSide> a{};
    std::array<std::uint8_t, kSide> b{};
    bool operator==(const ScanFrame&) const = default;
};

ScanFrame scanFrameOf(const FrameBytes& frame);

// How the scan keeps time.
struct ScanOptions {
    std::chrono::nanoseconds rowPause{1'000'000};  // how long each row stays lit
    WaitMode wait = WaitMode::Precise;
    // The share of the row pauses that may end late, in exchange for spinning less (DeadlineWaiter);
    // none: defaultLateShare(rowPause).
    std::optional<double> lateShare{};
    // Ask for real-time priority (acquireRealtime) when the scan thread starts. A busy-waiting
    // scan, which spins all the time, stays at normal priority.
    bool realtime = true;
    // The system calls of the request; null: those of this machine.
    SystemCalls* system = nullptr;
    // Told on the scan thread, once, how it is scheduled.
    std::function<void(const Scheduling&)> scheduled{};
};

// The refresh scan: sends the newest published frame row by row, pass after pass, from the
// bottom row up, on a thread of its own.
//
// A pass is Nulreg and sixteen row steps; a row step is Nulreg, 890 <- 251, 890 <- 3, 888 <- A,
// 890 <- 2, 890 <- 3, 888 <- B, 890 <- 1, 890 <- 3, the row pause, 888 <- 0. The writes of a row up
// to its pause are made under the PortLink lock without a break, so writes from other threads
// (a handler's Nulreg) land only between rows or inside a row's pause.
class Scanner {
public:
    Scanner(PortLink& link, std::chrono::nanoseconds rowPause);
    Scanner(PortLink& link, const ScanOptions& options);
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Hands the scan a new frame; it is sent from the next row on.
    void publish(const ScanFrame& frame);
    // "LPT on": scanning starts (or a pending stop is called off).
    void start();
    // "LPT off": the pass in progress is completed, then Nulreg (flushed to the port), then the
    // scan idles: whatever happened before (a stop and continue among it).
    void requestStop();
    // End of the program: scanning stops at once, without completing the pass or clearing. When
    // it returns, the scan writes nothing more.
    void stopNow();
    // From start() until the scan idles again (after the Nulreg of a requested stop).
    [[nodiscard]] bool running() const;
    // Blocks until the scan idles (returns at once when it is not running).
    void waitUntilIdle();
    // How the scan thread is scheduled: "not started yet" before the first start(), then what
    // its request for real-time priority gave (schedulingText).
    [[nodiscard]] std::string status() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// How long each row stays lit: 1 ms in the full edition, 40 us in the animation-only edition.
constexpr std::chrono::nanoseconds rowPauseFor(Edition edition) {
    return edition == Edition::AnimOnly ? std::chrono::nanoseconds(40'000)
                                        : std::chrono::nanoseconds(1'000'000);
}

}  // namespace glint
