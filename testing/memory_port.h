#pragma once

// A port that keeps its writes in memory, for the tests of every level that writes registers.
// Standard library only.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <vector>

#include "port/port.h"

namespace glint::fakes {

struct Write {
    std::uint16_t port;
    std::uint8_t value;
    bool operator==(const Write&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Write& w) {
    return os << w.port << "<-" << static_cast<unsigned>(w.value);
}

using Writes = std::vector<Write>;

// Keeps every write in memory, in order; any thread may read while the scan writes. A gate can
// hold the writer at a chosen write (before it is recorded) until the test lets it go on.
class MemoryPort : public Port {
public:
    void write(std::uint16_t port, std::uint8_t value) override {
        std::unique_lock lock(mutex_);
        if (closed_) ++writesAfterClose_;
        if (gateAt_ == writes_.size()) {
            gateAt_ = kNoGate;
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
    static constexpr std::size_t kNoGate = static_cast<std::size_t>(-1);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Writes writes_;
    std::size_t gateAt_ = kNoGate;
    bool gateReached_ = false;
    bool closed_ = false;
    int writesAfterClose_ = 0;
};

}  // namespace glint::fakes
