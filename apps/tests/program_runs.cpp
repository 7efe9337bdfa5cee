#include "apps/tests/program_runs.h"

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

namespace glint::test {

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
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

ProgramRun::ProgramRun(Edition edition, const std::string& steps, const std::string& record,
                       const ScratchDir& dir, std::vector<std::pair<std::string, std::string>> environment)
    : record_(record) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    int out[2];
    if (::pipe(out) != 0) return;
    const std::string runtime = dir.path() + "/run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        const std::string port = "record:" + record;
        const char* ed = edition == Edition::AnimOnly ? "anim" : "full";
        ::execl(GLINT_PROGRAM_DRIVER, GLINT_PROGRAM_DRIVER, ed, steps.c_str(), "--allow-root", "--port",
                port.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0 && !done_) {
        ::kill(pid_, SIGKILL);
        wait();
    }
    if (out_ >= 0) ::close(out_);
    reapOrphans();
}

bool ProgramRun::waitStarted() {
    std::string heard;
    char c = 0;
    while (heard.find("started\n") == std::string::npos) {
        const ssize_t n = ::read(out_, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        heard += c;
    }
    return true;
}

bool ProgramRun::waitForRecordBeyond(std::size_t lines) const {
    using namespace std::chrono_literals;
    for (int i = 0; i < 600; ++i) {
        if (readRecord(record_).size() > lines) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

void ProgramRun::signal(int sig) const { ::kill(pid_, sig); }

int ProgramRun::wait(bool untraced) {
    int status = 0;
    while (::waitpid(pid_, &status, untraced ? WUNTRACED : 0) < 0 && errno == EINTR) {
    }
    if (!WIFSTOPPED(status)) done_ = true;
    return status;
}

void ProgramRun::reapOrphans() {
    for (;;) {
        const pid_t p = ::waitpid(-1, nullptr, 0);
        if (p < 0 && errno == EINTR) continue;
        if (p < 0) return;
    }
}

}  // namespace glint::test
