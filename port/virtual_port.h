#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "core/state.h"
#include "port/board_model.h"
#include "port/port.h"

namespace glint {

// What the virtual matrix shows.
struct BoardSnapshot {
    std::array<float, kCells> brightness{};  // share of the recent time each LED was lit, 0..1
    double passesPerSecond = 0;              // measured refresh rate; 0 when no pass is running
};

// A thread-safe view of the board: any thread may take snapshots while another one writes.
class BoardView {
public:
    virtual ~BoardView() = default;
    virtual BoardSnapshot snapshot() = 0;
};

// The `virtual` backend: the writes drive a board model instead of hardware.
class VirtualPort : public Port, public BoardView {
public:
    using ClockNs = std::function<std::int64_t()>;
    // The clock defaults to the monotonic clock; tests pass their own.
    explicit VirtualPort(ClockNs clock = {});

    void write(std::uint16_t port, std::uint8_t value) override;
    BoardSnapshot snapshot() override;

    static constexpr std::int64_t kBrightnessWindowNs = 250'000'000;
    static constexpr std::int64_t kRateWindowNs = 1'000'000'000;

private:
    ClockNs clock_;
    std::mutex mutex_;
    BoardModel model_;
    std::deque<BoardModel::Account> history_;  // newest last, reaching back kRateWindowNs
};

}  // namespace glint
