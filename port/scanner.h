#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "core/state.h"
#include "port/link.h"

namespace glint {

// A frame as the scan sends it: for each grid row (0 at the top) the two column bytes.
// Column c < 8 is bit c of a; column c >= 8 is bit c - 8 of b; only a store byte of 1 lights.
struct ScanFrame {
    std::array<std::uint8_t, kSide> a{};
    std::array<std::uint8_t, kSide> b{};
    bool operator==(const ScanFrame&) const = default;
};

ScanFrame scanFrameOf(const FrameBytes& frame);

// The refresh scan: sends the newest published frame row by row, pass after pass, from the
// bottom row up, on a thread of its own.
class Scanner {
public:
    Scanner(PortLink& link, std::chrono::nanoseconds rowPause);
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Hands the scan a new frame; it is sent from the next row on.
    void publish(const ScanFrame& frame);
    // "LPT on": scanning starts (or a pending stop is called off).
    void start();
    // "LPT off": the pass in progress is completed, then Nulreg, then the scan ends.
    void requestStop();
    // End of the program: scanning stops at once, without completing the pass or clearing.
    void stopNow();
    [[nodiscard]] bool running() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace glint

namespace glint {

// How long each row stays lit: 1 ms in the full edition, 40 us in the animation-only edition.
constexpr std::chrono::nanoseconds rowPauseFor(Edition edition) {
    return edition == Edition::AnimOnly ? std::chrono::nanoseconds(40'000) : std::chrono::nanoseconds(1'000'000);
}

}  // namespace glint
