// The X server goes away while the program scans: Qt ends the program with exit(), and the exit
// hook clears the registers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "apps/tests/program_runs.h"

namespace glint::test {
namespace {

// A private Xvfb on a display it picks itself, listening on its local socket only.
class PrivateXvfb {
public:
    PrivateXvfb() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "800x600x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') display_ += c;
        ::close(fds[0]);
    }
    ~PrivateXvfb() { kill(); }
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

    [[nodiscard]] std::string display() const { return display_.empty() ? std::string() : ":" + display_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(DisplayLost, TheRegistersAreClearedLast) {
    if (::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    ScratchDir dir;
    const std::string record = dir.path() + "/record.txt";
    PrivateXvfb xvfb;
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    // No guardian: the clear must come from the program itself.
    ProgramRun run(
        Edition::Full, "lpt,noguard", record, dir,
        RunExtras{
            {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", xvfb.display()}, {"XAUTHORITY", "/dev/null"}}, {}, {}});
    ASSERT_TRUE(run.waitStarted());
    ASSERT_TRUE(run.waitForRecordBeyond(200));
    xvfb.kill();
    const int status = run.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(endsWithNulreg(readRecord(record), Edition::Full));
}

}  // namespace
}  // namespace glint::test
