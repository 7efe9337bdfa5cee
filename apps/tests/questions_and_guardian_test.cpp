// A signal during a start-up question ends the program at once; LPT off after Ctrl+Z and fg ends
// with the clear; the program says so when its guardian is gone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "apps/tests/program_runs.h"

namespace glint::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::size_t kStartWrites = 38;  // the pulse train and Nulreg of the start-up

// Before the event loop runs, the program may ask about a recovery copy or report the file it was
// given: a signal then must end it, not leave a window with a dead output behind.
TEST(StartUpQuestions, ASignalDuringOneEndsTheProgram) {
    struct Case {
        const char* name;
        bool recoveryCopy;
        bool missingFile;
    };
    for (const Case& c :
         {Case{"the recovery question", true, false}, Case{"an error about the file named", false, true}}) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string record = dir.path() + "/record.txt";
        if (c.recoveryCopy) {
            const fs::path data = fs::path(dir.path()) / "XDG_DATA_HOME/glintboard/glintboard";
            fs::create_directories(data);
            std::ofstream(data / "recovery-full.led", std::ios::binary) << " 1 \r\n";
        }
        RunExtras extras;
        if (c.missingFile) extras.arguments = {dir.path() + "/missing.led"};
        ProgramRun run(Edition::Full, "dialog,noguard", record, dir, extras);
        ASSERT_TRUE(run.waitFor("dialog")) << "the question never opened";
        run.signal(SIGTERM);
        const std::optional<int> status = run.waitEnded();
        ASSERT_TRUE(status) << "the program went on after the signal";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
        EXPECT_TRUE(endsWithNulreg(readRecord(record), Edition::Full));
    }
}

// The record once no more writes come: nothing new over a few looks.
std::vector<RecordLine> settledRecord(const std::string& path) {
    std::vector<RecordLine> last = readRecord(path);
    for (int still = 0, i = 0; still < 5 && i < 400; ++i) {
        std::this_thread::sleep_for(50ms);
        std::vector<RecordLine> now = readRecord(path);
        still = now.size() == last.size() ? still + 1 : 0;
        last = std::move(now);
    }
    return last;
}

// Ctrl+Z, fg, then LPT off: the scan ends with the clear, at once, while the program goes on.
TEST(StopAndContinue, LptOffAfterwardsEndsWithTheClear) {
    for (const Edition edition : {Edition::Full, Edition::AnimOnly}) {
        ScratchDir dir;
        const std::string record = dir.path() + "/record.txt";
        ProgramRun run(edition, "lpt,commands,noguard", record, dir);
        ASSERT_TRUE(run.waitStarted());
        ASSERT_TRUE(run.waitForRecordBeyond(kStartWrites + 100));
        run.signal(SIGTSTP);
        ASSERT_TRUE(WIFSTOPPED(run.wait(true)));
        const std::size_t stopped = readRecord(record).size();
        run.signal(SIGCONT);
        ASSERT_TRUE(run.waitForRecordBeyond(stopped + 1000)) << "scanning did not resume";
        const std::size_t beforeOff = readRecord(record).size();
        run.command("lpt");  // LPT off
        ASSERT_TRUE(run.waitFor("done"));
        const std::vector<RecordLine> after = settledRecord(record);
        // The rest of the pass and the clear reach the record at once, not when the program ends.
        EXPECT_GT(after.size(), beforeOff);
        EXPECT_TRUE(endsWithNulreg(after, edition)) << "lit after LPT off";
        run.signal(SIGTERM);
        ASSERT_TRUE(run.waitEnded());
    }
}

// The program's children, from /proc.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent) children.push_back(std::stoi(name));
    }
    return children;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Without its guardian, kill -9 would leave the matrix lit: the program says so.
TEST(Guardian, TheProgramSaysWhenItsGuardianIsGone) {
    ScratchDir dir;
    const std::string record = dir.path() + "/record.txt";
    const std::string err = dir.path() + "/stderr.txt";
    ProgramRun run(Edition::Full, "lpt", record, dir, RunExtras{{}, {}, err});
    ASSERT_TRUE(run.waitStarted());
    const std::vector<pid_t> children = childrenOf(run.pid());
    ASSERT_EQ(children.size(), 1u) << "no guardian";
    EXPECT_EQ(fileText(err).find("guardian"), std::string::npos);
    ::kill(children.front(), SIGKILL);
    bool said = false;
    for (int i = 0; i < 400 && !said; ++i) {
        said = fileText(err).find("The guardian process has ended") != std::string::npos;
        if (!said) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(said) << fileText(err);
    run.signal(SIGTERM);
    ASSERT_TRUE(run.waitEnded());
}

}  // namespace
}  // namespace glint::test
