#pragma once

#include <cstdint>

namespace glint {

// The few system calls that the hardware backends make, behind one seam so that tests can stand
// in for a machine with a parallel port. Failures are reported as -errno.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    // A file descriptor, or -errno.
    virtual int open(const char* path, int flags) = 0;
    // 0, or -errno.
    virtual int ioctl(int fd, unsigned long request, void* arg) = 0;
    virtual int close(int fd) = 0;
    // Grants (on != 0) the calling thread access to `count` I/O ports from `from`; 0 or -errno.
    virtual int ioperm(unsigned long from, unsigned long count, int on) = 0;
    // One byte to one I/O port; the calling thread must hold the permission.
    virtual void outb(std::uint8_t value, std::uint16_t port) = 0;
};

// The real calls of this machine.
SystemCalls& systemCalls();

}  // namespace glint
