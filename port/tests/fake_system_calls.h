#pragma once

#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "port/system_calls.h"

namespace glint::test {

// A machine with a parallel port as the backends see it: records the calls, fails on request.
class FakeSystemCalls : public SystemCalls {
public:
    int open(const char* path, int, unsigned) override {
        calls.push_back(std::string("open ") + path);
        // A failing open returns the negated `openError`; otherwise every open yields the same
        // descriptor 7, so the expected lines can name it, as in "ioctl 7 PPCLAIM".
        return openError != 0 ? -openError : 7;
    }
    // Every path is a parallel port device unless `nodes` says otherwise; after the open, the
    // descriptor is what `opened` says (the node as it was looked up, by default).
    int nodeOf(const char* path, FileNode& node) override {
        calls.push_back(std::string("lstat ") + path);
        // A failing lookup returns before `node` or `lastNode` are touched.
        if (nodeError != 0) return -nodeError;
        auto it = nodes.find(path);
        node = it == nodes.end() ? kParport : it->second;
        // Kept so the descriptor lookup after the open reports the same node; setting `opened`
        // lets a test make the opened descriptor differ from the path it looked up.
        lastNode = node;
        return 0;
    }
    int nodeOf(int fd, FileNode& node) override {
        calls.push_back("fstat " + std::to_string(fd));
        node = opened.value_or(lastNode);
        return 0;
    }
    int ioctl(int fd, unsigned long request, void* arg) override {
        const std::string name = nameOf(request);
        std::string call = "ioctl " + std::to_string(fd) + " " + name;
        // Only the data and control writes log their byte, and the direction request logs its int,
        // e.g. "ioctl 7 PPWDATA 85".
        if (request == PPWDATA || request == PPWCONTROL)
            call += " " + std::to_string(*static_cast<unsigned char*>(arg));
        if (request == PPDATADIR) call += " " + std::to_string(*static_cast<int*>(arg));
        calls.push_back(call);
        // Errors are keyed by the name from `nameOf`, so any unlisted request can only be failed
        // through the key "?".
        auto it = ioctlErrors.find(name);
        return it == ioctlErrors.end() ? 0 : -it->second;
    }
    int close(int fd) override {
        calls.push_back("close " + std::to_string(fd));
        return 0;
    }
    int ioperm(unsigned long from, unsigned long count, int on) override {
        calls.push_back("ioperm " + std::to_string(from) + " " + std::to_string(count) + " " +
                        std::to_string(on));
        ++iopermCalls;
        return iopermError != 0 ? -iopermError : 0;
    }
    void outb(std::uint8_t value, std::uint16_t port) override {
        calls.push_back("outb " + std::to_string(value) + " " + std::to_string(port));
    }
    unsigned effectiveUid() override { return euid; }
    bool hasCapabilities() override { return capabilities; }
    int dropBoundingSet() override { return step("drop bounding set"); }
    int clearAmbientCapabilities() override { return step("clear ambient"); }
    int clearCapabilities() override {
        const int rc = step("clear capabilities");
        // The flag drops only on success, so after a failed step `hasCapabilities` still answers
        // true.
        if (rc == 0) capabilities = false;
        return rc;
    }
    int setGroups(const char* user, unsigned gid) override {
        return step("groups " + std::string(user) + " " + std::to_string(gid));
    }
    int setGid(unsigned gid) override { return step("gid " + std::to_string(gid)); }
    int setUid(unsigned uid) override {
        const int rc = step("uid " + std::to_string(uid));
        // As with capabilities, the effective uid follows only a successful step.
        if (rc == 0) euid = uid;
        return rc;
    }

    int raiseRealtimeLimit(int priority) override { return step("rtprio limit " + std::to_string(priority)); }
    int setThreadRealtime(int priority) override { return step("sched fifo " + std::to_string(priority)); }
    std::uint64_t threadId() override { return 4242; }
    int limitRealtimeRunTime(std::int64_t microseconds) override {
        const int rc = step("rttime limit " + std::to_string(microseconds));
        // The step is logged either way, and a set `rttimeError` overrides its result even when no
        // `failing` prefix matched.
        return rttimeError != 0 ? -rttimeError : rc;
    }
    std::string realtimeKitLimits(RealtimeKitLimits& limits) override {
        calls.push_back("rtkit limits");
        limits = realtimeKit;
        return realtimeKitProblem;
    }
    std::string realtimeKitMakeRealtime(std::uint64_t thread, int priority) override {
        calls.push_back("rtkit thread " + std::to_string(thread) + " " + std::to_string(priority));
        return realtimeKitRefusal;
    }
    bool userAccount(unsigned uid, UserAccount& found) override {
        calls.push_back("account " + std::to_string(uid));
        if (!account) return false;
        found = *account;
        return true;
    }

    static std::string nameOf(unsigned long request) {
        if (request == PPEXCL) return "PPEXCL";
        if (request == PPCLAIM) return "PPCLAIM";
        if (request == PPDATADIR) return "PPDATADIR";
        if (request == PPWDATA) return "PPWDATA";
        if (request == PPWCONTROL) return "PPWCONTROL";
        if (request == PPRELEASE) return "PPRELEASE";
        return "?";
    }

    // Logs a privilege step; fails it when its name starts with `failing`.
    int step(const std::string& call) {
        calls.push_back(call);
        // `rfind(failing, 0) == 0` is a prefix test: `failing = "uid"` fails "uid 1000" but not
        // "gid 1000", and an empty `failing` fails nothing.
        return !failing.empty() && call.rfind(failing, 0) == 0 ? -failingError : 0;
    }

    static constexpr FileNode kParport{S_IFCHR, 99};

    std::vector<std::string> calls;
    std::map<std::string, FileNode> nodes;
    std::optional<FileNode> opened;
    FileNode lastNode;
    int nodeError = 0;
    // Set to `std::nullopt` to make `userAccount` report that no account exists.
    std::optional<UserAccount> account = UserAccount{"alice", "/home/alice", "/run/user/1000"};
    unsigned euid = 1000;
    bool capabilities = false;
    std::string failing;
    int failingError = EPERM;
    int openError = 0;
    std::map<std::string, int> ioctlErrors;
    int iopermError = 0;
    // Counted apart from `calls`, so a test can check how many times port access was asked for
    // without parsing the log.
    int iopermCalls = 0;
    // RealtimeKit as the fake bus answers: its limits, or why it cannot be asked; why it refuses.
    RealtimeKitLimits realtimeKit{20, 200000};
    std::string realtimeKitProblem;
    std::string realtimeKitRefusal;
    int rttimeError = 0;
};

}  // namespace glint::test
