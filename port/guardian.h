#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

namespace glint {

// A small process that outlives the program by a moment and darkens the outputs when the
// program ends in a way that no handler sees (SIGKILL, the out-of-memory killer).
//
// Use: register the last acts while the outputs are open, then start() once, before any thread
// starts (the guardian is a fork of the process as it is then: it owns copies of the registered
// outputs). The guardian waits on a pipe whose write end only the program holds. When the
// program says endedCleanly() it leaves without acting; when the pipe closes without that word
// (the program is gone), it runs every last act, in the order added, and leaves.
//
// In the guardian, every descriptor except stdin/stdout/stderr and the ones named with the acts
// is closed (so it never holds the program's locks), and it sits in a process group of its own
// so that the terminal's signals (Ctrl+C, Ctrl+Z) reach only the program.
class Guardian {
public:
    using LastAct = std::function<void()>;

    Guardian() = default;
    ~Guardian();
    Guardian(const Guardian&) = delete;
    Guardian& operator=(const Guardian&) = delete;

    // Registers `act`; `fds` are the open files it writes through. Before start().
    void addLastAct(LastAct act, std::vector<int> fds = {});
    // Forks the guardian; false (errno set) when it could not. Call once, single-threaded.
    bool start();
    // The outputs are dark and nothing more will be written: the guardian leaves without acting.
    // Safe to call more than once, and from an exit hook.
    void endedCleanly();
    // The guardian's process id, or -1 before start().
    [[nodiscard]] pid_t pid() const { return pid_; }

private:
    [[noreturn]] void runInChild(int readFd);

    struct Act {
        LastAct act;
        std::vector<int> fds;
    };
    std::vector<Act> acts_;
    int writeFd_ = -1;
    pid_t pid_ = -1;
};

}  // namespace glint
