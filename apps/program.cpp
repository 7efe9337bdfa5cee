#include "apps/program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "apps/exit_paths.h"
#include "port/backends.h"
#include "port/crash_guard.h"
#include "port/guardian.h"
#include "port/link.h"
#include "port/port_lock.h"
#include "port/privilege.h"
#include "port/scanner.h"
#include "window/form1.h"
#include "window/single_instance.h"
#include "window/system_services.h"
#include "window/view/appwindow.h"
#include "window/view/qtdialogs.h"

namespace glint {
namespace {

void reportError(const QString& title, const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    QMessageBox::critical(nullptr, title, text);
}

// The guardian's last act for the register port: the edition's Nulreg, through the guardian's
// own copy of the opened backend (the inherited ppdev descriptor, the port access of `direct`,
// the recording opened for appending).
void guardThePort(Guardian& guardian, Port& port, Edition edition) {
    guardian.addLastAct(
        [&port, edition] {
            PortLink link(port, edition);
            link.nulreg();
            link.close();
        },
        port.descriptors());
}

// Ctrl+Z: the scan stops after the row in progress, the registers are cleared, the process
// stops; when it continues, scanning resumes if it was on.
void stopDark(Form1& form, Scanner& scanner, PortLink& link) {
    scanner.stopNow();
    link.nulreg();
    link.flush();
    std::raise(SIGSTOP);
    if (form.state().lptOutputOn != 0) scanner.start();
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
    QCommandLineOption portOption(
        "port",
        "Where the matrix is: auto (default), /dev/parportN (ppdev), direct[:BASE] (raw port I/O), "
        "virtual (a window that shows the board), record:FILE (log of every write).",
        "backend", "auto");
    parser.addOption(portOption);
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

    SystemCalls& sys = systemCalls();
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
    const auto giveUpPrivilege = [&]() -> bool {
        const std::string error = dropPrivileges(sys, invoker);
        if (error.empty()) return true;
        std::fprintf(stderr, "%s: %s\n", qPrintable(programName), error.c_str());
        return false;
    };

    // A second copy is refused before it touches the port that the first one may be scanning.
    SingleInstance instance(SingleInstance::defaultLockPath(edition));
    if (!instance.acquire()) {
        if (!giveUpPrivilege()) return 2;
        startQt();
        QMessageBox box(QMessageBox::Critical, kSecondCopyTitle, kSecondCopyText, QMessageBox::Ok);
        box.exec();
        return 1;
    }

    // One program per physical port, whichever backend and edition names it.
    const std::string portName = parser.value(portOption).toStdString();
    const PortLock portLock = PortLock::acquire(portName);
    PortChoice choice;
    if (portLock.error().empty())
        choice = openPort(portName);
    else
        choice.error = portLock.error();
    if (!choice.error.empty()) {
        if (!giveUpPrivilege()) return 2;
        startQt();
        reportError(programName, QString::fromStdString(choice.error));
        return 2;
    }
    if (!giveUpPrivilege()) return 2;
    // From here on no signal ends the program without clearing the registers.
    installSignalHandlers();
    Guardian guardian;
    if (!choice.isVirtual && hooks.guardian) {
        guardThePort(guardian, *choice.port, edition);
        if (!guardian.start())
            std::fprintf(stderr, "%s: no guardian process (%s): kill -9 would leave a row lit\n",
                         qPrintable(programName), std::strerror(errno));
    }

    PortLink link(*choice.port, edition);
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
    scanner.emplace(link, rowPauseFor(edition));
    QtDialogs dialogs;
    SystemClock clock;
    SeededRandom random(std::random_device{}());
    form.emplace(edition, link, &*scanner, dialogs, clock, random);
    form->useRecoveryFile(RecoveryFile::defaultPath(edition));
    form->load();

    AppWindow window(*form);
    dialogs.setParent(&window);

    const auto notifier = watchSignals(
        [&] {
            shutDown();
            QApplication::exit(0);
        },
        [&] { stopDark(*form, *scanner, link); });

    window.show();
    form->offerRecovery();
    window.refresh();
    window.setBoard(choice.board);  // the virtual matrix, when the board is virtual
    if (!parser.positionalArguments().isEmpty()) window.openPath(parser.positionalArguments().constFirst());
    if (hooks.started) QTimer::singleShot(0, &window, [&] { hooks.started(*form); });
    const int rc = QApplication::exec();
    shutDown();
    clearExitHook();
    removeCrashGuard();
    return rc;
}

}  // namespace glint
