#include "port/virtual_port.h"

#include "port/timing.h"

namespace glint {

VirtualPort::VirtualPort(ClockNs clock)
    : clock_(clock ? std::move(clock) : ClockNs(monotonicNs)), model_(clock_()) {}

void VirtualPort::write(std::uint16_t port, std::uint8_t value) {
    std::lock_guard lock(mutex_);
    model_.write(port, value, clock_());
}

BoardSnapshot VirtualPort::snapshot() {
    std::lock_guard lock(mutex_);
    const std::int64_t now = clock_();
    history_.push_back(model_.takeAccount(now));
    while (history_.size() > 1 && now - history_[1].fromNs >= kRateWindowNs) history_.pop_front();

    BoardSnapshot shot;
    // Brightness: the newest accounts that together reach back kBrightnessWindowNs.
    std::array<std::int64_t, kCells> litNs{};
    std::int64_t spanNs = 0;
    for (auto it = history_.rbegin(); it != history_.rend() && spanNs < kBrightnessWindowNs; ++it) {
        spanNs += it->toNs - it->fromNs;
        for (std::size_t i = 0; i < litNs.size(); ++i) litNs[i] += it->litNs[i];
    }
    if (spanNs > 0) {
        for (std::size_t i = 0; i < litNs.size(); ++i)
            shot.brightness[i] =
                static_cast<float>(static_cast<double>(litNs[i]) / static_cast<double>(spanNs));
    }

    // Refresh rate: passes between the first and the last seen in the window. A scan that has
    // not passed the bottom row for a while counts as stopped.
    int passes = 0;
    std::int64_t first = 0;
    std::int64_t last = 0;
    for (const auto& account : history_) {
        if (account.passes == 0) continue;
        if (passes == 0) first = account.firstPassNs;
        last = account.lastPassNs;
        passes += account.passes;
    }
    const bool stale = passes == 0 || now - last > kBrightnessWindowNs;
    if (!stale && passes > 1 && last > first)
        shot.passesPerSecond = (passes - 1) * 1e9 / static_cast<double>(last - first);
    return shot;
}

}  // namespace glint
