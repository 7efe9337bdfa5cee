#pragma once

#include <string>

namespace glint {

// Where the lock of a physical port is looked up; tests point these at a folder of their own.
struct PortLockPlaces {
    std::string parportInfo = "/proc/sys/dev/parport";  // parportN/base-addr
    std::string devices = "/dev";
    std::string lockFiles = "/run/lock";  // for raw I/O addresses that no parportN names
};

// The one name of the physical port that a --port value drives: "/dev/parportN" itself ("auto":
// /dev/parport0); for "direct[:BASE]" the /dev/parportN whose base address is BASE when there is
// one, else "io-0xBASE". Empty for backends that drive no hardware (virtual, record:).
std::string physicalPortOf(const std::string& portName, const PortLockPlaces& places = {});

// One lock per physical port, shared by every backend and both programs, so that a second
// program cannot write to a port that another is scanning (`direct` bypasses the kernel's own
// claim). The lock is an flock() on the device node (or, for a bare I/O address, on a file in
// /run/lock), held on a descriptor of its own until the lock ends.
class PortLock {
public:
    PortLock() = default;
    ~PortLock();
    PortLock(PortLock&& other) noexcept;
    PortLock& operator=(PortLock&& other) noexcept;
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // Takes the lock of the port that `portName` drives. A device node that cannot be opened is
    // not an error here: opening the port reports it.
    static PortLock acquire(const std::string& portName, const PortLockPlaces& places = {});

    // Empty when the lock is held (or none is needed); else the message for the user.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace glint
