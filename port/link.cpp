/*
 * PortLink's mutex serialises the register writes of all threads. Each public call locks and
 * delegates to its *Locked twin, so a caller holding mutex() can chain several writes with nothing
 * in between. After close() or markCrashed() no write reaches the port. The file also holds each
 * edition's Nulreg sequence and the start-up pulse train.
 */
#include "port/link.h"

#include <array>
#include <chrono>

#include "port/crash_guard.h"

namespace glint {

namespace {

// The animation-only edition clears with four writes and leaves the control register at 1.
constexpr std::array<RegisterWrite, 4> kNulregAnim = {
    {{kControlPort, 2}, {kDataPort, 0}, {kControlPort, 1}, {kDataPort, 0}}};
// The full edition needs six writes and leaves the control register at 3, not 1.
constexpr std::array<RegisterWrite, 6> kNulregFull = {{{kControlPort, 2},
                                                       {kDataPort, 0},
                                                       {kControlPort, 3},
                                                       {kControlPort, 1},
                                                       {kDataPort, 0},
                                                       {kControlPort, 3}}};

}  // namespace

// Every edition other than AnimOnly gets the six-write sequence.
std::span<const RegisterWrite> nulregSequence(Edition edition) {
    if (edition == Edition::AnimOnly) return kNulregAnim;
    return kNulregFull;
}

PortLink::PortLink(Port& port, Edition edition) : port_(port), edition_(edition) {}

void PortLink::write(std::uint16_t port, std::uint8_t value) {
    std::lock_guard lock(mutex_);
    writeLocked(port, value);
}

void PortLink::writeLocked(std::uint16_t port, std::uint8_t value) {
    // closed_ is read under the mutex, while crashed_ is an atomic a signal handler may set at any
    // moment.
    if (!closed_ && !crashed_.load(std::memory_order_relaxed)) port_.write(port, value);
}

void PortLink::nulreg() {
    std::lock_guard lock(mutex_);
    nulregLocked();
}

void PortLink::nulregLocked() {
    for (const RegisterWrite& w : nulregSequence(edition_)) writeLocked(w.port, w.value);
}

// Each write takes the lock on its own, so another thread's writes can fall between pulses. The
// pauses add up to at least 500 µs plus 15 × 100 µs, about 2 ms.
void PortLink::startupPulseTrain() {
    using namespace std::chrono_literals;
    write(kControlPort, 247);
    pause(500us);
    write(kControlPort, 0);
    for (int i = 0; i < 15; ++i) {
        write(kControlPort, 251);
        pause(50us);
        write(kControlPort, 0);
        pause(50us);
    }
}

void PortLink::attachThread() {
    // The crash stack is prepared before the lock is taken, even when the link is already closed.
    prepareCrashStack();  // a crash of this thread, even of its stack, still clears the registers
    std::lock_guard lock(mutex_);
    if (!closed_) port_.attachThread();
}

void PortLink::flush() {
    std::lock_guard lock(mutex_);
    flushLocked();
}

void PortLink::flushLocked() {
    if (!closed_) port_.flush();
}

void PortLink::close() {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    closed_ = true;
    port_.close();
}

}  // namespace glint
