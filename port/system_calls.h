#pragma once

#include <cstdint>
#include <string>

namespace glint {

// What a path names (lstat: a symlink is not followed) or what a descriptor is open on.
struct FileNode {
    unsigned type = 0;   // the S_IFMT bits of the mode
    unsigned major = 0;  // of a device
};

// The password entry of a user, for the environment of a program that switches to that user.
struct UserAccount {
    std::string name;
    std::string home;
    std::string runtimeDir;  // /run/user/UID when it is that user's own folder, else empty
};

// The few system calls that the program makes while it holds privilege (opening the ports,
// giving privilege up), behind one seam so that tests can stand in for a machine with a parallel
// port and for a start through sudo. Failures are reported as -errno.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    // A file descriptor, or -errno. `mode` is for a file that O_CREAT makes.
    virtual int open(const char* path, int flags, unsigned mode) = 0;
    // 0, or -errno.
    virtual int nodeOf(const char* path, FileNode& node) = 0;
    virtual int nodeOf(int fd, FileNode& node) = 0;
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
    // False when the user has no password entry.
    virtual bool userAccount(unsigned uid, UserAccount& account) = 0;
};

// The real calls of this machine.
SystemCalls& systemCalls();

}  // namespace glint
