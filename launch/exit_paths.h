#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace glint {

// Every signal whose default action would end the process, other than the crash signals (which
// the crash guard takes): SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
// SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR and the real-time signals. Each one ends
// the program through its normal shut-down. SIGPIPE is ignored: a closed pipe or socket is an
// error of that write, not the end of the program. SIGTSTP, SIGTTIN and SIGTTOU darken the
// matrix before the process stops.
//
// The handlers only note the signal; the event loop acts on it (watchSignals).
void installSignalHandlers();

// Calls `end` for a signal that ends the program, and `stop` for one that stops it, from the
// event loop of the calling thread. With `hangUp`, SIGHUP calls it instead of ending the program
// (a daemon reads its configuration again).
std::unique_ptr<QSocketNotifier> watchSignals(std::function<void()> end, std::function<void()> stop,
                                              std::function<void()> hangUp = nullptr);

// `hook` runs once if the program calls exit() (Qt does when the X connection breaks) before
// clearExitHook(): it must clear the outputs. Set it once the outputs are open.
void setExitHook(std::function<void()> hook);
void clearExitHook();

}  // namespace glint
