#pragma once

#include <cstdint>
#include <mutex>

#include "core/edition.h"
#include "core/services.h"
#include "port/port.h"
#include "port/timing.h"

namespace glint {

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
    // The last act of a crashing program: Nulreg, then nothing more is written. Waits only
    // briefly for the lock (the writer holding it may be the thread that crashed) and clears the
    // registers even without it.
    void clearOnCrash();

    std::mutex& mutex() { return mutex_; }
    void writeLocked(std::uint16_t port, std::uint8_t value);
    void nulregLocked();

    [[nodiscard]] Edition edition() const { return edition_; }

private:
    Port& port_;
    Edition edition_;
    std::mutex mutex_;
    bool closed_ = false;
};

}  // namespace glint
