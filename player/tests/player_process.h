#pragma once

// glintboard-player (or its driver) in a process of its own, for the tests that run it whole.

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace glint::test {

class PlayerProcess {
public:
    // `argv[0]` is the program to run; its stderr goes to `stderrPath`.
    PlayerProcess(const std::vector<std::string>& argv, const std::string& stderrPath,
                  const std::vector<std::pair<std::string, std::string>>& environment = {},
                  bool withInput = false) {
        // The guardian outlives a killed player by a moment: this process adopts and reaps it.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        int out[2];
        int in[2] = {-1, -1};
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        if (withInput && ::pipe2(in, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            if (withInput) ::dup2(in[0], STDIN_FILENO);
            const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, STDERR_FILENO);
            for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        if (withInput) {
            ::close(in[0]);
            in_ = in[1];
        }
    }
    // Writes to the program's standard input (when it was given one).
    void input(const std::string& text) const {
        [[maybe_unused]] auto n = ::write(in_, text.data(), text.size());
    }
    void closeInput() {
        if (in_ >= 0) ::close(in_);
        in_ = -1;
    }
    ~PlayerProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
        closeInput();
        reapOrphans();
    }
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    // Waits for a line on the program's stdout; false when it ended first or after a bound.
    bool waitFor(const std::string& line) {
        std::string buffer;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 200) != 1) continue;
            char c = 0;
            if (::read(out_, &c, 1) != 1) return false;
            if (c != '\n') {
                buffer += c;
                continue;
            }
            if (buffer == line) return true;
            buffer.clear();
        }
        return false;
    }
    void signal(int sig) const { ::kill(pid_, sig); }
    // The exit code once the program has ended by itself, or nothing when it was killed after a
    // bound (it hung) or ended by a signal.
    std::optional<int> exitCode(std::chrono::seconds bound = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!status_ && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = status;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!status_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = status;
            return std::nullopt;
        }
        if (!WIFEXITED(*status_)) return std::nullopt;
        return WEXITSTATUS(*status_);
    }
    [[nodiscard]] pid_t pid() const { return pid_; }

    static void reapOrphans() {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    std::optional<int> status_;
};

inline std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace glint::test
