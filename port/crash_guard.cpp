#include "port/crash_guard.h"

#include <linux/ppdev.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <ctime>
#include <memory>
#include <vector>

#include "port/system_calls.h"

namespace glint {
namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
constexpr unsigned kBoundSeconds = 3;
constexpr std::size_t kMostClears = 8;
constexpr std::size_t kStackBytes = std::size_t{64} * 1024;

// Everything the handler needs, made before any crash: it reads only these.
struct Plan {
    std::array<CrashClear, kMostClears> clears{};
    std::size_t clearCount = 0;
    std::array<RegisterWrite, 8> nulreg{};
    std::size_t nulregCount = 0;
    PortLink* link = nullptr;
};
Plan plan;
std::atomic<bool> armed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// "<microseconds since start> <port> <value>\n" without any library call that may allocate.
std::size_t formatLine(char* out, long long us, unsigned port, unsigned value) {
    char digits[24];
    std::size_t n = 0;
    const auto number = [&](unsigned long long v) {
        std::size_t d = 0;
        do {
            digits[d++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (d > 0) out[n++] = digits[--d];
    };
    number(static_cast<unsigned long long>(us < 0 ? 0 : us));
    out[n++] = ' ';
    number(port);
    out[n++] = ' ';
    number(value);
    out[n++] = '\n';
    return n;
}

long long nowNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);  // async-signal-safe
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void clearOne(const CrashClear& c) {
    for (std::size_t i = 0; i < plan.nulregCount; ++i) {
        const RegisterWrite w = plan.nulreg[i];
        switch (c.kind) {
            case CrashClear::Kind::Ppdev: {
                unsigned char byte =
                    w.port == kControlPort ? static_cast<unsigned char>(w.value & 0x0F) : w.value;
                c.sys->ioctl(c.fd, w.port == kControlPort ? PPWCONTROL : PPWDATA, &byte);
                break;
            }
            case CrashClear::Kind::PortIo:
                if (w.port == kControlPort)
                    c.sys->outb(static_cast<std::uint8_t>(w.value & 0x0F),
                                static_cast<std::uint16_t>(c.base + 2));
                else
                    c.sys->outb(w.value, c.base);
                break;
            case CrashClear::Kind::RecordLines: {
                char line[64];
                const std::size_t n = formatLine(line, (nowNs() - c.startNs) / 1000, w.port, w.value);
                [[maybe_unused]] const auto written = ::write(c.fd, line, n);
                break;
            }
        }
    }
}

void onCrash(int sig) {
    if (armed.exchange(false)) {
        // Should a write block, the default action of SIGALRM ends the process in a while; the
        // guardian then clears.
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        ::sigaction(SIGALRM, &dfl, nullptr);
        ::alarm(kBoundSeconds);
        if (plan.link) plan.link->markCrashed();  // the other writers stop at their next write
        for (std::size_t i = 0; i < plan.clearCount; ++i) clearOne(plan.clears[i]);
    }
    // SA_RESETHAND has put the default action back; the signal raised again is delivered as this
    // handler returns, and the program ends as it would have without the guard.
    ::raise(sig);
}

// An alternate stack for the thread that owns it, given back when the thread ends.
struct CrashStack {
    std::unique_ptr<char[]> memory;
    CrashStack() : memory(std::make_unique<char[]>(kStackBytes)) {
        stack_t ss{};
        ss.ss_sp = memory.get();
        ss.ss_size = kStackBytes;
        if (::sigaltstack(&ss, nullptr) != 0) memory.reset();
    }
    ~CrashStack() {
        if (!memory) return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
    }
    CrashStack(const CrashStack&) = delete;
    CrashStack& operator=(const CrashStack&) = delete;
};

}  // namespace

void prepareCrashStack() { thread_local const CrashStack stack; }

void installCrashGuard(PortLink& link) {
    armed = false;
    std::vector<CrashClear> clears;
    link.port().crashClears(clears);
    plan = Plan{};
    for (const CrashClear& c : clears)
        if (plan.clearCount < kMostClears) plan.clears[plan.clearCount++] = c;
    for (const RegisterWrite& w : nulregSequence(link.edition()))
        if (plan.nulregCount < plan.nulreg.size()) plan.nulreg[plan.nulregCount++] = w;
    plan.link = &link;
    prepareCrashStack();
    struct sigaction sa {};
    sa.sa_handler = onCrash;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = static_cast<int>(SA_RESETHAND | SA_ONSTACK);
    for (int sig : kCrashSignals) ::sigaction(sig, &sa, nullptr);
    armed = true;
}

void removeCrashGuard() { armed = false; }

}  // namespace glint
