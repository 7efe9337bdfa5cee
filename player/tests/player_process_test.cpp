// The player as a process of its own, on loopback: a recording port and a DDP receiver see what
// the schedule plays, in order, and the matrix dark at every end (SIGTERM, --once, --duration,
// kill -9); a schedule saved anew or sent SIGHUP is read again, a bad one is not; the exit codes;
// systemd's notifications.
#include "player/tests/player_process.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <QStringList>
#include <array>
#include <filesystem>
#include <fstream>

#include "imaging/convert_command.h"
#include "player/tests/player_rig.h"
#include "port/pixel_map.h"
#include "testing/ddp_receiver.h"

namespace glint {
namespace {

using namespace std::chrono_literals;
using test::Files;
using test::PlayerProcess;

// Monday 2026-03-02, in UTC.
constexpr std::time_t kMonday = 1772409600;

// Sets each listed cell to 1 in an otherwise zero frame and maps it with a default PixelMapping,
// so an empty list gives the all-dark frame that kDark holds.
PixelFrame pixelsOf(std::vector<int> lit) {
    FrameBytes frame{};
    for (int cell : lit) frame[static_cast<std::size_t>(cell)] = 1;
    return mapFrame(frame, PixelMapping{});
}
const PixelFrame kDark = pixelsOf({});

// The frames that arrive, a frame repeated (the keep-alive) kept once, until `last` has arrived
// `times` times or nothing came for `quiet`.
std::vector<PixelFrame> framesUntil(fakes::DdpReceiver& receiver, const PixelFrame& last, int times,
                                    std::chrono::milliseconds quiet = 8000ms) {
    // Only changes are kept, so a run of identical keep-alive packets adds one entry. `seen`
    // therefore counts how often the stream turns to `last`, not how many packets of it came. For
    // example, with `last` a and `times` 2, the stream a a b b a stops after the second distinct a
    // and returns {a, b, a}.
    std::vector<PixelFrame> frames;
    int seen = 0;
    while (seen < times) {
        const auto f = receiver.next(quiet);
        // A gap of `quiet` with no packet ends the wait early, and the frames so far are returned.
        if (!f) break;
        if (frames.empty() || frames.back() != f->pixels) {
            frames.push_back(f->pixels);
            if (f->pixels == last) ++seen;
        }
    }
    return frames;
}

// Every packet until nothing came for `quiet`.
std::vector<PixelFrame> allFrames(fakes::DdpReceiver& receiver, std::chrono::milliseconds quiet) {
    std::vector<PixelFrame> frames;
    while (const auto f = receiver.next(quiet)) frames.push_back(f->pixels);
    return frames;
}

// One line of the record port's file, compared by port and value only.
struct RecordLine {
    unsigned port = 0;
    unsigned value = 0;
    bool operator==(const RecordLine&) const = default;
};

// Each record line is read as a time in microseconds, a port and a value; the time is dropped. The
// file passes only when its last six lines equal the fixed sequence below. A missing or short file
// fails.
bool recordEndsWithNulreg(const std::string& path) {
    std::vector<RecordLine> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        long long us = 0;
        RecordLine r;
        fields >> us >> r.port >> r.value;
        lines.push_back(r);
    }
    const std::vector<RecordLine> nulreg{{890, 2}, {888, 0}, {890, 3}, {890, 1}, {888, 0}, {890, 3}};
    return lines.size() >= nulreg.size() &&
           std::equal(nulreg.begin(), nulreg.end(), lines.end() - static_cast<long>(nulreg.size()));
}

// Writes a one-frame animation lighting `lit`, then turns it into a GIF with the converter. The
// converter's output and error text go to /dev/null, and its return code is not looked at here.
std::string gif(const Files& files, const std::string& name, const std::vector<int>& lit) {
    const std::string led = files.led(name + ".led", {lit});
    const std::string out = files.path(name + ".gif");
    std::FILE* sink = std::fopen("/dev/null", "w");
    runConvert({"glintboard-convert", QString::fromStdString(led), QString::fromStdString(out)}, sink, sink);
    std::fclose(sink);
    return out;
}

// Runs as root in CI, which the player refuses unless told.
std::vector<std::string> playerArgs(std::vector<std::string> args) {
    // Puts the player binary and --allow-root in front of the test's own arguments.
    args.insert(args.begin(), {GLINT_PLAYER, "--allow-root"});
    return args;
}

// The driver: the player with its clock starting at `start` and running `speed` times as fast.
std::vector<std::string> driverArgs(std::time_t start, int speed, std::vector<std::string> args) {
    // The driver takes the start time in seconds and the speed factor as its first two arguments,
    // before the player's own options.
    args.insert(args.begin(),
                {GLINT_PLAYER_DRIVER, std::to_string(start), std::to_string(speed), "--allow-root"});
    return args;
}

// Two outputs run side by side: the record port, checked for the closing sequence, and the DDP
// receiver, checked for the pictures.
TEST(PlayerProcess, ScheduledPicturesArriveInOrderAndTheEndIsDark) {
    Files files;
    fakes::DdpReceiver receiver;
    files.led("a.led", {{0}});
    gif(files, "b", {1});
    files.led("d.led", {{3}});
    files.write("c.pat", "d\r\n");
    const std::string plan = files.write("plan.toml", R"([default]
file = "a.led"

[[slot]]
from = "00:00"
to = "08:00"
off = true

[[slot]]
days = "mon"
from = "08:00"
to = "08:01"
file = "a.led"

[[slot]]
days = "mon"
from = "08:01"
to = "08:02"
file = "b.gif"

[[slot]]
days = "mon"
from = "08:02"
to = "08:03"
file = "c.pat"

[[slot]]
days = "mon"
from = "08:03"
to = "08:04"
off = true
)");
    // The player's clock starts at 07:59:40 and runs 30 times as fast: a minute in two seconds.
    const std::string record = files.path("record");
    // 20 seconds of player time before 08:00 pass in about two thirds of a second of real time at
    // speed 30. TZ is set to UTC0 so that slot times match kMonday.
    PlayerProcess player(
        driverArgs(kMonday + 8 * 3600 - 20, 30,
                   {"--port", "record:" + record, "--port", receiver.portName(), "--schedule", plan}),
        files.path("stderr"), {{"TZ", "UTC0"}});
    // On failure the player's stderr is printed to show why it did not start.
    ASSERT_TRUE(player.waitFor("started")) << test::readText(files.path("stderr"));
    // Dark (nothing sent) until 08:00; then each slot's picture; dark at 08:03 and nothing more
    // while the outputs are idle; the default's picture from 08:04.
    const PixelFrame a = pixelsOf({0});
    // The default picture a is shown first at 08:00 and again from 08:04, when no Monday slot is
    // left. Waiting for its second arrival therefore covers the whole day's run.
    const std::vector<PixelFrame> frames = framesUntil(receiver, a, 2);
    // The 08:03 off slot gives one kDark between the playlist's picture and the default's.
    const std::vector<PixelFrame> expected{a, pixelsOf({1}), pixelsOf({3}), kDark, a};
    EXPECT_EQ(frames == expected, true) << frames.size() << " frames\n"
                                        << test::readText(files.path("stderr"));
    // After SIGTERM the remaining packets are collected until 1.5 s of silence. The last one must
    // be dark, and the record must end with the closing sequence.
    player.signal(SIGTERM);
    const std::vector<PixelFrame> after = allFrames(receiver, 1500ms);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back() == kDark, true);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_TRUE(recordEndsWithNulreg(record));
    const std::string said = test::readText(files.path("stderr"));
    // Each slot is named in the log by the line of its header. Off slots end in "dark", the others
    // in the file they play.
    for (const char* line : {"info: now the slot of line 4: dark", "info: now the slot of line 9: ",
                             "info: now the slot of line 15: ", "info: now the slot of line 21: ",
                             "info: now the slot of line 27: dark", "info: now the default: "})
        EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
}

// The clock starts two seconds before 08:00 at real speed. The default's picture is shown first,
// then the off slot darkens it.
TEST(PlayerProcess, TheOffSlotSendsOneDarkFrameAndThenNothing) {
    Files files;
    fakes::DdpReceiver receiver;
    files.led("a.led", {{0}});
    // Off from 08:00 on; the clock runs at its own speed, so the slot lasts the whole test.
    const std::string plan = files.write(
        "plan.toml",
        "[default]\nfile = \"a.led\"\n\n[[slot]]\nfrom = \"08:00\"\nto = \"09:00\"\noff = true\n");
    PlayerProcess player(
        driverArgs(kMonday + 8 * 3600 - 2, 1, {"--port", receiver.portName(), "--schedule", plan}),
        files.path("stderr"), {{"TZ", "UTC0"}});
    ASSERT_TRUE(player.waitFor("started"));
    // until() is used to skip past any repeats of the default picture before the dark frame
    // arrives.
    ASSERT_TRUE(receiver.until(pixelsOf({0})));
    ASSERT_TRUE(receiver.until(kDark));
    // Over three keep-alive intervals, not a packet.
    EXPECT_FALSE(receiver.next(3500ms));
    player.signal(SIGTERM);
    EXPECT_EQ(player.exitCode(), 0);
}

TEST(PlayerProcess, ASavedOrSignalledScheduleIsReadAgainAndABadOneIsNot) {
    Files files;
    fakes::DdpReceiver receiver;
    files.led("a.led", {{0}});
    files.led("b.led", {{1}});
    files.led("c.led", {{2}});
    // The player runs on the real clock with no driver; only the default plays.
    const std::string plan = files.write("plan.toml", "[default]\nfile = \"a.led\"\n");
    const std::string err = files.path("stderr");
    PlayerProcess player(playerArgs({"--port", receiver.portName(), "--schedule", plan}), err);
    ASSERT_TRUE(receiver.until(pixelsOf({0}))) << test::readText(err);

    // No signal is sent here; the player must notice the rewritten file on its own.
    files.write("plan.toml", "[default]\nfile = \"b.led\"\n");  // seen by itself
    ASSERT_TRUE(receiver.until(pixelsOf({1}))) << test::readText(err);

    files.write("plan.toml", "[default]\nfile = \"c.led\"\nbrightness = 300\n");
    player.signal(SIGHUP);
    const auto said = [&] {
        return test::readText(err).find(plan + ":3: brightness must be") != std::string::npos;
    };
    // Polls stderr for up to 100 × 100 ms, so the player gets ten seconds to report the rejected
    // schedule.
    for (int i = 0; i < 100 && !said(); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(said()) << test::readText(err);
    // The old schedule plays on: its keep-alive keeps coming.
    const auto kept = receiver.next(2500ms);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->pixels == pixelsOf({1}), true);

    // A valid file followed by SIGHUP is read, and c's cell 2 follows.
    files.write("plan.toml", "[default]\nfile = \"c.led\"\n");
    player.signal(SIGHUP);
    ASSERT_TRUE(receiver.until(pixelsOf({2}))) << test::readText(err);
    player.signal(SIGTERM);
    EXPECT_EQ(player.exitCode(), 0);
    const std::vector<PixelFrame> after = allFrames(receiver, 1500ms);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back() == kDark, true);
}

TEST(PlayerProcess, OnceAndDurationEndByThemselvesDark) {
    Files files;
    const std::string two = files.led("two.led", {{0}, {1}});
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Consecutive repeats are collapsed before this prefix is compared.
        std::vector<PixelFrame> frames;  // the first in order, repeats left out
        bool exact;                      // and no others
    };
    const Case cases[] = {
        {"--once", {"--once", "--fps", "25", two}, {pixelsOf({0}), pixelsOf({1}), kDark}, true},
        {"--duration", {"--duration", "1.5s", two}, {pixelsOf({0}), pixelsOf({1})}, false},
        {"--duration with a clock", {"--duration", "1", "--clock", "analog"}, {}, false},
    };
    for (const Case& c : cases) {
        // A fresh receiver is made per case, so no packets carry over from the previous case.
        fakes::DdpReceiver receiver;
        const std::string record = files.path("record");
        std::vector<std::string> args{"--port", "record:" + record, "--port", receiver.portName()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        PlayerProcess player(playerArgs(args), files.path("stderr"));
        EXPECT_EQ(player.exitCode(), 0) << c.name << test::readText(files.path("stderr"));
        std::vector<PixelFrame> frames;
        // The player has already exited here, so a short 200 ms gap is enough to drain what it
        // sent.
        for (const PixelFrame& f : allFrames(receiver, 200ms))
            if (frames.empty() || frames.back() != f) frames.push_back(f);
        ASSERT_FALSE(frames.empty()) << c.name;
        EXPECT_EQ(frames.back() == kDark, true) << c.name;
        ASSERT_GE(frames.size(), c.frames.size()) << c.name;
        EXPECT_EQ(std::equal(c.frames.begin(), c.frames.end(), frames.begin()), true) << c.name;
        if (c.exact) {
            EXPECT_EQ(frames.size(), c.frames.size()) << c.name;
        }
        EXPECT_TRUE(recordEndsWithNulreg(record)) << c.name;
    }
}

TEST(PlayerProcess, EachLineOfStandardInputIsTheNewText) {
    Files files;
    fakes::DdpReceiver receiver;
    const std::string err = files.path("stderr");
    PlayerProcess player(playerArgs({"--port", receiver.portName(), "--text", "-"}), err, {}, true);
    // Any nonzero byte counts as lit.
    const auto lit = [](const PixelFrame& f) {
        return std::any_of(f.begin(), f.end(), [](std::uint8_t b) { return b != 0; });
    };
    // Skips up to 200 packets looking for a lit one. It gives up on the first timeout of
    // receiver.next().
    const auto litFrame = [&]() -> std::optional<PixelFrame> {
        for (int i = 0; i < 200; ++i) {
            const auto f = receiver.next();
            if (!f) return std::nullopt;
            if (lit(f->pixels)) return f->pixels;
        }
        return std::nullopt;
    };
    // Nothing to say yet: dark.
    const auto first = receiver.next();
    ASSERT_TRUE(first) << test::readText(err);
    EXPECT_FALSE(lit(first->pixels));
    // The line ends in CRLF, and the sixteen bars must light the matrix.
    player.input("||||||||||||||||\r\n");
    ASSERT_TRUE(litFrame()) << test::readText(err);
    // An empty line: dark again, and it stays so.
    player.input("\n");
    ASSERT_TRUE(receiver.until(kDark));
    // Checking a packet 1.5 s later shows the empty line keeps the matrix dark, not just for one
    // frame.
    const auto later = receiver.next(1500ms);
    ASSERT_TRUE(later);
    EXPECT_FALSE(lit(later->pixels));
    // The input ends on a last line without its line end: that line stays.
    player.input("||||||||");
    player.closeInput();
    ASSERT_TRUE(litFrame()) << test::readText(err);
    player.signal(SIGTERM);
    EXPECT_EQ(player.exitCode(), 0);
    const std::vector<PixelFrame> after = allFrames(receiver, 1500ms);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back() == kDark, true);
    EXPECT_NE(test::readText(err).find("info: standard input has ended; the last message stays"),
              std::string::npos)
        << test::readText(err);
}

TEST(PlayerProcess, KillNineLeavesTheGuardianToDarken) {
    Files files;
    fakes::DdpReceiver receiver;
    const std::string record = files.path("record");
    // --sparkle keeps frames flowing, so there is a packet to see before the kill.
    PlayerProcess player(
        playerArgs({"--port", "record:" + record, "--port", receiver.portName(), "--sparkle"}),
        files.path("stderr"));
    ASSERT_TRUE(receiver.next());
    // SIGKILL gives the player no chance to clean up. The dark frame and the record's closing
    // sequence that follow must come from elsewhere, which is what the test checks.
    player.signal(SIGKILL);
    EXPECT_FALSE(player.exitCode());
    ASSERT_TRUE(receiver.until(kDark));
    // Waits up to 50 × 100 ms for the record's closing sequence.
    for (int i = 0; i < 50 && !recordEndsWithNulreg(record); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(recordEndsWithNulreg(record));
}

TEST(PlayerProcess, ExitCodesAndTheirMessages) {
    Files files;
    fakes::DdpReceiver receiver;
    const std::string ddp = receiver.portName();
    files.write("bad.toml", "[default]\nclock = \"sundial\"\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string said;
    };
    // The codes: 0 for help, 2 for bad arguments or schedules, 3 for a port that cannot be opened,
    // 4 for a file that cannot be played. An empty `said` matches any stderr.
    const Case cases[] = {
        {"help", {"--help"}, 0, ""},
        {"no output",
         {"--clock", "digital"},
         2,
         "glintboard-player: error: name at least one output with --port"},
        {"nothing to play", {"--port", ddp}, 2, "error: nothing to play: name a file"},
        {"an unknown option",
         {"--port", ddp, "--colour", "FF0000", "--sparkle"},
         2,
         "error: Unknown option 'colour'."},
        {"a bad clock",
         {"--port", ddp, "--clock", "sundial"},
         2,
         "error: --clock sundial: use digital or analog"},
        {"two things",
         {"--port", ddp, "--sparkle", "--clock", "analog"},
         2,
         "error: give one of a file, --schedule"},
        {"once with a clock",
         {"--port", ddp, "--once", "--clock", "analog"},
         2,
         "error: --once plays a file"},
        {"a bad speed",
         {"--port", ddp, "--fps", "fast", "--sparkle"},
         2,
         "error: --fps fast: give frames per second"},
        {"a bad duration",
         {"--port", ddp, "--duration", "1d", "--sparkle"},
         2,
         "error: --duration 1d: give seconds"},
        {"a bad mapping", {"--port", ddp, "--brightness", "300", "--sparkle"}, 2, "error: --brightness 300:"},
        {"a bad schedule",
         {"--port", ddp, "--schedule", files.path("bad.toml")},
         2,
         "error: " + files.path("bad.toml") + ":2: clock must be \"digital\" or \"analog\""},
        {"a missing schedule",
         {"--port", ddp, "--schedule", files.path("none.toml")},
         2,
         "error: " + files.path("none.toml") + ": "},
        {"a port that is no port", {"--port", "/dev/null", "--sparkle"}, 3, "error: "},
        {"a bad port name", {"--port", "ddp:", "--sparkle"}, 3, "error: "},
        {"a missing file", {"--port", ddp, files.path("none.led")}, 4, "error: nothing to play: "},
    };
    for (const Case& c : cases) {
        PlayerProcess player(playerArgs(c.args), files.path("stderr"));
        EXPECT_EQ(player.exitCode(), c.code) << c.name;
        EXPECT_NE(test::readText(files.path("stderr")).find(c.said), std::string::npos)
            << c.name << ": " << test::readText(files.path("stderr"));
    }
    // Only when truly root and not run through sudo, the player is started without --allow-root
    // and must exit with 1.
    if (::geteuid() == 0 && std::getenv("SUDO_UID") == nullptr) {
        PlayerProcess root({GLINT_PLAYER, "--port", ddp, "--sparkle"}, files.path("stderr"));
        EXPECT_EQ(root.exitCode(), 1);
        EXPECT_NE(test::readText(files.path("stderr")).find("refusing to run as root"), std::string::npos);
    }
}

// A datagram socket where the player's sd_notify messages arrive, as systemd's would.
class NotifySocket {
public:
    // The path is cut to fit sun_path, and one byte is kept back so the name stays NUL-terminated
    // in the zeroed address.
    explicit NotifySocket(std::string path) : path_(std::move(path)) {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        path_.copy(addr.sun_path, sizeof addr.sun_path - 1);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    ~NotifySocket() { ::close(fd_); }
    NotifySocket(const NotifySocket&) = delete;
    NotifySocket& operator=(const NotifySocket&) = delete;
    // Returns one datagram, up to 4096 bytes, or nullopt when none comes within `timeout` or recv
    // fails.
    std::optional<std::string> next(std::chrono::milliseconds timeout = 5000ms) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) != 1) return std::nullopt;
        std::array<char, 4096> buffer{};
        const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
        if (n < 0) return std::nullopt;
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

// WATCHDOG_USEC of 200000 asks for a 200 ms watchdog, so three pings should come well within the
// loop's limits.
TEST(PlayerProcess, TellsSystemdItIsReadyAndAlive) {
    Files files;
    fakes::DdpReceiver receiver;
    NotifySocket notify(files.path("notify"));
    PlayerProcess player(playerArgs({"--port", receiver.portName(), "--clock", "digital"}),
                         files.path("stderr"),
                         {{"NOTIFY_SOCKET", notify.path()}, {"WATCHDOG_USEC", "200000"}});
    const auto ready = notify.next();
    ASSERT_TRUE(ready);
    // The ready message must come first and carry the status naming the digital clock.
    EXPECT_EQ(*ready, "READY=1\nSTATUS=playing the digital clock");
    int pings = 0;
    // Reads at most ten messages to find three pings; any other message read here is lost.
    for (int i = 0; i < 10 && pings < 3; ++i)
        if (notify.next() == "WATCHDOG=1") ++pings;
    EXPECT_EQ(pings, 3);
    player.signal(SIGTERM);
    std::optional<std::string> message;
    // Pings may still arrive after SIGTERM. They are skipped until the first other message or a 2
    // s silence, and that message must be STOPPING=1.
    while ((message = notify.next(2000ms)) && *message == "WATCHDOG=1") {
    }
    EXPECT_EQ(message, "STOPPING=1");
    EXPECT_EQ(player.exitCode(), 0);
}

TEST(PlayerProcess, TheSystemdUnitsVerify) {
    // systemd-analyze may be absent, as in containers, and then the test is skipped instead of
    // failing.
    if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) GTEST_SKIP() << "no systemd-analyze";
    Files files;
    const std::string units = GLINT_TEST_UNITS;
    // Anything it says is a fault of the unit, even where its exit code lets it pass.
    const std::string system = "cd " + units + " && systemd-analyze verify ./glintboard-player.service >" +
                               files.path("system.out") + " 2>&1";
    // Both the exit code and the output are checked, so warnings that pass with exit 0 still fail
    // the test.
    EXPECT_EQ(std::system(system.c_str()), 0) << test::readText(files.path("system.out"));
    EXPECT_EQ(test::readText(files.path("system.out")), "");
    // The user manager needs a runtime folder of its own.
    std::filesystem::create_directories(files.path("run"));
    // The runtime folder is given mode 0700 and only the owner may use it, since that is what the
    // user manager expects of XDG_RUNTIME_DIR.
    std::filesystem::permissions(files.path("run"), std::filesystem::perms::owner_all);
    const std::string user = "cd " + units + " && XDG_RUNTIME_DIR=" + files.path("run") +
                             " systemd-analyze --user verify ./glintboard-player-user.service >" +
                             files.path("user.out") + " 2>&1";
    EXPECT_EQ(std::system(user.c_str()), 0) << test::readText(files.path("user.out"));
    EXPECT_EQ(test::readText(files.path("user.out")), "");
}

}  // namespace
}  // namespace glint
