#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

#include "core/edition.h"
#include "core/services.h"
#include "port/port.h"
#include "port/timing.h"

namespace glint {

struct RegisterWrite {
    std::uint16_t port;
    std::uint8_t value;
};
// The writes of Nulreg, which loads 0 into both column registers, in each edition.
std::span<const RegisterWrite> nulregSequence(Edition edition);

// All register writes of the program go through one PortLink. Its lock serialises the writers
// (the GUI thread and the scan thread); a writer that must not be split holds `mutex()` and uses
// the *Locked calls.
class PortLink : public Registers {
public:
    PortLink(Port& port, Edition edition);

    void write(std::uint16_t port, std::uint8_t value);
    // Nulreg: loads 0 into both column registers.
    void nulreg() override;
    // The pulse train of the start-up sequence: 890 <- 247, then fifteen pulses 251 / 0.
    void startupPulseTrain();
    // Tells the port that the calling thread is about to write (see Port::attachThread).
    void attachThread();
    // Makes every write so far reach the port (a recorder's buffer).
    void flush();
    // Closes the port; after it nothing more reaches the port, from any thread.
    void close();
    // The program is crashing: from now on no thread writes through the link (the crash guard
    // clears the registers by itself, see port/crash_guard.h). Takes no lock; safe in a signal
    // handler.
    void markCrashed() { crashed_.store(true, std::memory_order_relaxed); }
    [[nodiscard]] const Port& port() const { return port_; }

    std::mutex& mutex() { return mutex_; }
    void writeLocked(std::uint16_t port, std::uint8_t value);
    void nulregLocked();
    void flushLocked();

    [[nodiscard]] Edition edition() const { return edition_; }

private:
    Port& port_;
    Edition edition_;
    std::mutex mutex_;
    bool closed_ = false;
    std::atomic<bool> crashed_{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
};

}  // namespace glint
