#include "apps/program.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <random>

#include "port/backends.h"
#include "port/crash_guard.h"
#include "port/link.h"
#include "port/scanner.h"
#include "window/form1.h"
#include "window/single_instance.h"
#include "window/system_services.h"
#include "window/view/appwindow.h"
#include "window/view/qtdialogs.h"

namespace glint {
namespace {

int signalPipe[2] = {-1, -1};

// SIGINT, SIGTERM and SIGHUP end the program through its normal shut-down, so the matrix is
// cleared; the handler only wakes the event loop.
void onSignal(int sig) {
    const char c = static_cast<char>(sig);
    [[maybe_unused]] auto n = ::write(signalPipe[1], &c, 1);
}

void installSignalHandlers() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

void reportError(const QString& title, const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    QMessageBox::critical(nullptr, title, text);
}

}  // namespace

int runProgram(Edition edition, int argc, char** argv) {
    const QString programName = edition == Edition::Full ? "glintboard" : "glintboard_anim";
    QCoreApplication::setOrganizationName("glintboard");  // settings: ~/.config/glintboard/
    QCoreApplication::setApplicationName(programName);
    QCoreApplication::setApplicationVersion(GLINT_VERSION);
    QGuiApplication::setDesktopFileName(edition == Edition::Full ? "org.glintboard.Glintboard"
                                                                 : "org.glintboard.GlintboardAnim");

    // The command line is read before the GUI starts, so --help and --version work without a
    // display.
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

    QApplication app(argc, argv);
    parser.process(app);

    // A second copy is refused before it touches the port that the first one may be scanning.
    SingleInstance instance(SingleInstance::defaultLockPath(edition));
    if (!instance.acquire()) {
        QMessageBox box(QMessageBox::Critical, kSecondCopyTitle, kSecondCopyText, QMessageBox::Ok);
        box.exec();
        return 1;
    }

    PortChoice choice = openPort(parser.value(portOption).toStdString());
    if (!choice.error.empty()) {
        reportError(programName, QString::fromStdString(choice.error));
        return 2;
    }
    if (!choice.notice.empty())
        std::fprintf(stderr, "%s: %s\n", programName.toLocal8Bit().constData(), choice.notice.c_str());

    installSignalHandlers();

    PortLink link(*choice.port, edition);
    installCrashGuard(link);
    Scanner scanner(link, rowPauseFor(edition));
    QtDialogs dialogs;
    SystemClock clock;
    SeededRandom random(std::random_device{}());
    Form1 form(edition, link, &scanner, dialogs, clock, random);
    form.useRecoveryFile(RecoveryFile::defaultPath(edition));
    form.load();

    AppWindow window(form);
    dialogs.setParent(&window);

    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char c;
        [[maybe_unused]] auto n = ::read(signalPipe[0], &c, 1);
        form.unload();
        QApplication::exit(0);
    });

    window.show();
    form.offerRecovery();
    window.refresh();
    window.setBoard(choice.board);  // the virtual matrix, when the board is virtual
    if (!parser.positionalArguments().isEmpty()) window.openPath(parser.positionalArguments().constFirst());
    const int rc = QApplication::exec();
    form.unload();
    removeCrashGuard();
    return rc;
}

}  // namespace glint
