#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <vector>

#include "core/edition.h"
#include "port/port.h"
#include "port/scanner.h"

namespace glint::test {

struct Write {
    std::uint16_t port;
    std::uint8_t value;
    bool operator==(const Write&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Write& w) {
    return os << w.port << "<-" << static_cast<unsigned>(w.value);
}

using Writes = std::vector<Write>;

// Keeps every write in memory; any thread may read while the scan writes. A gate can hold the
// writer at a chosen write (before it is recorded) until the test lets it go on.
class MemoryPort : public Port {
public:
    void write(std::uint16_t port, std::uint8_t value) override {
        std::unique_lock lock(mutex_);
        if (closed_) ++writesAfterClose_;
        if (gateAt_ == writes_.size()) {
            gateAt_ = static_cast<std::size_t>(-1);
            gateReached_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !gateReached_; });
        }
        writes_.push_back({port, value});
        changed_.notify_all();
    }
    void close() override {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }

    Writes writes() const {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return writes_.size();
    }
    void clear() {
        std::lock_guard lock(mutex_);
        writes_.clear();
    }
    void waitForWrites(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return writes_.size() >= count; });
    }
    // Holds the writer of write number `index` (0-based) until release().
    void setGate(std::size_t index) {
        std::lock_guard lock(mutex_);
        gateAt_ = index;
    }
    void waitAtGate() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return gateReached_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        gateReached_ = false;
        changed_.notify_all();
    }
    bool closed() const {
        std::lock_guard lock(mutex_);
        return closed_;
    }
    int writesAfterClose() const {
        std::lock_guard lock(mutex_);
        return writesAfterClose_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Writes writes_;
    std::size_t gateAt_ = static_cast<std::size_t>(-1);
    bool gateReached_ = false;
    bool closed_ = false;
    int writesAfterClose_ = 0;
};

inline Writes nulregWrites(Edition edition) {
    if (edition == Edition::AnimOnly) return {{890, 2}, {888, 0}, {890, 1}, {888, 0}};
    return {{890, 2}, {888, 0}, {890, 3}, {890, 1}, {888, 0}, {890, 3}};
}

// One row step as the board must receive it: Nulreg, the row step, A, B, the pause, 888 <- 0.
inline Writes rowWrites(Edition edition, std::uint8_t a, std::uint8_t b) {
    Writes w = nulregWrites(edition);
    const Writes rest = {{890, 251}, {890, 3}, {888, a}, {890, 2}, {890, 3},
                         {888, b},   {890, 1}, {890, 3}, {888, 0}};
    w.insert(w.end(), rest.begin(), rest.end());
    return w;
}

// One pass of `frame`, rows from the bottom up.
inline Writes passWrites(Edition edition, const ScanFrame& frame) {
    Writes w = nulregWrites(edition);
    for (int step = 0; step < 16; ++step) {
        const Writes row = rowWrites(edition, frame.a[15 - step], frame.b[15 - step]);
        w.insert(w.end(), row.begin(), row.end());
    }
    return w;
}

inline ScanOptions fastScan() {
    return ScanOptions{.rowPause = std::chrono::microseconds(20), .realtime = false};
}

}  // namespace glint::test

#include "port/board_model.h"

namespace glint::test {

// The board model as oracle: the LEDs that were lit at any time while `writes` were sent, one
// write per nanosecond.
inline FrameBytes litCells(const Writes& writes) {
    BoardModel model;
    std::int64_t t = 0;
    for (const Write& w : writes) model.write(w.port, w.value, ++t);
    const BoardModel::Account account = model.takeAccount(t + 1);
    FrameBytes lit{};
    for (std::size_t i = 0; i < lit.size(); ++i) lit[i] = account.litNs[i] > 0 ? 1 : 0;
    return lit;
}

}  // namespace glint::test
