#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace glint {

// What RealtimeKit hands out: the highest real-time priority, and the most CPU time (RLIMIT_RTTIME)
// that a process it serves may let a real-time thread spend without sleeping.
struct RealtimeKitLimits {
    int maxPriority = 0;
    std::int64_t maxRunTimeUs = 0;
};

// The few system calls that the hardware backends make, behind one seam so that tests can stand
// in for a machine with a parallel port. Failures are reported as -errno.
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
    static constexpr int kNotModelled = 38;  // ENOSYS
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

    // Real-time priority for the scan thread (see port/realtime.h); a stand-in that does not
    // model it offers none. While privileged: raises RLIMIT_RTPRIO, soft and hard limit, to at
    // least `priority`; 0 or -errno.
    virtual int raiseRealtimeLimit(int /*priority*/) { return -kNotModelled; }
    // SCHED_FIFO at `priority` for the calling thread; 0 or -errno.
    virtual int setThreadRealtime(int /*priority*/) { return -kNotModelled; }
    // The kernel's id of the calling thread.
    virtual std::uint64_t threadId() { return 0; }
    // Lowers RLIMIT_RTTIME, soft and hard limit, to at most `microseconds`; 0 or -errno.
    virtual int limitRealtimeRunTime(std::int64_t /*microseconds*/) { return -kNotModelled; }
    // RealtimeKit (org.freedesktop.RealtimeKit1 on the system bus), through the client that the
    // application lends (setRealtimeKitClient): its limits, and SCHED_RR at `priority` for a thread
    // of this process. Each returns "" or why not.
    virtual std::string realtimeKitLimits(RealtimeKitLimits& /*limits*/) { return "not available"; }
    virtual std::string realtimeKitMakeRealtime(std::uint64_t /*threadId*/, int /*priority*/) {
        return "not available";
    }
    // False when the user has no password entry.
    virtual bool userAccount(unsigned uid, UserAccount& account) = 0;
};

// The D-Bus side of RealtimeKit. The port level speaks no D-Bus; the application lends it a
// client once, before any scan starts.
struct RealtimeKitClient {
    std::function<std::string(RealtimeKitLimits&)> limits;
    std::function<std::string(std::uint64_t threadId, int priority)> makeRealtime;
};
void setRealtimeKitClient(RealtimeKitClient lent);

// The real calls of this machine.
SystemCalls& systemCalls();

}  // namespace glint
