// The whole program with networked panels: started in a child process (guardian and all) with
// --port ddp:127.0.0.1:PORT or --port ola:1:RPCPORT, driven through its window model ("LPT on",
// drawing), ended by each way out; a receiver on 127.0.0.1 (or a private olad) checks what
// reached the panel.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "animation/led_format.h"
#include "apps/program.h"
#include "launch/outputs.h"
#include "testing/ddp_receiver.h"
#include "testing/mapping_cases.h"
#include "testing/olad_process.h"
#include "testing/universe_reader.h"
#include "window/form1.h"

namespace glint {
namespace {

using namespace std::chrono_literals;

enum class Ending { CloseBox, LptOffThenSigterm, Sigterm, Sigkill };

// The layout the command line asks for, and where it puts the asymmetric frame.
const std::vector<std::string> kMappingArgs{"--map",        "serpentine", "--origin",
                                            "bottom-right", "--color",    "FF8000"};
const std::set<int> kDrawnPixels{240, 241, 242, 239};
const std::array<int, 4> kDrawnCells{0, 1, 2, 16};

void draw(Form1& form, int cell) {
    form.gridMouseMove(static_cast<float>(cell % 16) * 240.0f + 1,
                       static_cast<float>(cell / 16) * 240.0f + 1);
    form.gridMouseUp();
}

// Runs the program in a child process, guardian and all; returns its pid. "LPT on", then the
// asymmetric frame is drawn.
pid_t startProgram(const std::string& portName, Ending ending, const std::filesystem::path& home) {
    // The guardian outlives a killed program by a moment: this process adopts and reaps it.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    // A home of its own: the single-copy lock and the saved settings do not meet other tests'.
    ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    // Settings, recovery copies and caches of the run stay in its own folder.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ::setenv(name, home.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // We are root in CI; the program refuses that unless asked.
    std::vector<std::string> args{"glintboard", "--allow-root", "--port", portName};
    args.insert(args.end(), kMappingArgs.begin(), kMappingArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ProgramHooks hooks;
    // The close box asks about unsaved changes, so there the frame comes from a file instead.
    const std::string drawnFile = (home / "drawn.led").string();
    if (ending == Ending::CloseBox) {
        std::vector<std::uint8_t> cells(kCells, 0);
        for (int cell : kDrawnCells) cells[static_cast<std::size_t>(cell)] = 1;
        std::string text;
        appendLedLines(text, cells.data(), cells.size());
        std::ofstream(drawnFile, std::ios::binary) << text;
    }
    hooks.started = [ending, drawnFile](Form1& form) {
        form.click(Ctl::Command19);  // LPT on
        if (ending == Ending::CloseBox)
            form.openPath(drawnFile);
        else
            for (int cell : kDrawnCells) draw(form, cell);
        // LPT off and the close box once the drawn frame had time to leave: a frame that is
        // replaced at once may never go out (the newest frame wins).
        if (ending == Ending::LptOffThenSigterm)
            QTimer::singleShot(500, [&form] { form.click(Ctl::Command19); });
        if (ending == Ending::CloseBox) QTimer::singleShot(500, [] { QApplication::closeAllWindows(); });
    };
    ::_exit(runProgram(Edition::Full, static_cast<int>(args.size()), argv.data(), hooks));
}

// Waits for the program, then reaps the guardian it left behind (an olad of the test's own goes
// on running).
int waitForProgram(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int i = 0; i < 1000; ++i) {
        const pid_t reaped = ::waitpid(-1, nullptr, WNOHANG);
        if (reaped != 0) break;  // the guardian, or no child left
        std::this_thread::sleep_for(10ms);
    }
    return status;
}

bool endedWell(Ending ending, int status) {
    if (ending == Ending::Sigkill) return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ProgramWithDdp, LptOnSendsTheDrawnFrameAndEveryEndingLeavesThePanelDark) {
    struct Case {
        const char* name;
        Ending ending;
    };
    const Case cases[] = {
        {"close box", Ending::CloseBox},
        {"LPT off, then SIGTERM", Ending::LptOffThenSigterm},
        {"SIGTERM", Ending::Sigterm},
        {"SIGKILL: the guardian", Ending::Sigkill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::DdpReceiver receiver;
        char pattern[] = "/tmp/glint-program-XXXXXX";
        const std::filesystem::path home = ::mkdtemp(pattern);
        const pid_t pid = startProgram(receiver.portName(), c.ending, home);

        // "LPT on": the blank frame at once, unless the drawn one, handed over right after it,
        // took its place before it left (the newest frame wins).
        std::optional<fakes::DdpFrame> drawn;
        for (auto f = receiver.next(20s); f; f = receiver.next(10s)) {
            if (testcases::litPixelsOf(f->pixels) == kDrawnPixels) {
                drawn = f;
                break;
            }
            // The cells are drawn one by one: a slow run may send a frame of the drawing so far.
            const std::set<int> lit = testcases::litPixelsOf(f->pixels);
            EXPECT_TRUE(std::includes(kDrawnPixels.begin(), kDrawnPixels.end(), lit.begin(), lit.end()))
                << "a frame neither blank nor part of the drawing";
        }
        ASSERT_TRUE(drawn) << "the drawn frame never arrived";
        EXPECT_EQ(drawn->pixels[3 * 240], 0xFF);
        EXPECT_EQ(drawn->pixels[3 * 240 + 1], 0x80);
        EXPECT_EQ(drawn->pixels[3 * 240 + 2], 0x00);

        if (c.ending == Ending::LptOffThenSigterm) {
            EXPECT_TRUE(receiver.until(PixelFrame{}, 10s)) << "no dark frame at LPT off";
            ::kill(pid, SIGTERM);
        } else {
            if (c.ending == Ending::Sigterm) ::kill(pid, SIGTERM);
            if (c.ending == Ending::Sigkill) ::kill(pid, SIGKILL);
            EXPECT_TRUE(receiver.until(PixelFrame{}, 10s)) << "no dark frame";
        }
        const int status = waitForProgram(pid);
        EXPECT_TRUE(endedWell(c.ending, status)) << "status " << status;
        while (auto f = receiver.next(200ms))
            EXPECT_EQ(f->pixels, PixelFrame{}) << "lit again after the dark frame";
        std::filesystem::remove_all(home);
    }
}

TEST(ProgramWithOla, LptOnSendsTheDrawnFrameToOladAndEveryEndingLeavesItDark) {
    if (!std::filesystem::exists(olatest::kOlad))
        GTEST_SKIP() << "olad is not installed (Debian package ola)";
    olatest::OladProcess olad(olatest::privatePort());
    ASSERT_TRUE(olad.ready()) << "olad did not start";
    const PixelMapping asked{StripMap::Serpentine, StripOrigin::BottomRight, Rgb{255, 128, 0}, 255};
    for (Ending ending : {Ending::Sigterm, Ending::Sigkill}) {
        SCOPED_TRACE(ending == Ending::Sigterm ? "SIGTERM" : "SIGKILL: the guardian");
        olatest::UniverseReader reader(olad.port(), 1);
        ASSERT_TRUE(reader.ok());
        char pattern[] = "/tmp/glint-program-XXXXXX";
        const std::filesystem::path home = ::mkdtemp(pattern);
        const pid_t pid = startProgram("ola:1:" + std::to_string(olad.port()), ending, home);

        EXPECT_TRUE(reader.waitFor(mapFrame(testcases::asymmetricFrame(), asked)));
        ::kill(pid, ending == Ending::Sigterm ? SIGTERM : SIGKILL);
        const int status = waitForProgram(pid);
        EXPECT_TRUE(endedWell(ending, status)) << "status " << status;
        EXPECT_TRUE(reader.waitFor(PixelFrame{}));
        std::filesystem::remove_all(home);
    }
}

TEST(ProgramOutputs, EveryPortNamedIsOpenedAndTheFirstBadOneRefused) {
    struct Case {
        std::vector<std::string> ports;
        std::size_t frameOutputs;
        bool scans;
        bool board;
        const char* error;  // part of the message, or "" when all open
    };
    const Case cases[] = {
        {{"ddp:127.0.0.1:9"}, 1, false, false, ""},
        {{"ddp:127.0.0.1:9", "ddp:[::1]:9", "virtual"}, 2, true, true, ""},
        {{"virtual", "virtual"}, 0, true, true, ""},
        {{"ddp:127.0.0.1:9", "ddp:"}, 0, false, false, "names no host"},
        {{"ola:x"}, 0, false, false, "universe"},
        {{"virtual", "lpt1"}, 0, false, false, "Unknown port \"lpt1\""},
    };
    for (const auto& c : cases) {
        OpenedOutputs o = openOutputs(c.ports);
        const std::string what = c.ports.back();
        EXPECT_NE(o.error.find(c.error), std::string::npos) << what << ": " << o.error;
        if (*c.error) continue;
        EXPECT_EQ(o.error, "") << what;
        EXPECT_EQ(o.frames.size(), c.frameOutputs) << what;
        EXPECT_EQ(o.scans, c.scans) << what;
        EXPECT_EQ(o.board != nullptr, c.board) << what;
        ASSERT_TRUE(o.port) << what;
    }
}

TEST(ProgramOutputs, MappingOptionsOverTheSavedMappingAndBadValuesRefused) {
    struct Case {
        std::vector<QString> args;
        PixelMapping expected;
        const char* error;
    };
    const PixelMapping saved{StripMap::Serpentine, StripOrigin::TopRight, Rgb{1, 2, 3}, 40};
    const Case cases[] = {
        {{}, saved, ""},
        {{"--map", "rows", "--brightness", "255"},
         {StripMap::Rows, StripOrigin::TopRight, Rgb{1, 2, 3}, 255},
         ""},
        {{"--origin", "bottom-left", "--color", "FF8000"},
         {StripMap::Serpentine, StripOrigin::BottomLeft, Rgb{255, 128, 0}, 40},
         ""},
        {{"--map", "zigzag"}, saved, "--map zigzag: use rows or serpentine"},
        {{"--origin", "middle"}, saved, "--origin middle"},
        {{"--color", "red"}, saved, "--color red"},
        {{"--brightness", "256"}, saved, "--brightness 256"},
    };
    for (const auto& c : cases) {
        QCommandLineParser parser;
        MappingOptions options;
        options.addTo(parser);
        QStringList args{"glintboard"};
        for (const auto& a : c.args) args << a;
        ASSERT_TRUE(parser.parse(args));
        PixelMapping m = saved;
        std::string error;
        EXPECT_EQ(options.apply(parser, m, error), *c.error == 0) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (*c.error == 0) {
            EXPECT_EQ(m, c.expected) << args.join(' ').toStdString();
        }
    }
}

}  // namespace
}  // namespace glint
