// Animated GIF export against gifsicle and ImageMagick, when they are installed: the size of our
// files against what `gifsicle -O2` and `-O3` make of them, and against ImageMagick's
// `-layers Optimize`, over a corpus of 45 animations (9 kinds of motion in 5 dot styles); the
// time to export the corpus and a 10,000-frame animation against the time the tools take on the
// same files; and the import of a 1,000-frame GIF against gifsicle reading and unoptimizing it.
// Times are min / median / max over the rounds; the tools' times include starting a process.
//
//   image_bench [rounds, 3]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench/gif_corpus.h"
#include "imaging/image_export.h"
#include "imaging/image_import.h"

namespace {

using namespace glint;
using namespace glint::bench;

struct Spread {
    double min = 0, median = 0, max = 0;
};

// Sorts its own copy and takes the ends and the middle element. For an even count it takes the
// upper middle, so four values give index 2. Empty input gives all zeros.
Spread spread(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// Calls f rounds times, timing each call on its own in nanoseconds and converting to milliseconds.
// With one round, min, median and max are the same value.
Spread timeMs(int rounds, const std::function<void()>& f) {
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return spread(ms);
}

QString spreadText(const Spread& s, const char* unit) {
    return QString::asprintf("%8.1f / %8.1f / %8.1f %s", s.min, s.median, s.max, unit);
}

// An installed tool, or empty.
QString tool(const QStringList& names, const QByteArray& versionMark) {
    // Tries the names in order and returns the first executable on PATH whose --version output
    // contains versionMark, waiting up to ten seconds for it. A same-named program without the
    // mark is passed over.
    for (const QString& name : names) {
        const QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty()) continue;
        QProcess p;
        p.start(path, {QStringLiteral("--version")});
        if (p.waitForFinished(10000) && p.readAll().contains(versionMark)) return path;
    }
    return {};
}

// Counts as success only if the process finishes within ten minutes, exits normally and returns 0.
// A timeout or a failed start counts as failure.
bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// One corpus file. Its name is the base of every output path, so names must differ between
// entries.
struct Entry {
    QString name;
    Frames frames;
    ExportOptions options;
};

// A ratio below 1 means our file is the smaller one. Returns the median.
double ratioSpread(const std::vector<double>& ratios, const char* what) {
    const Spread s = spread(ratios);
    std::printf("  size against %-24s median %.3f  max %.3f  min %.3f\n", what, s.median, s.max, s.min);
    return s.median;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The first argument sets the rounds. A non-number gives 0 from atoi, which max raises to 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // All outputs go into this temporary directory, which is removed when main returns.
    QTemporaryDir dir;
    const QString gifsicle = tool({QStringLiteral("gifsicle")}, "Gifsicle");
    const QString magick =
        tool({QStringLiteral("magick"), QStringLiteral("convert-im6.q16"), QStringLiteral("convert")},
             "ImageMagick");
    std::printf("image_bench: %d rounds; gifsicle %s; ImageMagick %s\n", rounds,
                gifsicle.isEmpty() ? "is not installed (apt install gifsicle): its comparisons are left out"
                                   : qPrintable(gifsicle),
                magick.isEmpty() ? "is not installed (apt install imagemagick): its comparisons are left out"
                                 : qPrintable(magick));

    // Nine kinds times five styles gives 45 entries, each named kind-style, for example
    // bounce-round16.
    std::vector<Entry> corpus;
    const struct {
        const char* name;
        DotShape shape;
        int size;
    } styles[] = {{"round16", DotShape::Round, 16},
                  {"round8", DotShape::Round, 8},
                  {"round4", DotShape::Round, 4},
                  {"square1", DotShape::Square, 1},
                  {"square8", DotShape::Square, 8}};
    for (const auto& [kind, frames] : corpusAnimations())
        for (const auto& style : styles) {
            // Options start from their defaults; only the dot shape and size are set for each
            // style.
            Entry e{QStringLiteral("%1-%2").arg(QLatin1String(kind), QLatin1String(style.name)), frames, {}};
            e.options.style.shape = style.shape;
            e.options.style.dotSize = style.size;
            corpus.push_back(e);
        }
    // Our files end in .gif, gifsicle's in the level itself (name-O2), and ImageMagick's in
    // .im.gif.
    const auto path = [&dir](const QString& name, const char* suffix) {
        return dir.filePath(name + QLatin1String(suffix));
    };

    // Every export, check and tool run is folded in with &=. One failure makes the last line say
    // NO and the exit code 1, but the benchmark still runs to the end.
    bool ok = true;
    // Each round rewrites all 45 files, so the checks and the tools below read the files from the
    // last round.
    const Spread ours = timeMs(rounds, [&] {
        for (const Entry& e : corpus) ok &= exportFrames(path(e.name, ".gif"), e.frames, e.options).empty();
    });
    // Reading the files back after the timed loop keeps the import out of the export time.
    for (const Entry& e : corpus) {  // every GIF reads back as the frames it was made of
        const ImportedFrames back = importImageFile(path(e.name, ".gif"), {});
        if (!back.problem.empty() || back.frames != e.frames) {
            std::fprintf(stderr, "%s does not read back as its frames\n", qPrintable(e.name));
            ok = false;
        }
    }
    std::printf("corpus of %zu GIFs\n", corpus.size());
    std::printf("  export, ours               %s\n", qPrintable(spreadText(ours, "ms")));
    std::vector<double> o2, o3, im;
    qint64 oursBytes = 0, o2Bytes = 0;
    // For each level gifsicle reads our GIF and writes an optimized copy, over all rounds. Each
    // time includes starting one process per file.
    if (!gifsicle.isEmpty()) {
        for (const char* level : {"-O2", "-O3"}) {
            const Spread t = timeMs(rounds, [&] {
                for (const Entry& e : corpus)
                    ok &= run(gifsicle, {QLatin1String(level), path(e.name, ".gif"), QStringLiteral("-o"),
                                         path(e.name, level)});
            });
            std::printf("  gifsicle %s of ours       %s\n", level, qPrintable(spreadText(t, "ms")));
        }
    }
    if (!magick.isEmpty()) {  // one round: it takes a minute
        const Spread t = timeMs(1, [&] {
            for (const Entry& e : corpus)
                ok &=
                    run(magick, {path(e.name, ".gif"), QStringLiteral("-coalesce"), QStringLiteral("-layers"),
                                 QStringLiteral("Optimize"), path(e.name, ".im.gif")});
        });
        std::printf("  ImageMagick -coalesce -layers Optimize of ours, one round %s\n",
                    qPrintable(spreadText(t, "ms")));
    }
    // Sizes are read from disk after every tool has run. Each ratio is our size over the tool's,
    // so 1200 bytes against 1000 gives 1.2.
    for (const Entry& e : corpus) {
        const qint64 size = QFileInfo(path(e.name, ".gif")).size();
        oursBytes += size;
        if (!gifsicle.isEmpty()) {
            const qint64 s2 = QFileInfo(path(e.name, "-O2")).size();
            o2Bytes += s2;
            o2.push_back(static_cast<double>(size) / static_cast<double>(s2));
            o3.push_back(static_cast<double>(size) /
                         static_cast<double>(QFileInfo(path(e.name, "-O3")).size()));
        }
        if (!magick.isEmpty())
            im.push_back(static_cast<double>(size) /
                         static_cast<double>(QFileInfo(path(e.name, ".im.gif")).size()));
    }
    std::printf("  ours: %lld bytes in all", static_cast<long long>(oursBytes));
    if (!gifsicle.isEmpty()) std::printf("; gifsicle -O2: %lld bytes", static_cast<long long>(o2Bytes));
    std::printf("\n");
    if (!o2.empty()) {
        ratioSpread(o2, "gifsicle -O2 (ours / it)");
        ratioSpread(o3, "gifsicle -O3 (ours / it)");
        // Sorts indices rather than the ratios, so each ratio stays paired with its corpus name.
        // The order is descending, so the files where ours is largest relative to -O2 come first.
        std::vector<std::size_t> order(o2.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&o2](std::size_t a, std::size_t b) { return o2[a] > o2[b]; });
        std::printf("  largest against -O2:");
        // Prints at most four, with a comma after each but the fourth.
        for (std::size_t i = 0; i < std::min<std::size_t>(4, order.size()); ++i)
            std::printf(" %s %.3f%s", qPrintable(corpus[order[i]].name), o2[order[i]], i < 3 ? "," : "");
        std::printf(
            "\n  (gifsicle merges a frame equal to the one before into it, adding up their delays; ours "
            "keeps\n"
            "  every frame, so that the GIF reads back as the frames it was made of)\n");
    }
    if (!im.empty()) ratioSpread(im, "ImageMagick (ours / it)");

    // The long animation: the bouncing ball of the corpus, 10,000 frames of round dots of 16.
    std::mt19937 random(42);
    // bounce is also the first draw from seed 42 in corpusAnimations, so the first 60 of these
    // frames equal the corpus's bounce.
    const Frames many = bounce(random, 10000);
    const ExportOptions options;
    const QString manyGif = dir.filePath("many.gif");
    // The file is rewritten in every round; the size printed below is the last round's.
    const Spread longExport = timeMs(rounds, [&] { ok &= exportFrames(manyGif, many, options).empty(); });
    std::printf("10,000 frames (256 x 256)\n  export, ours               %s, %lld bytes\n",
                qPrintable(spreadText(longExport, "ms")), static_cast<long long>(QFileInfo(manyGif).size()));
    if (!gifsicle.isEmpty()) {
        const Spread t = timeMs(rounds, [&] {
            ok &= run(gifsicle, {"-O2", manyGif, "-o", dir.filePath("many-O2.gif")});
        });
        const double ratio = static_cast<double>(QFileInfo(manyGif).size()) /
                             static_cast<double>(QFileInfo(dir.filePath("many-O2.gif")).size());
        std::printf("  gifsicle -O2 of ours       %s, %lld bytes (ours / it %.3f)\n",
                    qPrintable(spreadText(t, "ms")),
                    static_cast<long long>(QFileInfo(dir.filePath("many-O2.gif")).size()), ratio);
    }
    if (!magick.isEmpty())
        std::printf("  ImageMagick: left out (it would hold every frame whole in memory)\n");

    // The first 1,000 of those frames are exported once, outside any timing, and every import
    // round reads that file.
    const Frames some(many.begin(), many.begin() + 1000);
    const QString someGif = dir.filePath("some.gif");
    ok &= exportFrames(someGif, some, options).empty();
    std::size_t imported = 0;
    // The comparison with the exported frames runs inside the timed call, so each import time
    // includes it.
    const Spread in = timeMs(rounds, [&] {
        const ImportedFrames back = importImageFile(someGif, {});
        ok &= back.problem.empty() && back.frames == some;
        imported = back.frames.size();
    });
    std::printf("import of a 1,000-frame GIF (256 x 256)\n  ours                       %s\n",
                qPrintable(spreadText(in, "ms")));
    // -U writes the file back with every frame unoptimized, as the printed label says.
    if (!gifsicle.isEmpty()) {
        const Spread t = timeMs(rounds, [&] {
            ok &= run(gifsicle, {"-U", someGif, "-o", dir.filePath("some-U.gif")});
        });
        std::printf("  gifsicle -U (read, unoptimize, write) %s\n", qPrintable(spreadText(t, "ms")));
    }
    std::printf("imported %zu frames, all equal to those exported; every export and tool run succeeded: %s\n",
                imported, ok ? "yes" : "NO");
    // The exit code carries the same result as the last printed line.
    return ok ? 0 : 1;
}
