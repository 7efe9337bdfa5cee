#include "port/crash_guard.h"

#include <atomic>
#include <csignal>

namespace glint {
namespace {

std::atomic<PortLink*> guarded{nullptr};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};

void onCrash(int sig) {
    if (PortLink* link = guarded.exchange(nullptr)) link->clearOnCrash();
    // SA_RESETHAND has put the default action back; the signal raised again is delivered as this
    // handler returns, and the program ends as it would have without the guard.
    std::raise(sig);
}

}  // namespace

void installCrashGuard(PortLink& link) {
    guarded = &link;
    struct sigaction sa {};
    sa.sa_handler = onCrash;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = static_cast<int>(SA_RESETHAND);
    for (int sig : kCrashSignals) ::sigaction(sig, &sa, nullptr);
}

void removeCrashGuard() { guarded = nullptr; }

}  // namespace glint
