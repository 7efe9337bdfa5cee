/*
 * Runs the player from command line to exit code. The ports are opened with privilege, which is
 * then given up. The schedule and the other outputs are opened as the user, and only then are the
 * offscreen Qt application, the window model and the Player built. Either a ScheduleRunner drives
 * the Player or a single show plays. Every ending inside the event loop, whether by signal, --once
 * or --duration, goes through the end lambda, which tells the service manager, shuts the matrix
 * down and stops the loop with a code.
 */
#include "player/player_program.h"

#include <unistd.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <optional>
#include <random>

#include "api/api_service.h"
#include "launch/exit_paths.h"
#include "launch/matrix_start.h"
#include "launch/program_parts.h"
#include "launch/realtime_kit.h"
#include "player/command_line.h"
#include "player/input_lines.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "player/schedule_file.h"
#include "player/schedule_runner.h"
#include "player/service_notify.h"
#include "player/unattended_dialogs.h"
#include "window/form1.h"
#include "window/system_services.h"

namespace glint {
namespace {

constexpr const char* kProgram = "glintboard-player";
constexpr std::chrono::seconds kOutputCheck{1};

// The scan asks for real-time priority when it first starts; without it, that is said once.
ScanOptions scanOptions(Log& log) {
    ScanOptions options{.rowPause = rowPauseFor(Edition::Full)};
    // Only a Normal scheduling is warned about; the callback returns for every other kind. It
    // holds log by reference.
    options.scheduled = [&log](const Scheduling& scheduling) {
        if (scheduling.kind != Scheduling::Kind::Normal) return;
        log.warning("the scan runs at " + schedulingText(scheduling) +
                    "; its rows may flicker while the machine is busy");
    };
    return options;
}

}  // namespace

int runPlayer(int argc, char** argv, const PlayerHooks& hooks) {
    QCoreApplication::setOrganizationName("glintboard");
    QCoreApplication::setApplicationName(kProgram);
    QCoreApplication::setApplicationVersion(GLINT_VERSION);
    // Made before parsing, so a command-line error is already written in the journal or terminal
    // form.
    Log log(kProgram);

    // The command line is read before Qt starts: the ports are opened (with whatever privilege
    // that needs) before any thread runs.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const PlayerCommandLine command = readPlayerCommandLine(arguments);
    // Help and version print to stdout and return before any port is opened; help is checked
    // before error.
    if (command.help) {
        std::fputs(command.helpText.c_str(), stdout);
        return kExitDone;
    }
    if (command.version) {
        std::printf("%s %s\n", kProgram, GLINT_VERSION);
        return kExitDone;
    }
    if (!command.error.empty()) {
        log.error(command.error + " (see --help)");
        return kExitUsage;
    }

    // Left empty until the ports are open and privilege is given up.
    std::optional<QGuiApplication> app;
    SystemCalls& sys = hooks.systemCalls ? *hooks.systemCalls : systemCalls();
    MatrixStart matrix(kProgram, Edition::Full, sys);
    if (matrix.refusesRoot(command.allowRoot)) return kExitRefused;
    // Logs only after privilege is given up; the code is returned either way.
    const auto refuse = [&](int code, const std::string& error) {
        if (matrix.giveUpPrivilege()) log.error(error);
        return code;
    };
    if (!matrix.openPrivileged(command.ports)) return refuse(kExitOutput, matrix.error());
    if (!matrix.giveUpPrivilege()) return kExitOutput;

    // As the user: the schedule, then the other outputs.
    std::optional<Schedule> schedule;
    std::string schedulePath;
    if (command.schedule) {
        // Made absolute once, so the reader and the runner get the same path.
        schedulePath = QFileInfo(QString::fromStdString(*command.schedule)).absoluteFilePath().toStdString();
        ScheduleRead read = readScheduleFile(schedulePath);
        if (!read.schedule) return refuse(kExitUsage, read.error);
        schedule = std::move(read.schedule);
    }
    if (!matrix.openTheRest()) return refuse(kExitOutput, matrix.error());
    for (const std::string& notice : matrix.notices()) log.warning(notice);
    // From here on no signal ends the program without darkening the outputs.
    matrix.startOutputs(command.mapping, hooks.guardian);

    // Text is drawn with QtGui's fonts, which need a QGuiApplication; on the offscreen platform it
    // needs no display (and never opens one, whatever DISPLAY says).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Constructed after the platform is set, so the variable takes effect.
    app.emplace(argc, argv);
    installRealtimeKitClient();
    matrix.startScan(scanOptions(log));
    UnattendedDialogs unattended(log);
    DialogTap dialogs(unattended, DialogTap::Unsaved::Discard);
    // With hooks.now, both the schedule and the clocks go by it; otherwise std::time and
    // SystemClock are used.
    const std::function<std::time_t()> now = hooks.now ? hooks.now : [] { return std::time(nullptr); };
    PlayerClock testClock(now);
    SystemClock systemClock;
    Clock& clock = hooks.now ? static_cast<Clock&>(testClock) : systemClock;
    SeededRandom random(std::random_device{}());
    Form1 form(Edition::Full, matrix.link(), matrix.scanner(), dialogs, clock, random);
    matrix.attach(form);
    if (matrix.feed() != nullptr) form.setFrameFeed(matrix.feed());
    form.load();

    Player player(
        form, matrix.feed(), log,
        {.mapping = command.mapping, .framesPerSecond = command.framesPerSecond, .once = command.once});
    ServiceNotify service;
    const auto end = [&](int code) {
        service.stopping();
        matrix.shutDown();
        QCoreApplication::exit(code);
    };
    player.onPlayedOnce([&] { end(kExitDone); });

    std::optional<ScheduleRunner> runner;
    // Checks the runner when called, not when made: with a schedule it is reloaded, otherwise the
    // current show starts over.
    const auto playAnew = [&] {
        if (runner)
            runner->reload(true);
        else
            player.play(player.showing());
    };
    // The first handler ends with kExitDone, the second darkens through stopDark, and the third is
    // playAnew.
    const auto signals = watchSignals([&] { end(kExitDone); },
                                      [&] { stopDark(form, matrix.scanner(), matrix.link()); }, playAnew);
    const auto guardianWatch = watchGuardian(matrix.guardian(), [&] { log.warning(kGuardianLost); });
    QTimer outputCheck;
    QObject::connect(&outputCheck, &QTimer::timeout, [&] { player.checkOutputs(); });
    outputCheck.start(kOutputCheck);

    if (schedule) {
        runner.emplace(player, log, schedulePath, std::move(*schedule), now);
        runner->start(hooks.scheduleCheck);
    } else if (!player.play(command.show)) {
        // The single show failed, so the outputs are shut down before the nothing-to-play exit.
        log.error("nothing to play: " + describe(command.show) + " cannot be shown");
        matrix.shutDown();
        return kExitNothing;
    }
    std::optional<InputLines> input;
    // Lines of standard input replace the text's message; they do nothing unless a text is shown.
    if (command.textFromInput)
        input.emplace(
            STDIN_FILENO, [&](const std::string& line) { player.setTextMessage(line); },
            [&] { log.info("standard input has ended; the last message stays"); });
    ApiService api(form, dialogs, matrix.feed(), command.api);
    // An API that cannot start is a usage error, reported after the matrix is shut down.
    if (std::string error; !api.start(error)) {
        log.error(error);
        matrix.shutDown();
        return kExitUsage;
    }
    if (command.duration) QTimer::singleShot(*command.duration, [&] { end(kExitDone); });
    // Readiness is reported only once the first show is on, with its description.
    service.ready("playing " + describe(player.showing()));
    if (hooks.started) hooks.started(form);
    // Returns the code given to QCoreApplication::exit, as end does.
    const int rc = QCoreApplication::exec();
    matrix.shutDown();
    return rc;
}

}  // namespace glint
