/*
 * Implements the glintboard-convert command line. runConvert parses the arguments with
 * QCommandLineParser, readOptions checks every option into Settings, and the target's suffix
 * chooses the output: .led, .glint or an export format. readInput loads the source either as an
 * animation file or as a picture whose frames are imported with the conversion options. It yields
 * cell bytes and timing, plus a problem or a notice. The output branch then writes the store
 * directly, plays loop sections out into GIF frames with delays, or exports the stored frames.
 * Notes gathered on the way are printed only after a successful write.
 */
#include "imaging/convert_command.h"

#include <QColor>
#include <QCommandLineParser>
#include <QFileInfo>

#include "animation/file_io.h"
#include "animation/timing_text.h"
#include "imaging/frame_list.h"
#include "imaging/image_export.h"
#include "imaging/image_import.h"
#include "imaging/played_frames.h"

namespace glint {
namespace {

constexpr const char* kProgram = "glintboard-convert";

// What readOptions collects: picture conversion options, export options, and whether --frame was
// given.
struct Settings {
    ConvertOptions convert;
    ExportOptions exported;
    // Set by --frame; passed to exportFormatFor together with the target path.
    bool oneFrame = false;
};

// The suffix is compared without regard to case, so "A.LED" counts too.
bool isLed(const QString& path) { return QFileInfo(path).suffix().compare("led", Qt::CaseInsensitive) == 0; }

// An animation as read: its frames and their timing.
struct Animated {
    // Cell bytes, kCells per frame, frame 1 first.
    std::vector<std::uint8_t> store;
    Timing timing;
    // A non-empty problem means the read failed; a notice is printed without failing.
    std::string problem;
    std::string notice;
};

// A .led or .glint file, or a picture whose frames become the animation (an animated GIF's delays
// their durations).
Animated readInput(const QString& in, const ConvertOptions& options) {
    Animated a;
    // .led and .glint files go through the animation reader, and anything else is imported as a
    // picture.
    if (isLed(in) || isGlintPath(in)) {
        LedFile file = readAnimationFile(in);
        a.problem = std::move(file.problem);
        a.store = std::move(file.cells);
        a.timing = std::move(file.timing);
        return a;
    }
    ImportedFrames imported = importImageFile(in, options);
    a.problem = std::move(imported.problem);
    a.notice = std::move(imported.notice);
    if (!a.problem.empty()) return a;
    a.store = storeOfFrames(imported.frames);
    a.timing.durations.assign(imported.delaysMs.begin(), imported.delaysMs.end());
    // If timingProblem rejects the imported delays for this frame count, they are dropped and the
    // default timing is used instead of failing the read.
    if (!timingProblem(a.timing, static_cast<int>(imported.frames.size())).empty()) a.timing = {};
    return a;
}

// Reads the command line's options into `settings`; returns the first wrong one, or "".
std::string readOptions(const QCommandLineParser& parser, Settings& settings) {
    bool ok = true;
    const QString threshold = parser.value("threshold");
    // Anything other than "auto" must be an integer from 0 to 256; 256 lies above every cell
    // level.
    if (threshold != "auto") {
        const int t = threshold.toInt(&ok);
        if (!ok || t < 0 || t > 256) return "--threshold takes auto or a brightness 0-256";
        settings.convert.threshold = t;
    }
    settings.convert.invert = parser.isSet("invert");
    const QString fit = parser.value("fit");
    if (fit == "fit")
        settings.convert.fit = Fit::Fit;
    else if (fit == "fill")
        settings.convert.fit = Fit::Fill;
    else if (fit == "stretch")
        settings.convert.fit = Fit::Stretch;
    else
        return "--fit takes fit, fill or stretch";

    LedStyle& style = settings.exported.style;
    // toInt clears ok for text that is not a number; the range check then applies
    // kMinDotSize..kMaxDotSize.
    style.dotSize = parser.value("dot-size").toInt(&ok);
    if (!ok || style.dotSize < kMinDotSize || style.dotSize > kMaxDotSize)
        return "--dot-size takes " + std::to_string(kMinDotSize) + "-" + std::to_string(kMaxDotSize);
    const QString shape = parser.value("shape");
    if (shape == "round")
        style.shape = DotShape::Round;
    else if (shape == "square")
        style.shape = DotShape::Square;
    else
        return "--shape takes round or square";
    // Both colours are parsed by QColor, which takes names as well as hex forms; rgb() stores them
    // fully opaque.
    for (const auto& [option, colour] : {std::pair{"lit", &style.lit}, std::pair{"unlit", &style.unlit}}) {
        const QColor c(parser.value(option));
        if (!c.isValid()) return std::string("--") + option + " takes a colour such as #ff2828 or red";
        *colour = c.rgb();
    }
    settings.exported.intervalMs = parser.value("interval").toInt(&ok);
    // The upper bound is 65535 hundredths of a second, the largest delay a 16-bit GIF field holds.
    if (!ok || settings.exported.intervalMs < 10 || settings.exported.intervalMs > 655350)
        return "--interval takes 10-655350 milliseconds";
    if (parser.isSet("frame")) {
        const int frame = parser.value("frame").toInt(&ok);
        if (!ok || frame < 1) return "--frame takes a frame number from 1";
        settings.oneFrame = true;
        // The command line counts frames from 1 and the stored index from 0; this code does not
        // compare it with the frame count.
        settings.exported.frameIndex = static_cast<std::size_t>(frame - 1);
    }
    settings.exported.name = parser.value("name").toStdString();
    return {};
}

}  // namespace

int runConvert(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Converts animations of a 16 x 16 LED matrix: .led and .glint to each other, to an animated\n"
        ".gif (each frame's own duration, loop sections played out), a .png sprite sheet (or one\n"
        "frame with --frame) or a C/C++ header (.h), and pictures (.png, .gif with all its frames and\n"
        "their delays, .bmp, .jpg) to .led or .glint. No display is needed.");
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument("IN", "The file to read: .led, .glint or a picture.");
    parser.addPositionalArgument("OUT", "The file to write: .led, .glint, .gif, .png or .h.");
    parser.addOptions({
        {"threshold", "Pictures: lit from this brightness (0-256), or auto (Otsu's method).", "N", "auto"},
        {"invert", "Pictures: light the dark parts instead of the bright ones."},
        {"fit", "Pictures: fit (whole picture, shape kept), fill (square covered, shape kept) or stretch.",
         "how", "fit"},
        {"dot-size", "GIF and PNG: pixels per LED (1-64).", "pixels", "16"},
        {"shape", "GIF and PNG: LEDs as round dots or square pixels.", "round|square", "round"},
        {"lit", "GIF and PNG: colour of a lit LED.", "colour", "#ff2828"},
        {"unlit", "GIF and PNG: colour of an unlit LED.", "colour", "#460c0c"},
        {"interval", "GIF: how long a frame without its own duration is shown, in milliseconds.", "ms",
         "301"},
        {"frame", "PNG: write only this frame (1 = the first) instead of a sprite sheet.", "N"},
        {"name", "Header: the name of the arrays (default: from OUT's file name).", "identifier"},
    });
    // Prints the program name and the message to err and returns the status: 2 for a wrong command
    // line, 1 for a read or write failure.
    auto fail = [&](int status, const std::string& text) {
        std::fprintf(err, "%s: %s\n", kProgram, text.c_str());
        return status;
    };
    if (!parser.parse(arguments)) return fail(2, parser.errorText().toStdString());
    if (parser.isSet(help)) {
        // Puts kProgram in place of the placeholder and of the path the program was started with
        // in the usage line.
        QString text = parser.helpText().replace("<executable_name>", kProgram);
        if (!arguments.isEmpty()) text.replace("Usage: " + arguments.first(), QString("Usage: ") + kProgram);
        std::fputs(qPrintable(text), out);
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) return fail(2, "give the file to read and the file to write (see --help)");
    Settings settings;
    // Options are checked before any file is opened, so a wrong option never reads IN.
    if (const std::string wrong = readOptions(parser, settings); !wrong.empty()) return fail(2, wrong);
    const QString& in = files[0];
    const QString& target = files[1];

    const bool toLed = isLed(target);
    // Only targets other than .led and .glint need an export format; for those two,
    // settings.exported.format is not used.
    if (!toLed && !isGlintPath(target)) {
        const std::optional<ExportFormat> format = exportFormatFor(target, settings.oneFrame);
        if (!format) return fail(2, "OUT must end in .led, .glint, .gif, .png or .h");
        settings.exported.format = *format;
    }

    const Animated input = readInput(in, settings.convert);
    if (!input.problem.empty()) return fail(1, in.toStdString() + " was not read: " + input.problem);
    std::vector<std::string> notes;
    if (!input.notice.empty()) notes.push_back(input.notice);

    std::string problem;
    // The frame count for the final report. The GIF branch replaces it with the number of played
    // frames, which grows when loop sections are played out.
    std::size_t written = input.store.size() / kCells;
    const QFileInfo info(target);
    // For .led and .glint, an existing target that is a directory or another non-file is refused
    // before anything is written.
    if ((toLed || isGlintPath(target)) && info.exists() && !info.isFile()) {
        problem = "it is not a regular file";
    } else if (isGlintPath(target)) {
        problem = writeGlintFile(target, input.store, input.timing);
    } else if (toLed) {
        problem = writeLedFile(target, input.store);
        // The timing that .led cannot hold is reported as a note, and only after a successful
        // write.
        if (const std::string left = timingLeftOut(input.timing); !left.empty() && problem.empty())
            notes.push_back("a .led file holds frames only: " + left + " left out");
    } else if (settings.exported.format == ExportFormat::Gif) {
        // Each frame's own duration, sections played out; the interval for frames without one.
        PlayedFrames played = playedFrames(input.store, input.timing, settings.exported.intervalMs);
        problem = played.problem;
        if (problem.empty()) {
            // The played delays move into the export options so that exportFrames gets one per
            // played frame; gifDelayNote then reads them from there.
            settings.exported.delaysMs = std::move(played.delaysMs);
            written = played.frames.size();
            problem = exportFrames(target, played.frames, settings.exported);
            if (const std::string note = gifDelayNote(settings.exported.delaysMs);
                !note.empty() && problem.empty())
                notes.push_back(note);
        }
    } else {
        // PNG and header output take the stored frames as they are, with no timing and no loop
        // sections played out.
        problem = exportFrames(target, framesOfStore(input.store), settings.exported);
    }
    if (!problem.empty()) return fail(1, target.toStdString() + " was not written: " + problem);
    std::fprintf(out, "%s: %zu frame(s) written to %s\n", kProgram, written, qPrintable(target));
    for (const std::string& note : notes) std::fprintf(out, "%s: note: %s\n", kProgram, note.c_str());
    return 0;
}

}  // namespace glint
