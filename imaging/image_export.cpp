/*
 * Turns a list of LED frames into a file. exportFormatFor picks the format from the file
 * extension. exportFrames checks the common inputs, then the chosen format's own inputs, before
 * any file is opened. Each format's bytes are produced inside a callback given to writeOutputFile,
 * so a problem found while writing leaves an earlier file untouched.
 */
#include "imaging/image_export.h"

#include <QFileInfo>
#include <QImageWriter>

#include "imaging/c_header.h"
#include "imaging/gif_writer.h"
#include "imaging/output_file.h"

namespace glint {
namespace {

// Encodes straight into the open device through Qt's image writer; an encoder failure is returned
// with the writer's own message.
std::string writePng(QIODevice& out, const QImage& image) {
    QImageWriter writer(&out, "png");
    if (!writer.write(image)) return "the PNG cannot be written (" + writer.errorString().toStdString() + ")";
    return {};
}

}  // namespace

std::optional<ExportFormat> exportFormatFor(const QString& path, bool oneFrame) {
    // The suffix is lower-cased, so "Anim.GIF" gives Gif like "anim.gif"; a name with no extension
    // has an empty suffix and gets no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "gif") return ExportFormat::Gif;
    if (suffix == "png") return oneFrame ? ExportFormat::PngFrame : ExportFormat::PngSheet;
    if (suffix == "h" || suffix == "hpp" || suffix == "hh") return ExportFormat::CHeader;
    return std::nullopt;
}

std::string exportFrames(const QString& path, const std::vector<FrameBytes>& frames,
                         const ExportOptions& options) {
    // Checked once here, before the switch, so no format has to handle an empty list.
    if (frames.empty()) return "there are no frames";
    if (options.style.dotSize < kMinDotSize || options.style.dotSize > kMaxDotSize)
        return "the dot size must lie in " + std::to_string(kMinDotSize) + "-" + std::to_string(kMaxDotSize);
    switch (options.format) {
        case ExportFormat::Gif:
            // A delay list, when given, replaces the interval, so the interval is checked only
            // when there is no list.
            if (options.delaysMs.empty() && (options.intervalMs < 1 || options.intervalMs > 655350))
                return "the frame interval must lie in 1-655350 ms";
            if (!options.delaysMs.empty() && options.delaysMs.size() != frames.size())
                return "there is not one delay for each frame";
            return writeOutputFile(path, [&](QIODevice& out) {
                return options.delaysMs.empty() ? writeGif(out, frames, options.style, options.intervalMs)
                                                : writeGif(out, frames, options.style, options.delaysMs);
            });
        case ExportFormat::PngFrame: {
            // frameIndex is unsigned, so only the upper bound needs checking; the message counts
            // from 1, so index 3 of a 3-frame list reads "there is no frame 4".
            if (options.frameIndex >= frames.size())
                return "there is no frame " + std::to_string(options.frameIndex + 1);
            // Rendered before writeOutputFile opens the file, so the callback only encodes.
            const QImage image = renderFrame(frames[options.frameIndex], options.style);
            return writeOutputFile(path, [&](QIODevice& out) { return writePng(out, image); });
        }
        case ExportFormat::PngSheet: {
            const Sheet sheet = renderSheet(frames, options.style);
            // A sheet over the pixel limit or out of memory is refused here, before any file is
            // created.
            if (!sheet.problem.empty()) return sheet.problem;
            return writeOutputFile(path, [&](QIODevice& out) { return writePng(out, sheet.image); });
        }
        case ExportFormat::CHeader: {
            // A given name wins; otherwise completeBaseName drops only the last suffix, so
            // "leds.anim.h" gives "leds.anim" before cIdentifier turns it into the arrays' name.
            const std::string name = cIdentifier(
                options.name.empty() ? QFileInfo(path).completeBaseName().toStdString() : options.name);
            const std::string text = cHeader(frames, name);
            return writeOutputFile(path, [&](QIODevice& out) {
                const auto size = static_cast<qint64>(text.size());
                // A short write counts as a problem, which makes writeOutputFile discard the
                // temporary file.
                return out.write(text.data(), size) == size ? std::string()
                                                            : std::string("it cannot be written");
            });
        }
    }
    // Reached only for a value outside the four enumerators, since every case returns.
    return {};
}

}  // namespace glint
