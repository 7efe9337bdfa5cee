// The crash guard clears the registers through raw system calls only, on an alternate stack and
// within a bounded time, and leaves in-process ports alone.
#include "port/crash_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "port/backends.h"
#include "port/hardware_ports.h"
#include "testing/memory_port.h"

namespace glint {
namespace {

using Lines = std::vector<std::string>;

// The record's lines without their times.
Lines recorded(const std::string& path) {
    std::ifstream in(path);
    Lines out;
    for (std::string line; std::getline(in, line);) out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

const Lines kNulregFull = {"890 2", "888 0", "890 3", "890 1", "888 0", "890 3"};

// Runs `body` in a child process that is expected to die of a signal; the signal, or nothing
// when the child is still alive after a generous bound (it is killed then: the handler hung).
template <class Body>
std::optional<int> crashInChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        std::_Exit(0);
    }
    for (int i = 0; i < 400; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        ::usleep(50'000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
}

struct Recording {
    Recording() : path(::testing::TempDir() + "crash_guard_" + std::to_string(::getpid()) + ".txt") {
        std::remove(path.c_str());
    }
    ~Recording() { std::remove(path.c_str()); }
    std::string path;
};

void crashWhileRecording(const std::string& path, int sig) {
    PortChoice record = openPort("record:" + path);
    PortLink link(*record.port, Edition::Full);
    installCrashGuard(link);
    link.write(kDataPort, 0x55);  // a row lit (still in the recorder's buffer)
    std::raise(sig);
}

TEST(CrashGuard, ClearsTheRecordingAndLetsTheCrashEnd) {
    for (int sig : {SIGSEGV, SIGABRT, SIGTRAP, SIGSYS, SIGFPE}) {
        Recording r;
        EXPECT_EQ(crashInChild([&] { crashWhileRecording(r.path, sig); }), sig);
        EXPECT_EQ(recorded(r.path), kNulregFull) << "signal " << sig;
    }
}

// A stack overflow reaches the handler too: it runs on a stack of its own.
[[gnu::noinline]] int recurse(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (frame[0] == 0 && depth < 0) return 0;  // never: the stack runs out first
    return recurse(depth + 1) + frame[0];
}

TEST(CrashGuard, AStackOverflowIsClearedToo) {
    Recording r;
    EXPECT_EQ(crashInChild([&] {
                  PortChoice record = openPort("record:" + r.path);
                  PortLink link(*record.port, Edition::Full);
                  installCrashGuard(link);
                  [[maybe_unused]] const int never = recurse(0);
              }),
              SIGSEGV);
    EXPECT_EQ(recorded(r.path), kNulregFull);
}

// An in-process port whose write takes a lock, held by the thread that crashes (as the virtual
// matrix's lock may be): the handler must not touch it, or it waits for ever.
class LockingPort : public Port {
public:
    void write(std::uint16_t, std::uint8_t) override { std::lock_guard lock(mutex); }
    std::mutex mutex;
};

TEST(CrashGuard, NeverTakesALockOrTouchesAnInProcessPort) {
    EXPECT_EQ(crashInChild([] {
                  LockingPort port;
                  PortLink link(port, Edition::Full);
                  installCrashGuard(link);
                  const std::lock_guard held(port.mutex);
                  const std::lock_guard alsoHeld(link.mutex());  // mid-row on this thread
                  std::raise(SIGSEGV);
              }),
              SIGSEGV)
        << "the handler hung";
}

// A recording on a pipe that nobody reads blocks the handler's write: it still ends in a bounded
// time (the guardian clears after it).
TEST(CrashGuard, AWriteThatBlocksEndsTheProcessInABoundedTime) {
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "ThreadSanitizer holds an asynchronous signal back until the blocked call returns";
#endif
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::optional<int> ended = crashInChild([&] {
        ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
        const std::string fill(4096, 'x');
        while (::write(fds[1], fill.data(), fill.size()) > 0) {
        }
        ::fcntl(fds[1], F_SETFL, 0);  // the pipe is full and writes block again
        RecordPort port(fds[1]);
        PortLink link(port, Edition::Full);
        installCrashGuard(link);
        std::raise(SIGSEGV);
    });
    ::close(fds[0]);
    ::close(fds[1]);
    ASSERT_TRUE(ended) << "the handler hung";
    EXPECT_EQ(*ended, SIGALRM);
}

// The hardware ports through the system-call seam: the handler's calls are written to a pipe
// with write(2) alone, as a handler may.
class PipedCalls : public SystemCalls {
public:
    explicit PipedCalls(int fd) : fd_(fd) {}
    int open(const char*, int, unsigned) override { return 5; }
    int nodeOf(const char*, FileNode& node) override {
        node = {S_IFCHR, 99};
        return 0;
    }
    int nodeOf(int, FileNode& node) override {
        node = {S_IFCHR, 99};
        return 0;
    }
    int ioctl(int fd, unsigned long request, void* arg) override {
        if (request != PPWDATA && request != PPWCONTROL) return 0;
        const unsigned char value = *static_cast<unsigned char*>(arg);
        note(request == PPWDATA ? 'D' : 'C', static_cast<unsigned>(fd), value);
        return 0;
    }
    int close(int) override { return 0; }
    int ioperm(unsigned long, unsigned long, int) override { return 0; }
    void outb(std::uint8_t value, std::uint16_t port) override { note('O', port, value); }
    unsigned effectiveUid() override { return 1000; }
    bool hasCapabilities() override { return false; }
    int dropBoundingSet() override { return 0; }
    int clearAmbientCapabilities() override { return 0; }
    int clearCapabilities() override { return 0; }
    int setGroups(const char*, unsigned) override { return 0; }
    int setGid(unsigned) override { return 0; }
    int setUid(unsigned) override { return 0; }
    bool userAccount(unsigned, UserAccount&) override { return false; }

private:
    void note(char kind, unsigned where, unsigned value) {
        char line[32];
        const int n = std::snprintf(line, sizeof line, "%c %u %u\n", kind, where, value);
        [[maybe_unused]] auto written = ::write(fd_, line, static_cast<std::size_t>(n));
    }
    int fd_;
};

TEST(CrashGuard, HardwarePortsAreClearedWithRawCalls) {
    struct Case {
        const char* port;
        Edition edition;
        Lines calls;
    };
    const Case cases[] = {
        {"/dev/parport0", Edition::Full, {"C 5 2", "D 5 0", "C 5 3", "C 5 1", "D 5 0", "C 5 3"}},
        {"direct:278", Edition::AnimOnly, {"O 634 2", "O 632 0", "O 634 1", "O 632 0"}},
    };
    for (const Case& c : cases) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        EXPECT_EQ(crashInChild([&] {
                      PipedCalls sys(fds[1]);
                      PortChoice choice = openPort(c.port, sys);
                      if (!choice.port) std::_Exit(3);
                      PortLink link(*choice.port, c.edition);
                      installCrashGuard(link);
                      std::raise(SIGSEGV);
                  }),
                  SIGSEGV)
            << c.port;
        ::close(fds[1]);
        std::string heard;
        char buf[256];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            heard.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
        Lines calls;
        std::istringstream in(heard);
        for (std::string line; std::getline(in, line);) calls.push_back(line);
        EXPECT_EQ(calls, c.calls) << c.port;
    }
}

TEST(CrashGuard, NothingIsWrittenThroughTheLinkOnceCrashed) {
    fakes::MemoryPort port;
    PortLink link(port, Edition::AnimOnly);
    link.write(kDataPort, 1);
    link.markCrashed();
    link.nulreg();
    link.write(kDataPort, 1);
    EXPECT_EQ(port.size(), 1u);
}

}  // namespace
}  // namespace glint
