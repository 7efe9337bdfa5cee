#pragma once

#include <string>

#include "port/port_request.h"

namespace glint {

// Where the lock of a physical port is looked up; tests point these at a folder of their own.
struct PortLockPlaces {
    std::string parportInfo = "/proc/sys/dev/parport";  // parportN/base-addr
    std::string devices = "/dev";
    std::string lockFiles = "/run/lock";  // for raw I/O addresses that no parportN names
    // Tests stand regular files in for the device nodes; the program locks only parallel port
    // devices (port/parport_node.h) and leaves any other node unopened.
    bool anyNode = false;
};

// The one name of the physical port that a --port value drives: "/dev/parportN" itself ("auto":
// /dev/parport0); for "direct[:BASE]" the /dev/parportN whose base address is BASE when there is
// one, else "io-0xBASE". Empty for backends that drive no hardware (virtual, record:, networked).
std::string physicalPortOf(const PortRequest& request, const PortLockPlaces& places = {});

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

    // Takes the lock of the port that `request` drives. A device node that cannot be opened, or that
    // is no parallel port, is not an error here: opening the port reports it.
    static PortLock acquire(const PortRequest& request, const PortLockPlaces& places = {});

    // Empty when the lock is held (or none is needed); else the message for the user.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace glint
