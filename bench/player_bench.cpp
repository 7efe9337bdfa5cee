// glintboard-player as it runs unattended, measured from outside the process: CPU (user + system,
// every thread) and resident memory while it shows a static frame to a DDP receiver on 127.0.0.1
// (keep-alive only), and while it plays at 25 frames per second to the receiver and a recording
// port (the scan running); and the time from starting the process to the first lit frame at the
// receiver, against the time to start it with --help (the program and Qt loaded, nothing opened).
// A recording port is a register port: the scan runs for it, a row a millisecond, and its thread
// is most of that figure; the same playback to DDP alone is printed beside it.
//
//   player_bench [seconds per load]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "animation/led_format.h"
#include "testing/ddp_receiver.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

pid_t start(std::vector<std::string> args) {
    args.insert(args.begin(), {GLINT_PLAYER, "--allow-root"});
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

void end(pid_t pid) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

// CPU seconds of the process: its main thread (the event loop, the model) and all its threads,
// from the scheduler's own account in nanoseconds.
struct Cpu {
    double main = 0, all = 0;
};
Cpu cpuSeconds(pid_t pid) {
    Cpu cpu;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        in >> ns;
        cpu.all += ns / 1e9;
        if (task.path().filename() == std::to_string(pid)) cpu.main += ns / 1e9;
    }
    return cpu;
}

// Resident memory of the process, in MiB.
double rssMib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

struct Load {
    double cpuPercent = 0, mainPercent = 0, rss = 0, packetsPerSecond = 0;
};

// The process's CPU over `seconds` after a second of settling, and the packets that arrived.
Load measure(pid_t pid, glint::fakes::DdpReceiver& receiver, double seconds) {
    const auto settle = Clock::now() + 1s;
    while (Clock::now() < settle) receiver.next(100ms);
    const Cpu cpu0 = cpuSeconds(pid);
    const auto t0 = Clock::now();
    const auto until = t0 + std::chrono::duration<double>(seconds);
    int packets = 0;
    while (Clock::now() < until)
        if (receiver.next(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()) + 1ms))
            ++packets;
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const Cpu cpu1 = cpuSeconds(pid);
    return {100.0 * (cpu1.all - cpu0.all) / wall, 100.0 * (cpu1.main - cpu0.main) / wall, rssMib(pid),
            packets / wall};
}

void report(const char* what, const Load& load, const char* goal) {
    std::printf(
        "  %-32s CPU %6.3f %% of a core (main thread %6.3f %%)%s%s%s, RSS %5.1f MiB, %5.2f packets/s\n", what,
        load.cpuPercent, load.mainPercent, *goal ? " (" : "", goal, *goal ? ")" : "", load.rss,
        load.packetsPerSecond);
}

std::string writeLed(const std::filesystem::path& path, int frames) {
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(frames) * 256, 0);
    for (int f = 0; f < frames; ++f) cells[static_cast<std::size_t>(f * 256 + f % 256)] = 1;
    std::string text;
    glint::appendLedLines(text, cells.data(), cells.size());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("player_bench." + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string still = writeLed(dir / "still.led", 1);
    const std::string moving = writeLed(dir / "moving.led", 50);

    std::printf(
        "glintboard-player: CPU (every thread; the main thread runs the model) and resident memory, "
        "over %.0f s\n",
        seconds);
    {
        glint::fakes::DdpReceiver receiver;
        const pid_t pid = start({"--port", receiver.portName(), still});
        const Load load = measure(pid, receiver, seconds);
        end(pid);
        report("static frame to DDP", load, "goal < 0.5 %");
    }
    {
        glint::fakes::DdpReceiver receiver;
        const pid_t pid =
            start({"--port", "record:/dev/null", "--port", receiver.portName(), "--fps", "25", moving});
        const Load load = measure(pid, receiver, seconds);
        end(pid);
        report("25 fps to DDP and a record port", load, "goal < 3 %");
    }
    {
        glint::fakes::DdpReceiver receiver;
        const pid_t pid = start({"--port", receiver.portName(), "--fps", "25", moving});
        const Load load = measure(pid, receiver, seconds);
        end(pid);
        report("25 fps to DDP alone (reference)", load, "");
    }

    constexpr int kRounds = 15;
    std::vector<double> firstFrame, help;
    for (int round = 0; round < kRounds; ++round) {
        glint::fakes::DdpReceiver receiver;
        const auto t0 = Clock::now();
        const pid_t pid = start({"--port", receiver.portName(), still});
        while (const auto f = receiver.next(5000ms)) {
            if (std::any_of(f->pixels.begin(), f->pixels.end(), [](std::uint8_t b) { return b != 0; })) {
                firstFrame.push_back(std::chrono::duration<double, std::milli>(f->arrived - t0).count());
                break;
            }
        }
        end(pid);
        const auto h0 = Clock::now();
        const pid_t helpPid = start({"--help"});
        ::waitpid(helpPid, nullptr, 0);
        help.push_back(std::chrono::duration<double, std::milli>(Clock::now() - h0).count());
    }
    std::sort(firstFrame.begin(), firstFrame.end());
    std::sort(help.begin(), help.end());
    std::printf("  start to first frame (%d runs):   min %.1f / median %.1f / max %.1f ms (goal < 100 ms)\n",
                kRounds, firstFrame.front(), median(firstFrame), firstFrame.back());
    std::printf("  reference, start to end of --help: min %.1f / median %.1f / max %.1f ms\n", help.front(),
                median(help), help.back());
    std::filesystem::remove_all(dir);
    return 0;
}
