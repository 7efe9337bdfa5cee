#pragma once

#include <cstdint>
#include <vector>

namespace glint {

inline constexpr std::uint16_t kDataPort = 888;     // 0x378: column byte (or 0)
inline constexpr std::uint16_t kControlPort = 890;  // 0x37A: the strobe lines in the low four bits

class SystemCalls;

// How a crashing program can still clear a port: raw system calls on what is open already, with
// nothing that allocates, takes a lock or depends on the state of the program. Ports that live
// only inside the process (the virtual matrix) have none: they go with it.
struct CrashClear {
    enum class Kind : std::uint8_t {
        Ppdev,       // PPWDATA / PPWCONTROL on `fd` through `sys`
        PortIo,      // outb to `base` and base + 2 through `sys`
        RecordLines  // lines appended to `fd`, timed from `startNs` on the monotonic clock
    };
    Kind kind = Kind::Ppdev;
    int fd = -1;
    std::uint16_t base = 0;
    long long startNs = 0;
    SystemCalls* sys = nullptr;
};

// Where register writes go: a parallel port, a recorder, the board model. A write is one byte to
// one register; writes reach the backend in exactly the order they are made. PortLink serialises
// every call, so a backend needs no lock of its own for them.
class Port {
public:
    virtual ~Port() = default;
    virtual void write(std::uint16_t port, std::uint8_t value) = 0;
    // Called on a thread that is about to write (the scan thread, when it starts), for backends
    // whose access rights belong to a thread rather than to the process.
    virtual void attachThread() {}
    // Makes every write so far reach its destination (a recorder buffers; hardware does not).
    virtual void flush() {}
    // The last call: releases the device and flushes what is buffered. No write follows.
    virtual void close() {}
    // The open files this backend writes through: a guardian process that must be able to clear
    // the registers keeps them open (see port/guardian.h).
    [[nodiscard]] virtual std::vector<int> descriptors() const { return {}; }
    // Adds how this port is cleared from a crash handler (see CrashClear), if it can be.
    virtual void crashClears(std::vector<CrashClear>& /*out*/) const {}
};

}  // namespace glint
