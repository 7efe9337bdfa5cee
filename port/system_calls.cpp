/*
 * Implements the SystemCalls seam with this machine's calls, each failure turned into -errno by
 * result(). Port I/O exists only on x86; elsewhere ioperm reports ENOSYS and outb does nothing.
 * RealtimeKit requests go through a client that setRealtimeKitClient() stores and each request
 * copies under clientMutex. systemCalls() hands out one shared instance.
 */
#include "port/system_calls.h"

#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <pwd.h>
#include <sched.h>
#include <sys/capability.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define GLINT_HAVE_PORT_IO 1
#endif

namespace glint {
namespace {

// E.g. a failed open with errno ENOENT returns -ENOENT; a descriptor or 0 passes through
// unchanged.
int result(int rc) { return rc < 0 ? -errno : rc; }

std::mutex clientMutex;
// A function-local static, built on first use; every access below holds clientMutex.
RealtimeKitClient& client() {
    static RealtimeKitClient lent;
    return lent;
}
// Returns a copy, so the client's functions run after clientMutex is released.
RealtimeKitClient lentClient() {
    std::lock_guard lock(clientMutex);
    return client();
}

class RealSystemCalls : public SystemCalls {
public:
    int open(const char* path, int flags, unsigned mode) override {
        return result(::open(path, flags, static_cast<mode_t>(mode)));
    }
    int nodeOf(const char* path, FileNode& node) override {
        struct stat st {};
        // lstat does not follow a link, so a symbolic link reports S_IFLNK rather than its target.
        if (::lstat(path, &st) != 0) return -errno;
        // Only the S_IFMT bits of the mode are kept; the major number of st_rdev matters only for
        // a device node.
        node = {st.st_mode & S_IFMT, major(st.st_rdev)};
        return 0;
    }
    int nodeOf(int fd, FileNode& node) override {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return -errno;
        node = {st.st_mode & S_IFMT, major(st.st_rdev)};
        return 0;
    }
    int ioctl(int fd, unsigned long request, void* arg) override { return result(::ioctl(fd, request, arg)); }
    int close(int fd) override { return result(::close(fd)); }
#ifdef GLINT_HAVE_PORT_IO
    int ioperm(unsigned long from, unsigned long count, int on) override {
        return result(::ioperm(from, count, on));
    }
    // glibc's outb takes the value first, then the port.
    void outb(std::uint8_t value, std::uint16_t port) override { ::outb(value, port); }
#else
    int ioperm(unsigned long, unsigned long, int) override { return -ENOSYS; }
    void outb(std::uint8_t, std::uint16_t) override {}
#endif
    unsigned effectiveUid() override { return ::geteuid(); }
    bool hasCapabilities() override {
        cap_t now = cap_get_proc();
        cap_t none = cap_init();
        // Capabilities are held when the current set differs from an empty one; a failed read also
        // counts as holding them.
        const bool any = now == nullptr || none == nullptr || cap_compare(now, none) != 0;
        cap_free(now);
        cap_free(none);
        return any;
    }
    int dropBoundingSet() override {
        // Capabilities already gone from the bounding set are skipped; the first drop that fails
        // ends the loop with -errno.
        for (int cap = 0; cap <= static_cast<int>(cap_max_bits()) - 1; ++cap) {
            if (::prctl(PR_CAPBSET_READ, cap, 0, 0, 0) != 1) continue;
            if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) return -errno;
        }
        return 0;
    }
    int clearAmbientCapabilities() override {
        return result(::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0));
    }
    int clearCapabilities() override {
        cap_t none = cap_init();
        if (none == nullptr) return -errno;
        const int rc = result(cap_set_proc(none));
        cap_free(none);
        return rc;
    }
    int setGroups(const char* user, unsigned gid) override {
        // No name means no supplementary groups at all; otherwise initgroups takes them from the
        // group database together with gid.
        if (user == nullptr || *user == '\0') return result(::setgroups(0, nullptr));
        return result(::initgroups(user, gid));
    }
    // setresgid and setresuid set real, effective and saved ids in one call, so none is left to
    // switch back to.
    int setGid(unsigned gid) override { return result(::setresgid(gid, gid, gid)); }
    int setUid(unsigned uid) override { return result(::setresuid(uid, uid, uid)); }

    int raiseRealtimeLimit(int priority) override {
        rlimit limit{};
        if (::getrlimit(RLIMIT_RTPRIO, &limit) != 0) return -errno;
        const auto wanted = static_cast<rlim_t>(priority);
        // A soft limit already at or above the request is left as it is. E.g. soft 0, hard 0,
        // priority 10: both become 10.
        if (limit.rlim_cur >= wanted) return 0;
        limit.rlim_cur = wanted;
        limit.rlim_max = std::max(limit.rlim_max, wanted);
        return result(::setrlimit(RLIMIT_RTPRIO, &limit));
    }
    int setThreadRealtime(int priority) override {
        sched_param param{};
        param.sched_priority = priority;
        // pthread_setschedparam returns the error number instead of setting errno, so it is
        // negated directly.
        return -::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &param);
    }
    std::uint64_t threadId() override { return static_cast<std::uint64_t>(::gettid()); }
    int limitRealtimeRunTime(std::int64_t microseconds) override {
        rlimit limit{};
        if (::getrlimit(RLIMIT_RTTIME, &limit) != 0) return -errno;
        // Only lowers: e.g. an unlimited hard limit and 200000 us give 200000, and the soft limit
        // is brought down to the hard one if it was above.
        limit.rlim_max = std::min(limit.rlim_max, static_cast<rlim_t>(microseconds));
        limit.rlim_cur = std::min(limit.rlim_cur, limit.rlim_max);
        return result(::setrlimit(RLIMIT_RTTIME, &limit));
    }
    std::string realtimeKitLimits(RealtimeKitLimits& limits) override {
        const RealtimeKitClient lent = lentClient();
        // Without a lent client, a fixed reason is returned and acquireRealtime() falls back to
        // normal priority.
        return lent.limits ? lent.limits(limits) : "this program has no D-Bus client";
    }
    std::string realtimeKitMakeRealtime(std::uint64_t threadId, int priority) override {
        const RealtimeKitClient lent = lentClient();
        return lent.makeRealtime ? lent.makeRealtime(threadId, priority) : "this program has no D-Bus client";
    }
    bool userAccount(unsigned uid, UserAccount& account) override {
        passwd entry{};
        passwd* found = nullptr;
        // A fixed 16 KiB buffer; an entry that does not fit makes getpwuid_r fail, and the account
        // counts as not found.
        std::vector<char> buffer(16384);
        if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
            return false;
        account.name = entry.pw_name;
        account.home = entry.pw_dir;
        // The runtime folder that the login made for the user, when there is one.
        const std::string runtime = "/run/user/" + std::to_string(uid);
        struct stat st {};
        // Accepted only as a real folder (not a link), owned by the user, with no permission bits
        // for group or others.
        const bool own = ::lstat(runtime.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
                         (st.st_mode & 077) == 0;
        account.runtimeDir = own ? runtime : std::string();
        return true;
    }
};

}  // namespace

void setRealtimeKitClient(RealtimeKitClient lent) {
    std::lock_guard lock(clientMutex);
    // Replaces the lent client under the same mutex the requests copy it under.
    client() = std::move(lent);
}

SystemCalls& systemCalls() {
    // One instance for the whole process, built on first use.
    static RealSystemCalls calls;
    return calls;
}

}  // namespace glint
