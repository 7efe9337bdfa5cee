// Start-up of glintboard to its first mapped window, and its resident memory then, against a
// minimal Qt Widgets program that maps one empty window, started afresh in turns, each run in a
// scratch home. The program here is the real one (runProgram, the virtual matrix as its port);
// started with --as-program this benchmark is that program, and reports once its window maps.
// The display is the one in the environment (offscreen when there is none; run it under
// xvfb-run for a real X server).
//
//   startup_bench [rounds, 7]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "apps/program.h"
#include "bench/startup_probe.h"
#include "window/form1.h"

namespace {

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Start {
    double ms = 0;
    double mib = 0;
    bool ok = false;
};

// Runs `argv` with a scratch home; the time from the fork to its "mapped" line.
Start runOnce(const std::vector<std::string>& args, const QString& home) {
    int out[2];
    if (pipe(out) != 0) return {};
    const std::int64_t t0 = monotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        const std::string h = home.toStdString();
        setenv("HOME", h.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (h + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (h + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (h + "/cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (h + "/runtime").c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    long long mappedNs = 0;
    long kib = 0;
    if (std::sscanf(text.c_str(), "mapped %lld %ld", &mappedNs, &kib) != 2) return {};
    return {static_cast<double>(mappedNs - t0) / 1e6, static_cast<double>(kib) / 1024, true};
}

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

int benchmark(const char* self, int rounds) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string dir = QCoreApplication::applicationDirPath().toStdString();
    std::vector<std::string> program = {self, "--as-program", "--port", "virtual"};
    if (geteuid() == 0) program.emplace_back("--allow-root");  // a build machine's root, say
    const std::vector<std::string> minimal = {dir + "/startup_window"};
    std::vector<double> programMs, programMiB, minimalMs, minimalMiB;
    for (int round = 0; round < rounds; ++round) {
        for (const std::vector<std::string>* args : {&std::as_const(program), &minimal}) {
            QTemporaryDir home;
            for (const char* sub : {"/config", "/data", "/cache", "/runtime"})
                QDir().mkpath(home.path() + sub);
            QFile::setPermissions(home.path() + "/runtime",
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            const Start s = runOnce(*args, home.path());
            if (!s.ok) {
                std::fprintf(stderr, "startup_bench: %s did not report its window\n", (*args)[0].c_str());
                return 1;
            }
            (args == &program ? programMs : minimalMs).push_back(s.ms);
            (args == &program ? programMiB : minimalMiB).push_back(s.mib);
        }
    }
    const Spread pt = spread(programMs), mt = spread(minimalMs), pm = spread(programMiB),
                 mm = spread(minimalMiB);
    std::printf(
        "startup_bench: %d starts of each, in turns, platform %s; min / median / max\n", rounds,
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "xcb (DISPLAY)" : qgetenv("QT_QPA_PLATFORM").constData());
    std::printf(
        "to the first mapped window  glintboard %6.1f / %6.1f / %6.1f ms   minimal Qt window %6.1f / %6.1f / "
        "%6.1f ms   ratio of medians %.2f\n",
        pt.min, pt.median, pt.max, mt.min, mt.median, mt.max, pt.median / mt.median);
    std::printf(
        "resident memory then        glintboard %6.1f / %6.1f / %6.1f MiB  minimal Qt window %6.1f / %6.1f / "
        "%6.1f MiB  ratio of medians %.2f\n",
        pm.min, pm.median, pm.max, mm.min, mm.median, mm.max, pm.median / mm.median);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--as-program") == 0) {
        argv[1] = argv[0];  // the program sees its own name and the arguments after the switch
        glint::ProgramHooks hooks;
        hooks.shown = [](QWidget& window) { glint::bench::reportWhenMapped(window); };
        return glint::runProgram(glint::Edition::Full, argc - 1, argv + 1, hooks);
    }
    QCoreApplication app(argc, argv);
    return benchmark(QCoreApplication::applicationFilePath().toLocal8Bit().constData(),
                     argc > 1 ? std::max(1, std::atoi(argv[1])) : 7);
}
