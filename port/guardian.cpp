#include "port/guardian.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace glint {
namespace {

constexpr char kCleanWord[] = "ended cleanly\n";
constexpr std::size_t kCleanWordSize = sizeof kCleanWord - 1;

void closeRange(unsigned from, unsigned to) {
    if (::close_range(from, to, 0) == 0) return;
    // A kernel without close_range: one by one, up to the descriptor limit.
    const long limit = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
    for (long fd = from; fd <= static_cast<long>(to) && fd < limit; ++fd) ::close(static_cast<int>(fd));
}

// The write end of the pipe while a guardian waits on it: a child forked without exec closes it
// at once, so that it never keeps the guardian waiting.
std::atomic<int> pipeInProgram{-1};

void closePipeInChild() {
    const int fd = pipeInProgram.load();
    if (fd >= 0) ::close(fd);
    pipeInProgram = -1;
}

int pidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// Closes every descriptor from 3 up except those in `keep`.
void closeAllBut(std::vector<int> keep) {
    std::sort(keep.begin(), keep.end());
    unsigned from = 3;
    for (const int fd : keep) {
        if (fd < 3 || static_cast<unsigned>(fd) < from) continue;
        if (static_cast<unsigned>(fd) > from) closeRange(from, static_cast<unsigned>(fd) - 1);
        from = static_cast<unsigned>(fd) + 1;
    }
    closeRange(from, ~0U);
}

}  // namespace

Guardian::~Guardian() {
    if (writeFd_ >= 0) {
        pipeInProgram = -1;
        ::close(writeFd_);  // without the word: the guardian acts
    }
    if (watchFd_ >= 0) ::close(watchFd_);
}

void Guardian::addLastAct(LastAct act, std::vector<int> fds) {
    acts_.push_back({std::move(act), std::move(fds)});
}

bool Guardian::start() {
    if (pid_ > 0) return true;
    int fds[2];
    int ready[2];  // closed by the guardian once it holds nothing but what it needs
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        const int saved = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        errno = saved;
        return false;
    }
    static const bool registered = ::pthread_atfork(nullptr, nullptr, closePipeInChild) == 0;
    (void)registered;
    const int program = pidfdOpen(::getpid());  // -1 on a kernel without pidfds: the pipe alone
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int saved = errno;
        for (const int fd : {fds[0], fds[1], ready[0], ready[1], program})
            if (fd >= 0) ::close(fd);
        errno = saved;
        return false;
    }
    if (pid == 0) {
        ::close(fds[1]);
        ::close(ready[0]);
        runInChild(fds[0], program);  // closes ready[1] with every other descriptor it does not keep
    }
    ::setpgid(pid, pid);  // also here, so that it holds as start() returns
    ::close(fds[0]);
    ::close(ready[1]);
    if (program >= 0) ::close(program);
    pipeInProgram = fds[1];
    watchFd_ = pidfdOpen(pid);
    char c = 0;
    while (::read(ready[0], &c, 1) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    writeFd_ = fds[1];
    pid_ = pid;
    return true;
}

void Guardian::endedCleanly() {
    if (writeFd_ < 0) return;
    pipeInProgram = -1;
    std::size_t done = 0;
    while (done < kCleanWordSize) {
        const ssize_t n = ::write(writeFd_, kCleanWord + done, kCleanWordSize - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(writeFd_);
    writeFd_ = -1;
}

bool Guardian::lost() const {
    if (writeFd_ < 0 || watchFd_ < 0) return false;
    pollfd p{watchFd_, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}

void Guardian::runInChild(int readFd, int programFd) {
    // The terminal's signals are meant for the program; the guardian ends when the pipe closes.
    ::setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig = 1; sig < NSIG; ++sig) std::signal(sig, SIG_DFL);  // the program's handlers are not ours
    for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGUSR1, SIGUSR2})
        std::signal(sig, SIG_IGN);
    std::vector<int> keep = {readFd, programFd};
    for (const Act& a : acts_) keep.insert(keep.end(), a.fds.begin(), a.fds.end());
    closeAllBut(keep);

    // Until the pipe closes, or the program is gone while something else still holds the pipe;
    // what the program said before it went is in the pipe either way.
    std::string heard;
    char buf[64];
    pollfd watched[2] = {{readFd, POLLIN, 0}, {programFd, POLLIN, 0}};
    bool programGone = false;
    for (;;) {
        if (!programGone) {
            if (::poll(watched, programFd >= 0 ? 2 : 1, -1) < 0) continue;  // EINTR
            if ((watched[1].revents & POLLIN) != 0) {
                programGone = true;
                ::fcntl(readFd, F_SETFL, O_NONBLOCK);  // take what is there, then act
            }
        }
        const ssize_t n = ::read(readFd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && !programGone) continue;
        if (n <= 0) break;
        if (heard.size() <= kCleanWordSize) heard.append(buf, static_cast<std::size_t>(n));
    }
    if (heard != kCleanWord)
        for (const Act& a : acts_) a.act();
    ::_exit(0);
}

}  // namespace glint
