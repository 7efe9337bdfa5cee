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
//
// The pipe's write end must stay in the program alone: a child forked without exec would hold
// it open, and the guardian would wait for that child instead of the program. The program forks
// no such child anywhere (every child it starts is exec'd, which closes the pipe: it is
// close-on-exec), and should a library do so, the write end is closed in the child at once
// (pthread_atfork). The guardian also watches the program's process itself (a pidfd), so that
// the end of the program is seen even while some process still holds the pipe.
//
// The program in turn can watch the guardian (watchFd): should the guardian die, the matrix is
// unguarded against kill -9, and the program says so.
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
    // A descriptor that becomes readable when the guardian ends (a pidfd), or -1.
    [[nodiscard]] int watchFd() const { return watchFd_; }
    // The guardian ended without being told that the program ended cleanly.
    [[nodiscard]] bool lost() const;

private:
    [[noreturn]] void runInChild(int readFd, int programFd);

    struct Act {
        LastAct act;
        std::vector<int> fds;
    };
    std::vector<Act> acts_;
    int writeFd_ = -1;
    int watchFd_ = -1;
    pid_t pid_ = -1;
};

}  // namespace glint
