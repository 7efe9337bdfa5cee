#include "imaging/convert_command.h"

#include <QColor>
#include <QCommandLineParser>
#include <QFileInfo>

#include "animation/file_io.h"
#include "imaging/frame_list.h"
#include "imaging/image_export.h"
#include "imaging/image_import.h"

namespace glint {
namespace {

constexpr const char* kProgram = "glintboard-convert";

struct Settings {
    ConvertOptions convert;
    ExportOptions exported;
    bool oneFrame = false;
};

bool isLed(const QString& path) { return QFileInfo(path).suffix().compare("led", Qt::CaseInsensitive) == 0; }

// Reads the command line's options into `settings`; returns the first wrong one, or "".
std::string readOptions(const QCommandLineParser& parser, Settings& settings) {
    bool ok = true;
    const QString threshold = parser.value("threshold");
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
    for (const auto& [option, colour] : {std::pair{"lit", &style.lit}, std::pair{"unlit", &style.unlit}}) {
        const QColor c(parser.value(option));
        if (!c.isValid()) return std::string("--") + option + " takes a colour such as #ff2828 or red";
        *colour = c.rgb();
    }
    settings.exported.intervalMs = parser.value("interval").toInt(&ok);
    if (!ok || settings.exported.intervalMs < 10 || settings.exported.intervalMs > 655350)
        return "--interval takes 10-655350 milliseconds";
    if (parser.isSet("frame")) {
        const int frame = parser.value("frame").toInt(&ok);
        if (!ok || frame < 1) return "--frame takes a frame number from 1";
        settings.oneFrame = true;
        settings.exported.frameIndex = static_cast<std::size_t>(frame - 1);
    }
    settings.exported.name = parser.value("name").toStdString();
    return {};
}

}  // namespace

int runConvert(const QStringList& arguments, std::FILE* out, std::FILE* err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Converts animations of a 16 x 16 LED matrix: .led to an animated .gif, a .png sprite sheet\n"
        "(or one frame with --frame) or a C/C++ header (.h), and pictures (.png, .gif with all its\n"
        "frames, .bmp, .jpg) to .led. No display is needed.");
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument("IN", "The file to read: .led or a picture.");
    parser.addPositionalArgument("OUT", "The file to write: .led, .gif, .png or .h.");
    parser.addOptions({
        {"threshold", "Pictures: lit from this brightness (0-256), or auto (Otsu's method).", "N", "auto"},
        {"invert", "Pictures: light the dark parts instead of the bright ones."},
        {"fit", "Pictures: fit (whole picture, shape kept), fill (square covered, shape kept) or stretch.",
         "how", "fit"},
        {"dot-size", "GIF and PNG: pixels per LED (1-64).", "pixels", "16"},
        {"shape", "GIF and PNG: LEDs as round dots or square pixels.", "round|square", "round"},
        {"lit", "GIF and PNG: colour of a lit LED.", "colour", "#ff2828"},
        {"unlit", "GIF and PNG: colour of an unlit LED.", "colour", "#460c0c"},
        {"interval", "GIF: how long each frame is shown, in milliseconds.", "ms", "301"},
        {"frame", "PNG: write only this frame (1 = the first) instead of a sprite sheet.", "N"},
        {"name", "Header: the name of the arrays (default: from OUT's file name).", "identifier"},
    });
    auto fail = [&](int status, const std::string& text) {
        std::fprintf(err, "%s: %s\n", kProgram, text.c_str());
        return status;
    };
    if (!parser.parse(arguments)) return fail(2, parser.errorText().toStdString());
    if (parser.isSet(help)) {
        QString text = parser.helpText().replace("<executable_name>", kProgram);
        if (!arguments.isEmpty()) text.replace("Usage: " + arguments.first(), QString("Usage: ") + kProgram);
        std::fputs(qPrintable(text), out);
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) return fail(2, "give the file to read and the file to write (see --help)");
    Settings settings;
    if (const std::string wrong = readOptions(parser, settings); !wrong.empty()) return fail(2, wrong);
    const QString& in = files[0];
    const QString& target = files[1];

    const bool toLed = isLed(target);
    if (!toLed) {
        const std::optional<ExportFormat> format = exportFormatFor(target, settings.oneFrame);
        if (!format) return fail(2, "OUT must end in .led, .gif, .png or .h");
        settings.exported.format = *format;
    }

    std::vector<FrameBytes> frames;
    if (isLed(in)) {
        LedFile led = readLedFile(in);
        if (!led.problem.empty()) return fail(1, in.toStdString() + " was not read: " + led.problem);
        frames = framesOfStore(led.cells);
    } else {
        ImportedFrames imported = importImageFile(in, settings.convert);
        if (!imported.problem.empty())
            return fail(1, in.toStdString() + " was not read: " + imported.problem);
        frames = std::move(imported.frames);
    }

    std::string problem;
    if (toLed) {
        const QFileInfo info(target);
        problem = info.exists() && !info.isFile() ? "it is not a regular file"
                                                  : writeLedFile(target, storeOfFrames(frames));
    } else {
        problem = exportFrames(target, frames, settings.exported);
    }
    if (!problem.empty()) return fail(1, target.toStdString() + " was not written: " + problem);
    std::fprintf(out, "%s: %zu frame(s) written to %s\n", kProgram, frames.size(), qPrintable(target));
    return 0;
}

}  // namespace glint
