/*
 * Reads an image file into pictures of levels and then into frames. readImageLevels loads the
 * whole file, refuses it on claimed size or GIF frame count before decoding, then decodes frame by
 * frame under limits on frame count and total pixels. A first picture that carries the sheet texts
 * is split into tiles by readSheet instead. importImageFile converts the pictures to frames and
 * turns the count of raised GIF delays into a notice.
 */
#include "imaging/image_import.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "animation/file_io.h"
#include "imaging/gif_scan.h"
#include "imaging/gif_writer.h"
#include "imaging/played_frames.h"
#include "imaging/render.h"
#include "imaging/whole_file.h"

namespace glint {
namespace {

std::string sizeText(QSize size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height()) + " pixels";
}

std::string readProblem(const QImageReader& reader) {
    return "it cannot be read as a picture (" + reader.errorString().toStdString() + ")";
}

// The tiles of a sprite sheet that glintboard wrote, as pictures; false when the picture is no
// such sheet.
bool readSheet(const QImage& image, Fit fit, const ImportLimits& limits, ImageLevels& out) {
    // Both texts must parse as integers; when either is missing the picture is taken whole by the
    // caller.
    bool framesOk = false, columnsOk = false;
    const qint64 frames = image.text(kSheetFramesKey).toLongLong(&framesOk);
    const qint64 columns = image.text(kSheetColumnsKey).toLongLong(&columnsOk);
    if (!framesOk || !columnsOk) return false;
    // Returning true with a problem stops the caller instead of letting it import the sheet as one
    // picture.
    if (frames > limits.maxFrames) {
        out.problem = "it has more than " + std::to_string(limits.maxFrames) + " frames";
        return true;
    }
    const auto layoutWrong = [&] {
        out.problem = "its sprite sheet layout does not match its size";
        return true;
    };
    // Both fields are checked before any arithmetic on them: a sheet may claim any number.
    if (frames < 1 || columns < 1 || columns > frames) return layoutWrong();
    // Rows are rounded up: 10 frames in 4 columns need 3 rows.
    const qint64 rows = (frames + columns - 1) / columns;
    // Tiles must be square and fill the picture exactly: 64 x 48 with 4 columns and 3 rows gives
    // 16-pixel tiles, while 64 x 64 fails because 64 is not divisible by 3.
    if (image.width() % columns != 0 || image.height() % rows != 0 ||
        image.width() / columns != image.height() / rows)
        return layoutWrong();
    const int side = static_cast<int>(image.width() / columns);
    // Tiles go row by row, so frame 5 with 4 columns sits at column 1, row 1; tiles past the last
    // frame in the bottom row are skipped.
    for (qint64 i = 0; i < frames; ++i) {
        const QRect tile(static_cast<int>(i % columns) * side, static_cast<int>(i / columns) * side, side,
                         side);
        out.pictures.push_back(cellLevels(image.copy(tile), fit));
    }
    return true;
}

}  // namespace

ImageLevels readImageLevels(const QString& path, Fit fit, const ImportLimits& limits) {
    ImageLevels out;
    // The whole file is read first so the GIF scan and the cut-short check can see its bytes, and
    // the decoder reads from memory.
    FileBytes file = readRegularFile(path);
    if (!file.problem.empty()) {
        out.problem = file.problem;
        return out;
    }
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(limits.allocationMb);
    if (!reader.canRead()) {
        out.problem = "it is not a picture that can be read (PNG, GIF, BMP or JPEG)";
        return out;
    }
    // Checked before decoding, so a cut-short file gets this message rather than a decoder error.
    if (looksCutShort(file.bytes, reader.format())) {
        out.problem = "it is cut short";
        return out;
    }
    QSize size = reader.size();
    // For a GIF, the scanned width and height replace the reader's size in the memory check below.
    const GifScan gif = scanGif(file.bytes);
    if (gif.isGif) {
        if (!gif.problem.empty()) {
            out.problem = gif.problem;
            return out;
        }
        if (gif.frames > limits.maxFrames) {
            out.problem = "it has more than " + std::to_string(limits.maxFrames) + " frames";
            return out;
        }
        size = QSize(gif.width, gif.height);
    }
    // Four bytes per pixel against the limit in bytes, in 64 bits: at 128 MB (134217728 bytes) a
    // 6000 x 6000 picture needs 144000000 and is refused.
    if (size.isValid() &&
        qint64{size.width()} * size.height() * 4 > qint64{limits.allocationMb} * 1024 * 1024) {
        out.problem = "it is too large (" + sizeText(size) + ")";
        return out;
    }

    qint64 pixels = 0;
    for (;;) {
        // This fires only when another frame is still there to read, so a file with exactly
        // maxFrames frames passes.
        if (static_cast<int>(out.pictures.size()) == limits.maxFrames) {
            out.problem = "it has more than " + std::to_string(limits.maxFrames) + " frames";
            break;
        }
        QImage image;
        if (!reader.read(&image)) {
            out.problem = readProblem(reader);
            break;
        }
        // Summed over every decoded frame, so many small frames cannot together take unbounded
        // time.
        pixels += qint64{image.width()} * image.height();
        if (pixels > limits.maxTotalPixels) {
            out.problem = "its frames are too large together";
            break;
        }
        // Only the first picture is tried as a sheet; when readSheet takes it, its tiles or its
        // problem end the loop.
        if (out.pictures.empty() && readSheet(image, fit, limits, out)) break;
        out.pictures.push_back(cellLevels(image, fit));
        // Delays are matched by position; a frame beyond the scanned delays gets none, and the
        // mismatch then drops every delay below.
        if (gif.isGif && out.pictures.size() <= gif.delaysMs.size()) {
            // The frame's delay as the file says it (the reader shows short ones at 100 ms).
            const int delay = gif.delaysMs[out.pictures.size() - 1];
            // A 10 ms delay becomes 20 ms and counts once toward the notice.
            out.raisedDelays += delay < kMinGifDelayMs ? 1 : 0;
            out.delaysMs.push_back(std::max(delay, kMinGifDelayMs));
        }
        // A still format, or an animation with no further frame, ends the loop.
        if (!reader.supportsAnimation() || !reader.canRead()) break;
    }
    // On any problem no pictures are returned, so a caller never gets part of a file.
    if (!out.problem.empty()) out.pictures.clear();
    // Delays are kept only for two or more pictures with one delay each; a one-frame GIF or a
    // sheet returns none.
    if (!out.problem.empty() || out.pictures.size() < 2 || out.delaysMs.size() != out.pictures.size()) {
        out.delaysMs.clear();  // a still picture has no rhythm to keep
        out.raisedDelays = 0;
    }
    return out;
}

ImportedFrames importImageFile(const QString& path, const ConvertOptions& options,
                               const ImportLimits& limits) {
    ImportedFrames out;
    ImageLevels levels = readImageLevels(path, options.fit, limits);
    out.problem = std::move(levels.problem);
    // On a problem, readImageLevels has already cleared the delays and the raised count, so the
    // delays and the notice come out empty too.
    if (out.problem.empty()) out.frames = toFrames(levels.pictures, options);
    out.delaysMs = std::move(levels.delaysMs);
    out.notice = raisedDelayNote(levels.raisedDelays);
    return out;
}

}  // namespace glint
