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

    // Privilege, given up once the port is open (see port/privilege.h). Each returns 0 or -errno.
    virtual unsigned effectiveUid() = 0;
    // True when the calling thread holds any capability (effective, permitted or inheritable).
    virtual bool hasCapabilities() = 0;
    // Removes every capability from the bounding set (needs CAP_SETPCAP).
    virtual int dropBoundingSet() = 0;
    virtual int clearAmbientCapabilities() = 0;
    // Clears the effective, permitted and inheritable sets of the calling thread.
    virtual int clearCapabilities() = 0;
    // The supplementary groups of `user` (none when `user` is empty), then real, effective and
    // saved group and user ids.
    virtual int setGroups(const char* user, unsigned gid) = 0;
    virtual int setGid(unsigned gid) = 0;
    virtual int setUid(unsigned uid) = 0;
};

// The real calls of this machine.
SystemCalls& systemCalls();

}  // namespace glint
