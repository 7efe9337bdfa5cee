// Export of 10,000 frames to an animated GIF and import of a 1,000-frame GIF, against writing and
// reading the same frames as .led in the same run. Prints best, median and worst of each and the
// ratios of the medians.
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "animation/file_io.h"
#include "imaging/frame_list.h"
#include "imaging/image_export.h"
#include "imaging/image_import.h"

namespace {

using namespace glint;
using Clock = std::chrono::steady_clock;

struct Stats {
    double best, median, worst;
};

template <class F>
Stats measure(int runs, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

void report(const char* what, const Stats& s, const Stats& reference) {
    std::printf(
        "%-42s best %8.1f / median %8.1f / worst %8.1f ms  (.led reference median %7.1f ms, ratio %.1f)\n",
        what, s.best, s.median, s.worst, reference.median, s.median / reference.median);
}

// A lit ball bouncing over a sparse random background: a few cells change from frame to frame.
std::vector<FrameBytes> animation(std::size_t count) {
    std::mt19937 random(42);
    std::vector<FrameBytes> frames(count);
    FrameBytes background{};
    for (auto& cell : background) cell = random() % 8 == 0 ? 1 : 0;
    int x = 3, y = 5, dx = 1, dy = 1;
    for (FrameBytes& f : frames) {
        f = background;
        for (int r = y; r < y + 3; ++r)
            for (int c = x; c < x + 3; ++c) f[cellIndex(r, c)] = 1;
        if (x + dx < 0 || x + dx > 13) dx = -dx;
        if (y + dy < 0 || y + dy > 13) dy = -dy;
        x += dx;
        y += dy;
        if (random() % 16 == 0) background[random() % kCells] ^= 1;
    }
    return frames;
}

}  // namespace

int main() {
    QTemporaryDir dir;
    const std::vector<FrameBytes> many = animation(10000);
    const std::vector<std::uint8_t> manyStore = storeOfFrames(many);
    ExportOptions options;  // round dots of 16 pixels: 256 x 256 frames

    bool ok = true;
    const Stats gifOut =
        measure(3, [&] { ok &= exportFrames(dir.filePath("many.gif"), many, options).empty(); });
    const Stats ledOut = measure(3, [&] { ok &= writeLedFile(dir.filePath("many.led"), manyStore).empty(); });
    report("export 10,000 frames to GIF (256 x 256)", gifOut, ledOut);

    const std::vector<FrameBytes> some(many.begin(), many.begin() + 1000);
    ok &= exportFrames(dir.filePath("some.gif"), some, options).empty();
    ok &= writeLedFile(dir.filePath("some.led"), storeOfFrames(some)).empty();
    std::size_t imported = 0;
    const Stats gifIn = measure(5, [&] {
        const ImportedFrames back = importImageFile(dir.filePath("some.gif"), {});
        ok &= back.problem.empty();
        imported = back.frames.size();
        ok &= back.frames == some;
    });
    const Stats ledIn = measure(5, [&] { ok &= readLedFile(dir.filePath("some.led")).problem.empty(); });
    report("import a 1,000-frame GIF (256 x 256)", gifIn, ledIn);
    std::printf("imported %zu frames, all equal to those exported: %s\n", imported, ok ? "yes" : "NO");
    return ok ? 0 : 1;
}
