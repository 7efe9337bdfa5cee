/*
 * Runs the test driver as a child process, talks to it over two pipes and reads the port record it
 * writes. ScratchDir gives each run a private folder, and the run's XDG folders are placed inside
 * it. ProgramRun sends commands on the child's stdin, waits for lines on its stdout, polls the
 * record file and reaps the child. Because this process is a subreaper, it also reaps whatever the
 * child leaves behind.
 */
#include "apps/tests/program_runs.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace glint::test {

// Each line holds three whitespace-separated fields. The first is read into `us` and dropped; the
// port and value are kept. A missing file yields an empty vector.
std::vector<RecordLine> readRecord(const std::string& path) {
    std::vector<RecordLine> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        long long us = 0;
        RecordLine r;
        fields >> us >> r.port >> r.value;
        out.push_back(r);
    }
    return out;
}

std::vector<RecordLine> nulregOf(Edition edition) {
    // The (port, value) pairs that close a record: four for AnimOnly, six for every other edition.
    if (edition == Edition::AnimOnly) return {{890, 2}, {888, 0}, {890, 1}, {888, 0}};
    return {{890, 2}, {888, 0}, {890, 3}, {890, 1}, {888, 0}, {890, 3}};
}

bool endsWithNulreg(const std::vector<RecordLine>& record, Edition edition) {
    const std::vector<RecordLine> n = nulregOf(edition);
    return record.size() >= n.size() &&
           std::equal(n.begin(), n.end(), record.end() - static_cast<long>(n.size()));
}

ScratchDir::ScratchDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/glint-run-XXXXXX";
    // mkdtemp fills in the XXXXXX inside pattern's own buffer, so pattern becomes the created
    // path. On failure path_ stays empty and the destructor removes nothing.
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

ProgramRun::ProgramRun(Edition edition, const std::string& steps, const std::string& record,
                       const ScratchDir& dir, const RunExtras& extras)
    : record_(record) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    int out[2];
    int in[2];
    // A failed pipe leaves pid_ at -1, so the destructor neither kills nor waits.
    if (::pipe(out) != 0) return;
    if (::pipe(in) != 0) return;
    const std::string runtime = dir.path() + "/run";
    std::filesystem::create_directories(runtime);
    // Mode 0700, as XDG_RUNTIME_DIR requires.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(in[0], STDIN_FILENO);
        // Only the dup2'd copies may stay open. If the child kept its own copy of in[1], it would
        // never see end of input on stdin.
        for (const int fd : {out[0], out[1], in[0], in[1]}) ::close(fd);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // The user's own settings and recovery copies stay out of the run, and its own stay out
        // of the user's: a recovery copy found at start would wait for an answer.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            ::setenv(name, (dir.path() + "/" + name).c_str(), 1);
        // These are applied after the XDG values, so extras can override them.
        for (const auto& [name, value] : extras.environment) ::setenv(name.c_str(), value.c_str(), 1);
        if (!extras.stderrPath.empty()) {
            const int err = ::open(extras.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, STDERR_FILENO);
        }
        // The driver gets the edition word, the steps, --allow-root and the record port, followed
        // by extras.arguments.
        std::vector<std::string> args = {GLINT_PROGRAM_DRIVER,
                                         edition == Edition::AnimOnly ? "anim" : "full",
                                         steps,
                                         "--allow-root",
                                         "--port",
                                         "record:" + record};
        args.insert(args.end(), extras.arguments.begin(), extras.arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        // execv needs a null-terminated array. Each pointer stays valid while args is alive, which
        // covers the exec.
        argv.push_back(nullptr);
        ::execv(GLINT_PROGRAM_DRIVER, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(in[0]);
    // The parent now holds only the read end of the child's stdout and the write end of its stdin.
    // Once the child exits, reads on out_ return 0.
    out_ = out[0];
    in_ = in[1];
}

ProgramRun::~ProgramRun() {
    // A run that is still going, or only stopped, is killed and reaped so it leaves no zombie.
    if (pid_ > 0 && !done_) {
        ::kill(pid_, SIGKILL);
        wait();
    }
    if (out_ >= 0) ::close(out_);
    if (in_ >= 0) ::close(in_);
    // Blocks until every adopted process has ended.
    reapOrphans();
}

void ProgramRun::command(const std::string& line) const {
    const std::string text = line + "\n";
    // The write's result is not checked.
    [[maybe_unused]] auto n = ::write(in_, text.data(), text.size());
}

bool ProgramRun::waitFor(const std::string& line) {
    std::string heard;
    char c = 0;
    // Only the text read during this call is searched. Reading one byte at a time stops right
    // after the newline, so the next call starts on the following line. For example,
    // waitFor("done") returns once "...done\n" has arrived.
    while (heard.find(line + "\n") == std::string::npos) {
        const ssize_t n = ::read(out_, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes means the child closed stdout, usually because it exited.
        if (n <= 0) return false;
        heard += c;
    }
    return true;
}

bool ProgramRun::waitForRecordBeyond(std::size_t lines) const {
    using namespace std::chrono_literals;
    // 600 polls 50 ms apart, about 30 seconds in all.
    for (int i = 0; i < 600; ++i) {
        if (readRecord(record_).size() > lines) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

void ProgramRun::signal(int sig) const { ::kill(pid_, sig); }

int ProgramRun::wait(bool untraced) {
    int status = 0;
    // Retries only on EINTR.
    while (::waitpid(pid_, &status, untraced ? WUNTRACED : 0) < 0 && errno == EINTR) {
    }
    // A stop leaves done_ false, so the destructor still kills the process.
    if (!WIFSTOPPED(status)) done_ = true;
    return status;
}

std::optional<int> ProgramRun::waitEnded() {
    using namespace std::chrono_literals;
    for (int i = 0; i < 600; ++i) {
        int status = 0;
        // WNOHANG returns 0 while the child runs, which lets this poll for about 30 seconds.
        const pid_t p = ::waitpid(pid_, &status, WNOHANG);
        if (p == pid_) {
            done_ = true;
            return status;
        }
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;  // the destructor kills it
}

void ProgramRun::reapOrphans() {
    for (;;) {
        // Waits on any child. This returns once waitpid fails, with ECHILD when none are left.
        const pid_t p = ::waitpid(-1, nullptr, 0);
        if (p < 0 && errno == EINTR) continue;
        if (p < 0) return;
    }
}

}  // namespace glint::test
