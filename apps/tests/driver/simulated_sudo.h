#pragma once

// A start through sudo, simulated for the tests: the program sees itself as root with an
// invoking user (SUDO_UID, SUDO_GID and SUDO_USER are set by the test) until it gives privilege
// up. The steps of giving it up are logged and succeed without changing the process; files are
// really opened, and logged with who the program was at that moment. The log is a file that
// grows a line per call, so that a test can read it while the program runs.

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "port/system_calls.h"

namespace glint::test {

class SimulatedSudo : public SystemCalls {
public:
    SimulatedSudo(const std::string& logPath, UserAccount account)
        : log_(::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)),
          account_(std::move(account)) {}
    ~SimulatedSudo() override { ::close(log_); }
    SimulatedSudo(const SimulatedSudo&) = delete;
    SimulatedSudo& operator=(const SimulatedSudo&) = delete;

    int open(const char* path, int flags, unsigned mode) override {
        note(std::string("open ") + path + (root_ ? " as root" : " as the user"));
        return real().open(path, flags, mode);
    }
    int nodeOf(const char* path, FileNode& node) override { return real().nodeOf(path, node); }
    int nodeOf(int fd, FileNode& node) override { return real().nodeOf(fd, node); }
    int ioctl(int fd, unsigned long request, void* arg) override { return real().ioctl(fd, request, arg); }
    int close(int fd) override { return real().close(fd); }
    int ioperm(unsigned long, unsigned long, int) override { return -EPERM; }
    void outb(std::uint8_t, std::uint16_t) override {}

    unsigned effectiveUid() override { return root_ ? 0 : uid_; }
    bool hasCapabilities() override { return capabilities_; }
    int dropBoundingSet() override { return note("drop bounding set"); }
    int clearAmbientCapabilities() override { return note("clear ambient"); }
    int clearCapabilities() override {
        capabilities_ = false;
        return note("clear capabilities");
    }
    int setGroups(const char* user, unsigned gid) override {
        return note("groups " + std::string(user) + " " + std::to_string(gid));
    }
    int setGid(unsigned gid) override { return note("gid " + std::to_string(gid)); }
    int setUid(unsigned uid) override {
        root_ = false;
        uid_ = uid;
        return note("uid " + std::to_string(uid));
    }
    bool userAccount(unsigned uid, UserAccount& account) override {
        note("account " + std::to_string(uid));
        account = account_;
        return true;
    }

private:
    static SystemCalls& real() { return systemCalls(); }
    int note(const std::string& call) {
        const std::string line = call + "\n";
        [[maybe_unused]] auto n = ::write(log_, line.data(), line.size());
        return 0;
    }

    int log_;
    UserAccount account_;
    bool root_ = true;
    bool capabilities_ = true;
    unsigned uid_ = 0;
};

}  // namespace glint::test
