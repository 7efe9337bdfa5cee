#include "port/link.h"

#include <chrono>

namespace glint {

PortLink::PortLink(Port& port, Edition edition) : port_(port), edition_(edition) {}

void PortLink::write(std::uint16_t port, std::uint8_t value) {
    std::lock_guard lock(mutex_);
    writeLocked(port, value);
}

void PortLink::writeLocked(std::uint16_t port, std::uint8_t value) {
    if (!closed_) port_.write(port, value);
}

void PortLink::nulreg() {
    std::lock_guard lock(mutex_);
    nulregLocked();
}

void PortLink::nulregLocked() {
    if (edition_ == Edition::AnimOnly) {
        // The animation-only edition clears with four writes and leaves the control register at 1.
        writeLocked(kControlPort, 2);
        writeLocked(kDataPort, 0);
        writeLocked(kControlPort, 1);
        writeLocked(kDataPort, 0);
        return;
    }
    writeLocked(kControlPort, 2);
    writeLocked(kDataPort, 0);
    writeLocked(kControlPort, 3);
    writeLocked(kControlPort, 1);
    writeLocked(kDataPort, 0);
    writeLocked(kControlPort, 3);
}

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
    std::lock_guard lock(mutex_);
    if (!closed_) port_.attachThread();
}

void PortLink::clearOnCrash() {
    bool locked = false;
    for (int attempt = 0; attempt < 1000 && !locked; ++attempt) {
        locked = mutex_.try_lock();
        if (!locked) pause(std::chrono::microseconds(5));
    }
    if (!closed_) {
        nulregLocked();
        port_.flush();
    }
    closed_ = true;
    if (locked) mutex_.unlock();
}

void PortLink::flush() {
    std::lock_guard lock(mutex_);
    if (!closed_) port_.flush();
}

void PortLink::close() {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    closed_ = true;
    port_.close();
}

}  // namespace glint
