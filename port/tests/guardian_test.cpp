#include "port/guardian.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace glint {
namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void waitFor(pid_t pid) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Each act appends its name to a file that the guardian keeps open.
struct Fixture {
    Fixture() : path(::testing::TempDir() + "guardian_" + std::to_string(::getpid()) + ".txt") {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
        for (const char* name : {"first\n", "second\n"})
            guardian->addLastAct(
                [fd = fd, name] { [[maybe_unused]] auto n = ::write(fd, name, std::strlen(name)); }, {fd});
    }
    ~Fixture() {
        ::close(fd);
        ::unlink(path.c_str());
    }
    std::string path;
    int fd = -1;
    std::unique_ptr<Guardian> guardian = std::make_unique<Guardian>();
};

TEST(Guardian, ActsInOrderWhenTheProgramIsGoneWithoutAWord) {
    Fixture f;
    ASSERT_TRUE(f.guardian->start());
    const pid_t pid = f.guardian->pid();
    EXPECT_EQ(::getpgid(pid), pid) << "the terminal's signals would reach the guardian";
    f.guardian.reset();  // the write end closes as it would when the program dies
    waitFor(pid);
    EXPECT_EQ(contents(f.path), "first\nsecond\n");
}

TEST(Guardian, LeavesWithoutActingAfterACleanEnd) {
    Fixture f;
    ASSERT_TRUE(f.guardian->start());
    const pid_t pid = f.guardian->pid();
    f.guardian->endedCleanly();
    waitFor(pid);
    EXPECT_EQ(contents(f.path), "");
}

// The guardian must not keep the program's locks: once the program lets its lock go, the next
// start can take it while the guardian still waits.
TEST(Guardian, HoldsNoLockOfTheProgram) {
    Fixture f;
    const std::string lockPath = f.path + ".lock";
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    ASSERT_TRUE(f.guardian->start());
    ::close(lock);
    const int next = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_EQ(::flock(next, LOCK_EX | LOCK_NB), 0);
    ::close(next);
    const pid_t pid = f.guardian->pid();
    f.guardian->endedCleanly();
    waitFor(pid);
    ::unlink(lockPath.c_str());
}

// The program forks a child without exec (as a library might) and then dies: the child does not
// keep the guardian waiting, and the guardian acts at once. The program is a child process of the
// test here, so that it can die.
TEST(Guardian, AChildForkedWithoutExecDoesNotKeepTheGuardianWaiting) {
    Fixture f;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        if (!f.guardian->start()) std::_Exit(3);
        const pid_t child = ::fork();
        if (child == 0) {
            ::sleep(60);  // holds whatever it inherited
            std::_Exit(0);
        }
        const pid_t ids[2] = {f.guardian->pid(), child};
        [[maybe_unused]] auto n = ::write(report[1], ids, sizeof ids);
        std::_Exit(0);  // gone without a word
    }
    ::close(report[1]);
    pid_t ids[2] = {-1, -1};
    ASSERT_EQ(::read(report[0], ids, sizeof ids), static_cast<ssize_t>(sizeof ids));
    ::close(report[0]);
    waitFor(program);
    // The guardian and the forked child are grandchildren of the test: watched through the file.
    bool acted = false;
    for (int i = 0; i < 200 && !acted; ++i) {
        acted = contents(f.path) == "first\nsecond\n";
        if (!acted) ::usleep(50'000);
    }
    EXPECT_TRUE(acted) << "the guardian still waits while the forked child lives";
    ::kill(ids[1], SIGKILL);
    ::kill(ids[0], SIGKILL);
}

// The program can tell that its guardian is gone (the matrix is then unguarded), and not after a
// clean end.
TEST(Guardian, TheProgramSeesWhenItsGuardianDies) {
    Fixture f;
    ASSERT_TRUE(f.guardian->start());
    ASSERT_GE(f.guardian->watchFd(), 0);
    EXPECT_FALSE(f.guardian->lost());
    ::kill(f.guardian->pid(), SIGKILL);
    waitFor(f.guardian->pid());
    EXPECT_TRUE(f.guardian->lost());

    Fixture clean;
    ASSERT_TRUE(clean.guardian->start());
    const pid_t pid = clean.guardian->pid();
    clean.guardian->endedCleanly();
    waitFor(pid);
    EXPECT_FALSE(clean.guardian->lost());
}

}  // namespace
}  // namespace glint
