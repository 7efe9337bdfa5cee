// Every way a program can end, through the recording port with LPT on: the record ends with the
// edition's Nulreg and nothing after it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

#include "apps/tests/program_runs.h"

namespace glint::test {
namespace {

constexpr std::size_t kStartWrites = 38;  // the pulse train and Nulreg of the start-up

struct ExitRoute {
    const char* name;
    Edition edition;
    int signal;         // 0: the steps end the program
    const char* steps;  // for the driver
    int exitCode;       // of the program, after its shut-down
};

class ExitRoutes : public ::testing::TestWithParam<ExitRoute> {};

// Without a guardian, so the clear seen is the program's own.
TEST_P(ExitRoutes, ClearTheRegistersLast) {
    const ExitRoute& c = GetParam();
    ScratchDir dir;
    const std::string record = dir.path() + "/record.txt";
    ProgramRun run(c.edition, c.steps, record, dir);
    ASSERT_TRUE(run.waitStarted());
    ASSERT_TRUE(run.waitForRecordBeyond(kStartWrites + 100)) << "the scan did not start";
    if (c.signal != 0) run.signal(c.signal);
    const int status = run.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    EXPECT_TRUE(endsWithNulreg(readRecord(record), c.edition));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ExitRoutes,
    ::testing::Values(ExitRoute{"Quit", Edition::Full, SIGQUIT, "lpt,noguard", 0},
                      ExitRoute{"User1", Edition::AnimOnly, SIGUSR1, "lpt,noguard", 0},
                      ExitRoute{"CpuLimit", Edition::Full, SIGXCPU, "lpt,noguard", 0},
                      ExitRoute{"RealTime", Edition::AnimOnly, SIGRTMIN + 3, "lpt,noguard", 0},
                      ExitRoute{"ExitFromTheEventLoop", Edition::Full, 0, "lpt,exit1,noguard", 1},
                      ExitRoute{"ExitAnim", Edition::AnimOnly, 0, "lpt,exit1,noguard", 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

// SIGKILL: the program is frozen mid-scan, killed, and the guardian adds exactly one Nulreg.
TEST(GuardianClear, AfterKillTheGuardianWritesNulregOnly) {
    for (const Edition edition : {Edition::Full, Edition::AnimOnly}) {
        ScratchDir dir;
        const std::string record = dir.path() + "/record.txt";
        ProgramRun run(edition, "lpt", record, dir);
        ASSERT_TRUE(run.waitStarted());
        ASSERT_TRUE(run.waitForRecordBeyond(kStartWrites + 100));
        run.signal(SIGSTOP);
        ASSERT_TRUE(WIFSTOPPED(run.wait(true)));
        const std::size_t before = readRecord(record).size();
        run.signal(SIGKILL);
        const int status = run.wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ProgramRun::reapOrphans();  // the guardian has ended
        const std::vector<RecordLine> after = readRecord(record);
        ASSERT_GE(after.size(), before);
        EXPECT_EQ(std::vector<RecordLine>(after.begin() + static_cast<long>(before), after.end()),
                  nulregOf(edition));
    }
}

// A normal close, with and without the guardian: exactly the start-up writes and the final Nulreg.
TEST(NormalClose, WritesTheStartUpAndOneClearOnly) {
    struct Case {
        Edition edition;
        const char* steps;
        std::size_t writes;
    };
    for (const Case& c : {Case{Edition::Full, "close", 44}, Case{Edition::AnimOnly, "close", 40},
                          Case{Edition::Full, "close,noguard", 44}}) {
        ScratchDir dir;
        const std::string record = dir.path() + "/record.txt";
        ProgramRun run(c.edition, c.steps, record, dir);
        ASSERT_TRUE(run.waitStarted());
        const int status = run.wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        ProgramRun::reapOrphans();
        const std::vector<RecordLine> lines = readRecord(record);
        EXPECT_EQ(lines.size(), c.writes) << c.steps;
        EXPECT_TRUE(endsWithNulreg(lines, c.edition));
    }
}

// Ctrl+Z: dark while stopped; scanning again after SIGCONT; dark at the end.
TEST(StopAndContinue, DarkWhileStoppedAndScanningAfter) {
    ScratchDir dir;
    const std::string record = dir.path() + "/record.txt";
    ProgramRun run(Edition::Full, "lpt", record, dir);
    ASSERT_TRUE(run.waitStarted());
    ASSERT_TRUE(run.waitForRecordBeyond(kStartWrites + 100));
    run.signal(SIGTSTP);
    ASSERT_TRUE(WIFSTOPPED(run.wait(true)));
    const std::vector<RecordLine> stopped = readRecord(record);
    EXPECT_TRUE(endsWithNulreg(stopped, Edition::Full));
    run.signal(SIGCONT);
    EXPECT_TRUE(run.waitForRecordBeyond(stopped.size() + 1000)) << "scanning did not resume";
    run.signal(SIGTERM);
    const int status = run.wait();
    ASSERT_TRUE(WIFEXITED(status));
    ProgramRun::reapOrphans();
    EXPECT_TRUE(endsWithNulreg(readRecord(record), Edition::Full));
}

}  // namespace
}  // namespace glint::test
