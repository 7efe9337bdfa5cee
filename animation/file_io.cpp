#include "animation/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "animation/led_format.h"

namespace glint {
namespace {

std::string why(const QFileDevice& file) { return file.errorString().toStdString(); }

}  // namespace

FileBytes readRegularFile(const QString& path) {
    FileBytes out;
    const QFileInfo info(path);
    if (!info.exists()) {
        out.problem = "it does not exist";
        return out;
    }
    // A folder, a FIFO or a device could hang the program or never end.
    if (!info.isFile()) {
        out.problem = "it is not a regular file";
        return out;
    }
    if (info.size() > kMaxReadBytes) {
        out.problem = "it is larger than 64 MiB";
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.problem = "it cannot be opened (" + why(file) + ")";
        return out;
    }
    // Read no more than the limit allows, even if the file grows meanwhile.
    out.bytes.resize(static_cast<std::size_t>(std::min(info.size(), kMaxReadBytes) + 1));
    qint64 got = 0;
    while (got < static_cast<qint64>(out.bytes.size())) {
        const qint64 n = file.read(out.bytes.data() + got, static_cast<qint64>(out.bytes.size()) - got);
        if (n < 0) {
            out.problem = "it cannot be read (" + why(file) + ")";
            out.bytes.clear();
            return out;
        }
        if (n == 0) break;
        got += n;
    }
    if (got > kMaxReadBytes) {
        out.problem = "it is larger than 64 MiB";
        out.bytes.clear();
        return out;
    }
    out.bytes.resize(static_cast<std::size_t>(got));
    return out;
}

LedFile readLedFile(const QString& path) {
    LedFile out;
    FileBytes file = readRegularFile(path);
    if (!file.problem.empty()) {
        out.problem = std::move(file.problem);
        return out;
    }
    LedParse parse = parseLed(file.bytes);
    switch (parse.problem) {
        case LedProblem::None:
            out.cells = std::move(parse.cells);
            out.frameCount = parse.frameCount;
            break;
        case LedProblem::NoLines:
            out.problem = "it is empty";
            break;
        case LedProblem::ValueOutOfRange:
            out.problem = "line " + std::to_string(parse.line) + " holds a value outside 0–255";
            break;
        case LedProblem::TooManyFrames:
            out.problem = "it holds too many frames";
            break;
    }
    return out;
}

std::string writeLedFile(const QString& path, const std::vector<std::uint8_t>& cells) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return "it cannot be created (" + why(file) + ")";
    constexpr std::size_t kChunkCells = 16 * 1024;
    std::string chunk;
    chunk.reserve(kChunkCells * 7);
    for (std::size_t k = 0; k < cells.size(); k += kChunkCells) {
        chunk.clear();
        appendLedLines(chunk, cells.data() + k, std::min(kChunkCells, cells.size() - k));
        if (file.write(chunk.data(), static_cast<qint64>(chunk.size())) !=
            static_cast<qint64>(chunk.size())) {
            const std::string problem = "it cannot be written (" + why(file) + ")";
            file.cancelWriting();
            return problem;
        }
    }
    if (!file.commit()) return "it cannot be written (" + why(file) + ")";
    return {};
}

}  // namespace glint
