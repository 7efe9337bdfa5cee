#include "apps/program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "apps/exit_paths.h"
#include "apps/on_screen.h"
#include "apps/outputs.h"
#include "apps/program_parts.h"
#include "apps/realtime_kit.h"
#include "port/crash_guard.h"
#include "port/frame_feed.h"
#include "port/guardian.h"
#include "port/link.h"
#include "port/port_lock.h"
#include "port/privilege.h"
#include "port/scanner.h"
#include "window/form1.h"
#include "window/output_settings.h"
#include "window/single_instance.h"
#include "window/system_services.h"
#include "window/view/appwindow.h"
#include "window/view/qtdialogs.h"

namespace glint {
namespace {

// The scan asks for real-time priority when it first starts; without it, the user is told once.
ScanOptions scanOptions(Edition edition, const QString& programName) {
    ScanOptions options{.rowPause = rowPauseFor(edition)};
    options.scheduled = [programName](const Scheduling& scheduling) {
        if (scheduling.kind != Scheduling::Kind::Normal) return;
        std::fprintf(stderr, "%s: the scan runs at %s; its rows may flicker while the machine is busy\n",
                     qPrintable(programName), schedulingText(scheduling).c_str());
    };
    return options;
}

}  // namespace

int runProgram(Edition edition, int argc, char** argv, const ProgramHooks& hooks) {
    const QString programName = edition == Edition::Full ? "glintboard" : "glintboard_anim";
    QCoreApplication::setOrganizationName("glintboard");  // settings: ~/.config/glintboard/
    QCoreApplication::setApplicationName(programName);
    QCoreApplication::setApplicationVersion(GLINT_VERSION);
    QGuiApplication::setDesktopFileName(edition == Edition::Full ? "org.glintboard.Glintboard"
                                                                 : "org.glintboard.GlintboardAnim");

    // The command line is read before the GUI starts, so --help and --version work without a
    // display, and the port is opened (with whatever privilege that needs) before Qt starts.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        edition == Edition::Full
            ? "Editor and player for a 16 x 16 LED matrix on the parallel port"
            : "Animation editor and player for a 16 x 16 LED matrix on the parallel port");
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    QCommandLineOption portOption("port", portOptionHelp(), "backend", "auto");
    parser.addOption(portOption);
    const MappingOptions mappingOptions;
    mappingOptions.addTo(parser);
    QCommandLineOption allowRootOption(
        "allow-root",
        "Run as root even without an invoking user to return to. Without it the program refuses to "
        "run as root unless started through sudo, in which case it returns to the invoking user once "
        "the port is open.");
    parser.addOption(allowRootOption);
    parser.addPositionalArgument("file", "An animation (.led) to open or a playlist (.pat) to play.",
                                 "[file]");
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    parser.parse(arguments);  // errors are reported by process() below, once Qt has taken its own options
    if (parser.isSet(helpOption)) {
        std::fputs(qPrintable(parser.helpText().replace("<executable_name>", programName)), stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::printf("%s %s\n", qPrintable(programName), GLINT_VERSION);
        return 0;
    }

    SystemCalls& sys = hooks.systemCalls ? *hooks.systemCalls : systemCalls();
    const Invoker invoker = invokerFromEnvironment();
    if (runsAsBareRoot(sys, invoker) && !parser.isSet(allowRootOption)) {
        std::fprintf(stderr,
                     "%s: refusing to run as root. Start it as your own user (add yourself to group lp "
                     "for /dev/parportN), through sudo (it returns to you once the port is open), or "
                     "pass --allow-root.\n",
                     qPrintable(programName));
        return 1;
    }

    // Everything up to the guardian's fork happens on this one thread: Qt has not started yet.
    std::optional<QApplication> app;
    const auto startQt = [&] {
        app.emplace(argc, argv);
        parser.process(*app);
    };
    // Safe to call again: a process without privilege is left as it is.
    const auto giveUpPrivilege = [&]() -> bool {
        const std::string error = dropPrivileges(sys, invoker);
        if (error.empty()) return true;
        std::fprintf(stderr, "%s: %s\n", qPrintable(programName), error.c_str());
        return false;
    };
    const auto refuse = [&](const std::string& error) {
        if (!giveUpPrivilege()) return 2;
        startQt();
        reportError(programName, QString::fromStdString(error));
        return 2;
    };

    // Every --port value is read before anything is opened.
    std::vector<std::string> portNames;
    for (const QString& name : parser.values(portOption)) portNames.push_back(name.toStdString());
    PortRequests read = parsePortRequests(portNames);
    if (!read.error.empty()) return refuse(read.error);
    // Privilege serves the ports only: the lock of each physical port (one program per port,
    // whichever backend and edition names it) and the hardware ports are opened with it; every
    // other path is opened after it is given up, as the user.
    std::vector<PortLock> portLocks;
    for (const PortRequest& request : read.requests) {
        portLocks.push_back(PortLock::acquire(request));
        if (!portLocks.back().error().empty()) return refuse(portLocks.back().error());
    }
    OutputOpener opener(std::move(read.requests), sys);
    if (!opener.openPrivileged()) return refuse(opener.error());
    if (!giveUpPrivilege()) return 2;

    // A second copy is refused before anything is written to a port.
    SingleInstance instance(SingleInstance::defaultLockPath(edition));
    if (!instance.acquire()) {
        startQt();
        QMessageBox box(QMessageBox::Critical, kSecondCopyTitle, kSecondCopyText, QMessageBox::Ok);
        box.exec();
        return 1;
    }
    if (!opener.openTheRest()) return refuse(opener.error());
    OpenedOutputs outputs = opener.take();
    PixelMapping mapping = savedPixelMapping();  // the user's own settings, read as the user
    std::string mappingError;
    if (!mappingOptions.apply(parser, mapping, mappingError)) {
        startQt();
        reportError(programName, QString::fromStdString(mappingError));
        return 2;
    }
    for (const std::string& notice : outputs.notices)
        std::fprintf(stderr, "%s: %s\n", qPrintable(programName), notice.c_str());
    FrameFeed feed(std::move(outputs.frames), mapping);
    // From here on no signal ends the program without clearing the registers.
    installSignalHandlers();
    Guardian guardian;
    if (hooks.guardian && (outputs.hardware || !feed.empty())) {
        if (outputs.hardware) guardThePort(guardian, *outputs.port, edition);
        guardTheFrameOutputs(guardian, feed);
        if (!guardian.start())
            std::fprintf(stderr, "%s: no guardian process (%s): kill -9 would leave the matrix lit\n",
                         qPrintable(programName), std::strerror(errno));
    }

    PortLink link(*outputs.port, edition);
    installCrashGuard(link);
    std::optional<Scanner> scanner;
    std::optional<Form1> form;
    // The one shut-down: the scan stops at once, Nulreg, the port is closed, the guardian told.
    const auto shutDown = [&] {
        if (form)
            form->unload();
        else
            link.close();
        guardian.endedCleanly();
    };
    setExitHook(shutDown);

    startQt();
    installRealtimeKitClient();
    if (outputs.scans)
        scanner.emplace(link, scanOptions(edition, programName));  // only a register port is scanned
    QtDialogs dialogs;
    SystemClock clock;
    SeededRandom random(std::random_device{}());
    form.emplace(edition, link, scanner ? &*scanner : nullptr, dialogs, clock, random);
    form->useRecoveryFile(RecoveryFile::defaultPath(edition));
    if (!feed.empty()) form->setFrameFeed(&feed);
    form->load();

    AppWindow window(*form);
    dialogs.setParent(&window);

    // A signal that ends the program ends it from here on, even in a start-up question that runs
    // before the event loop: its own loop handles the signal and ends, and no other loop starts.
    bool ending = false;
    const auto notifier = watchSignals(
        [&] {
            ending = true;
            shutDown();
            QApplication::exit(0);
        },
        [&] { stopDark(*form, scanner ? &*scanner : nullptr, link); });
    const auto guardianWatch = watchGuardian(guardian, [&] {
        std::fprintf(stderr, "%s: %s\n", qPrintable(programName), kGuardianLost);
        auto* box =
            new QMessageBox(QMessageBox::Warning, programName, kGuardianLost, QMessageBox::Ok, &window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });

    window.show();
    if (hooks.shown) hooks.shown(window);
    // What need not hold up the window comes once it is on the screen, in this order. A signal
    // that ends the program while a question is open ends it there.
    whenOnScreen(window, [&] {
        if (hooks.beforeQuestions) hooks.beforeQuestions();
        form->offerRecovery();
        if (ending) return;
        window.refresh();
        window.setBoard(outputs.board);  // the virtual matrix, when the board is virtual
        if (!parser.positionalArguments().isEmpty())
            window.openPath(parser.positionalArguments().constFirst());
        if (hooks.started) hooks.started(*form);
    });
    const int rc = ending ? 0 : QApplication::exec();
    shutDown();
    clearExitHook();
    removeCrashGuard();
    return rc;
}

}  // namespace glint
