// Live text scrolling at 20 pixels a second, ticked 25 times a second as the player ticks it: the
// time of one tick (read the tokens, move, draw when the text or its place changed) and the cost
// of one second of it, against drawing every frame from scratch with the pure render function.
#include <time.h>

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "livetext/live_text.h"

namespace {

using namespace glint;
using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kTicksASecond = 25;
constexpr int kSeconds = 120;
volatile std::uint8_t sink = 0;  // keeps the reference's frames from being optimised away

double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void print(const char* what, std::vector<double> us) {
    std::sort(us.begin(), us.end());
    std::printf("%-44s min %9.1f us   median %9.1f us   max %9.1f us\n", what, us.front(), us[us.size() / 2],
                us.back());
}

// Ticks a message for kSeconds and prints the time of a tick and the CPU time of each second.
void run(const char* name, const QString& message, TextMode mode) {
    QDateTime now(QDate(2024, 6, 1), QTime(21, 7, 0), QTimeZone("Europe/Berlin"));
    const QDateTime start = now;
    LiveTextOptions options;
    options.message = message;
    options.look.mode = mode;
    options.look.speed = 20;
    LiveText live(options, [&now] { return now; });

    std::vector<double> ticks, seconds;
    int changed = 0;
    for (int s = 0; s < kSeconds; ++s) {
        const double cpu0 = threadCpuUs();
        for (int t = 0; t < kTicksASecond; ++t) {
            const auto elapsed = milliseconds((s * kTicksASecond + t) * 1000 / kTicksASecond);
            now = start.addMSecs(elapsed.count());
            const auto t0 = SteadyClock::now();
            changed += live.advance(elapsed) ? 1 : 0;
            ticks.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - t0).count());
        }
        seconds.push_back(threadCpuUs() - cpu0);
    }
    std::printf("%s (%d of %d ticks sent a new frame)\n", name, changed, kSeconds * kTicksASecond);
    print("  one tick", ticks);
    print("  CPU of one second at 20 px/s", seconds);
    std::sort(seconds.begin(), seconds.end());
    std::printf("  = %.3f %% of one core (median)\n", seconds[seconds.size() / 2] / 1e4);
}

// The reference: the pure function, drawing the glyphs again for every frame.
void runPure(const QString& text) {
    TextLook look;
    std::vector<double> us;
    for (int i = 0; i < kSeconds * kTicksASecond; ++i) {
        const auto t0 = SteadyClock::now();
        sink = renderText(text, look, milliseconds(i * 1000 / kTicksASecond))[0];
        us.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - t0).count());
    }
    std::printf("reference: renderText(\"%s\") from scratch each frame\n", qPrintable(text));
    print("  one frame", us);
    std::sort(us.begin(), us.end());
    std::printf("  = %.3f %% of one core at 25 frames per second (median)\n", us[us.size() / 2] * 25 / 1e4);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::printf("%d simulated seconds, %d ticks a second, Terminus 12 px\n\n", kSeconds, kTicksASecond);
    run("scroll left \"Open {time:HH:mm:ss}\" (the text changes every second)", "Open {time:HH:mm:ss}",
        TextMode::ScrollLeft);
    run("scroll left \"Open {time:HH:mm}\"", "Open {time:HH:mm}", TextMode::ScrollLeft);
    run("static \"{time:HH:mm}\" (wider than 16: scrolls)", "{time:HH:mm}", TextMode::Static);
    QTemporaryDir dir;
    QFile file(dir.filePath("temperature"));
    if (file.open(QIODevice::WriteOnly)) file.write("21.5 C\n");
    file.close();
    run("scroll left \"Out {file:...}\" (a stat each tick)", "Out {file:" + file.fileName() + "}",
        TextMode::ScrollLeft);
    run("static \"OK\" (stands: no new frames)", "OK", TextMode::Static);
    runPure("Open 21:07");
    return 0;
}
