// Load and save of a 10,000-frame .led file through the file commands, against plainly reading and
// writing the same bytes in the same run. Prints best, median and worst of each and the ratios.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "animation/animation.h"
#include "animation/led_format.h"
#include "core/context.h"
#include "core/layout.h"
#include "testing/fakes.h"

namespace {

using namespace glint;
using Clock = std::chrono::steady_clock;

// Answers every open and save request with path and chooses Discard at the save and recovery
// prompts, so the file commands run with no user. Each message is counted and echoed to stderr,
// and main fails if any arrives.
class PathDialogs : public Dialogs {
public:
    std::string path;
    int messages = 0;
    std::optional<std::string> openFile(const FileRequest&) override { return path; }
    std::optional<std::string> saveFile(const FileRequest&) override { return path; }
    void message(const std::string&, const std::string& text, MessageIcon) override {
        ++messages;
        std::fprintf(stderr, "message: %s\n", text.c_str());
    }
    SaveChoice askSaveChanges(const std::string&) override { return SaveChoice::Discard; }
    RecoveryChoice offerRecovery(const std::string&) override { return RecoveryChoice::Discard; }
};
struct Stats {
    double best, median, worst;
};
// The median is element size / 2 after sorting, so with 31 runs it is the sixteenth time. Needs at
// least one value.
Stats stats(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

template <class F>
double timeMs(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A ratio above 1 means the command is slower than the plain file operation.
void report(const char* what, const Stats& ours, const Stats& plain) {
    std::printf(
        "%s: command best %6.2f / median %6.2f / worst %6.2f ms; plain best %6.2f / median %6.2f / worst "
        "%6.2f ms;"
        " ratio of medians %.2f, of bests %.2f\n",
        what, ours.best, ours.median, ours.worst, plain.best, plain.median, plain.worst,
        ours.median / plain.median, ours.best / plain.best);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int kFrames = 10000;
    constexpr int kRuns = 31;

    QTemporaryDir dir;
    WindowState s;
    s.edition = Edition::AnimOnly;
    fakes::CountingRegisters port;
    PathDialogs dialogs;
    fakes::SettableClock clock;
    fakes::ScriptedRandom random{0.0};
    // ctx refers to s, so saveFile and loadFile below read and replace s.doc directly.
    Context ctx{s, port, dialogs, clock, random};

    std::mt19937 gen(7);
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(kFrames) * kCells);
    // Cells of 0 and 1 from a seeded generator, so every run builds the same animation.
    for (auto& cell : cells) cell = static_cast<std::uint8_t>(gen() & 1);
    s.doc.assign(std::move(cells));
    // A copy of the store, kept to compare with what the last load leaves in s.doc.
    const std::vector<std::uint8_t> original = s.doc.frameStore();
    std::string bytes;
    // bytes is built by appendLedLines from the same store. The plain write and read move these
    // bytes, and their count is printed as the file size.
    appendLedLines(bytes, original.data(), original.size());
    std::printf("file: %d frames, %zu bytes, %d runs each\n", kFrames, bytes.size(), kRuns);

    const QString ours = dir.filePath("ours.led");
    const QString plain = dir.filePath("plain.led");
    std::vector<double> saveMs, writeMs, syncedMs, loadMs, readMs;
    // Within each run, save, the two plain writes, load and the plain read follow one another, so
    // slow moments of the machine fall on all of them alike.
    for (int run = 0; run < kRuns; ++run) {
        // Set each run so that openFile and saveFile answer with ours.led. plain.led is used only
        // by the reference writes and reads.
        dialogs.path = ours.toStdString();
        saveMs.push_back(timeMs([&] { saveFile(ctx); }));
        writeMs.push_back(timeMs([&] {
            QFile f(plain);
            if (!f.open(QIODevice::WriteOnly) ||
                f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
                std::fprintf(stderr, "plain write failed\n");
        }));
        // Save goes through a temporary file that is synced to disk before it replaces the old one;
        // this reference pays for the same sync.
        syncedMs.push_back(timeMs([&] {
            QFile f(plain);
            if (!f.open(QIODevice::WriteOnly) ||
                f.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                    static_cast<qint64>(bytes.size()) ||
                !f.flush() || ::fdatasync(f.handle()) != 0)
                std::fprintf(stderr, "plain synced write failed\n");
        }));
        // Load reads back the file that save wrote earlier in the same run.
        loadMs.push_back(timeMs([&] { loadFile(ctx); }));
        readMs.push_back(timeMs([&] {
            QFile f(plain);
            if (!f.open(QIODevice::ReadOnly) || f.readAll().size() != static_cast<qint64>(bytes.size()))
                std::fprintf(stderr, "plain read failed\n");
        }));
    }
    // Only the last load is compared with the original, but messages counts across all runs, so a
    // message in any run fails the benchmark.
    if (s.doc.frameStore() != original || s.doc.frameCount() != kFrames || dialogs.messages != 0) {
        std::fprintf(stderr, "the loaded animation differs from the saved one\n");
        return 1;
    }
    report("save", stats(saveMs), stats(writeMs));
    report("save against a synced plain write", stats(saveMs), stats(syncedMs));
    report("load", stats(loadMs), stats(readMs));

    // Reading frames whose cells hold values other than 0 and 1 (as hand-edited files and other
    // programs write them) against the same number of frames of 0 and 1, from memory, in turns.
    std::vector<std::uint8_t> values(original.size());
    // The same cell count as the original, with values over 0..255, taken from the generator after
    // the draws for the first store.
    for (auto& v : values) v = static_cast<std::uint8_t>(gen() % 256);
    std::string valueBytes;
    appendLedLines(valueBytes, values.data(), values.size());
    std::vector<double> valuesUs, bitsUs;
    bool same = true;
    for (int run = 0; run < kRuns; ++run) {
        LedParse parsed;
        // Time per frame is ms * 1000 / kFrames, so 20 ms over 10,000 frames gives 2 us.
        valuesUs.push_back(timeMs([&] { parsed = parseLed(valueBytes); }) * 1000 / kFrames);
        // parsed.cells must equal the written values exactly, so cells other than 0 and 1 have to
        // come back unchanged.
        same &= parsed.cells == values;
        bitsUs.push_back(timeMs([&] { parsed = parseLed(bytes); }) * 1000 / kFrames);
        same &= parsed.cells == original;
    }
    if (!same) {
        std::fprintf(stderr, "a parsed store differs from the one written\n");
        return 1;
    }
    // The ratio of medians is above 1 when values of 0..255 parse more slowly than 0 and 1.
    const Stats v = stats(valuesUs), b = stats(bitsUs);
    std::printf(
        "parse, cells of 0-255: best %5.2f / median %5.2f / worst %5.2f us per frame; cells of "
        "0/1: best %5.2f / median %5.2f / worst %5.2f us per frame; ratio of medians %.2f\n",
        v.best, v.median, v.worst, b.best, b.median, b.worst, v.median / b.median);
    return 0;
}
