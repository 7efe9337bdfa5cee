/*
 * Routes the signals that would end or stop the process through a socket pair into the Qt event
 * loop, and runs a one-shot hook if the process calls exit(). installSignalHandlers creates the
 * pair once and points each listed signal and the real-time range at onSignal, which only writes
 * the signal number as one byte into the pair. watchSignals reads the other end with a
 * QSocketNotifier and hands each byte to the stop, hang-up or end callback, so it needs
 * installSignalHandlers to have run first. setExitHook registers runExitHook with atexit on its
 * first call, and clearExitHook empties the stored hook.
 */
#include "launch/exit_paths.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>
#include <mutex>

namespace glint {
namespace {

// [1] is written by the handler and [0] is read by the notifier; -1 until socketpair succeeds,
// which is what makes a second installSignalHandlers call skip creating the pair.
int signalPipe[2] = {-1, -1};

// Runs in signal context, so it only calls write(); errno is saved and restored so the interrupted
// code sees its own value. A failed write is ignored.
void onSignal(int sig) {
    const int saved = errno;
    const char c = static_cast<char>(sig);
    [[maybe_unused]] auto n = ::write(signalPipe[1], &c, 1);
    errno = saved;
}

bool isStopSignal(int sig) { return sig == SIGTSTP || sig == SIGTTIN || sig == SIGTTOU; }

std::mutex hookMutex;
std::function<void()> exitHook;

// The swap empties exitHook under the lock before the call, so the hook runs at most once, and it
// runs without the mutex held.
void runExitHook() {
    std::function<void()> hook;
    {
        std::lock_guard lock(hookMutex);
        hook.swap(exitHook);
    }
    if (hook) hook();
}

}  // namespace

void installSignalHandlers() {
    // When socketpair fails the function returns before any sigaction, so every signal keeps its
    // default action. SOCK_CLOEXEC keeps the pair out of programs exec'd later.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ,
                    SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGTSTP, SIGTTIN, SIGTTOU})
        ::sigaction(sig, &sa, nullptr);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) ::sigaction(sig, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

std::unique_ptr<QSocketNotifier> watchSignals(std::function<void()> end, std::function<void()> stop,
                                              std::function<void()> hangUp) {
    // Reads signalPipe[0], which stays -1 unless installSignalHandlers created the pair
    // beforehand.
    auto notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [end = std::move(end), stop = std::move(stop), hangUp = std::move(hangUp)] {
                         char c = 0;
                         // Each activation consumes one byte, that is one delivered signal.
                         if (::read(signalPipe[0], &c, 1) != 1) return;
                         const int sig = static_cast<unsigned char>(c);
                         // SIGHUP with no hangUp callback falls through to end(), like every other
                         // signal that is not a stop signal.
                         if (isStopSignal(sig))
                             stop();
                         else if (sig == SIGHUP && hangUp)
                             hangUp();
                         else
                             end();
                     });
    return notifier;
}

void setExitHook(std::function<void()> hook) {
    // The static's initializer runs once, so atexit is registered only on the first call however
    // often the hook is replaced.
    static const bool registered = std::atexit(runExitHook) == 0;
    (void)registered;
    std::lock_guard lock(hookMutex);
    exitHook = std::move(hook);
}

void clearExitHook() {
    std::lock_guard lock(hookMutex);
    exitHook = nullptr;
}

}  // namespace glint
