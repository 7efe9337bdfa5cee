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

#include "apps/on_screen.h"
#include "apps/window_api.h"
#include "launch/exit_paths.h"
#include "launch/matrix_start.h"
#include "launch/program_parts.h"
#include "launch/realtime_kit.h"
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

// On stderr and in a message box.
void reportError(const QString& title, const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    QMessageBox::critical(nullptr, title, text);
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
    const ApiCommandLine apiCommandLine;
    apiCommandLine.addTo(parser);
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

    // Everything up to the guardian's fork happens on this one thread: Qt has not started yet.
    std::optional<QApplication> app;
    SystemCalls& sys = hooks.systemCalls ? *hooks.systemCalls : systemCalls();
    MatrixStart matrix(programName.toStdString(), edition, sys);
    if (matrix.refusesRoot(parser.isSet(allowRootOption))) return 1;

    const auto startQt = [&] {
        app.emplace(argc, argv);
        parser.process(*app);
    };
    const auto refuse = [&](const std::string& error) {
        if (!matrix.giveUpPrivilege()) return 2;
        startQt();
        reportError(programName, QString::fromStdString(error));
        return 2;
    };

    // Every --port value is read before anything is opened.
    std::vector<std::string> portNames;
    for (const QString& name : parser.values(portOption)) portNames.push_back(name.toStdString());
    if (!matrix.openPrivileged(portNames)) return refuse(matrix.error());
    if (!matrix.giveUpPrivilege()) return 2;

    // A second copy is refused before anything is written to a port.
    SingleInstance instance(SingleInstance::defaultLockPath(edition));
    if (!instance.acquire()) {
        startQt();
        QMessageBox box(QMessageBox::Critical, kSecondCopyTitle, kSecondCopyText, QMessageBox::Ok);
        box.exec();
        return 1;
    }
    if (!matrix.openTheRest()) return refuse(matrix.error());
    PixelMapping mapping = savedPixelMapping();  // the user's own settings, read as the user
    std::string mappingError;
    if (!mappingOptions.apply(parser, mapping, mappingError)) {
        startQt();
        reportError(programName, QString::fromStdString(mappingError));
        return 2;
    }
    ApiOptions apiOptions;
    if (std::string apiError; !apiCommandLine.apply(parser, apiOptions, apiError)) {
        startQt();
        reportError(programName, QString::fromStdString(apiError));
        return 2;
    }
    for (const std::string& notice : matrix.notices())
        std::fprintf(stderr, "%s: %s\n", qPrintable(programName), notice.c_str());
    // From here on no signal ends the program without clearing the registers.
    matrix.startOutputs(mapping, hooks.guardian);
    PortLink& link = matrix.link();
    std::optional<Form1> form;
    // The one shut-down: the scan stops at once, Nulreg, the port is closed, the guardian told.
    const auto shutDown = [&] { matrix.shutDown(); };

    startQt();
    installRealtimeKitClient();
    matrix.startScan(scanOptions(edition, programName));
    Scanner* scanner = matrix.scanner();
    QtDialogs dialogs;
    DialogTap tap(dialogs, DialogTap::Unsaved::Refuse);
    SystemClock clock;
    SeededRandom random(std::random_device{}());
    form.emplace(edition, link, scanner, tap, clock, random);
    matrix.attach(*form);
    form->useRecoveryFile(RecoveryFile::defaultPath(edition));
    if (matrix.feed() != nullptr) form->setFrameFeed(matrix.feed());
    form->load();

    AppWindow window(*form);
    dialogs.setParent(&window);
    WindowApi api(*form, tap, matrix.feed(), apiOptions, [&](const std::string& problem) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(programName), problem.c_str());
        auto* box = new QMessageBox(QMessageBox::Warning, programName, QString::fromStdString(problem),
                                    QMessageBox::Ok, &window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });

    // A signal that ends the program ends it from here on, even in a start-up question that runs
    // before the event loop: its own loop handles the signal and ends, and no other loop starts.
    bool ending = false;
    const auto notifier = watchSignals(
        [&] {
            ending = true;
            shutDown();
            QApplication::exit(0);
        },
        [&] { stopDark(*form, scanner, link); });
    const auto guardianWatch = watchGuardian(matrix.guardian(), [&] {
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
        window.setBoard(matrix.outputs().board);  // the virtual matrix, when the board is virtual
        if (!parser.positionalArguments().isEmpty())
            window.openPath(parser.positionalArguments().constFirst());
        if (hooks.started) hooks.started(*form);
    });
    const int rc = ending ? 0 : QApplication::exec();
    shutDown();
    return rc;
}

}  // namespace glint
