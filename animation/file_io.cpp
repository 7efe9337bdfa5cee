#include "animation/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "animation/led_format.h"

namespace glint {
namespace {

std::string why(const QFileDevice& file) { return file.errorString().toStdString(); }

// Opens `file` for reading when it is a regular file within the size limit; else says why not.
// The checks are made on what was opened, so a path swapped meanwhile for a FIFO or a device
// cannot block the program: opening does not wait (O_NONBLOCK) and anything but a regular file is
// closed again unread.
std::string openRegularFile(QFile& file) {
    const QByteArray native = QFile::encodeName(file.fileName());
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return "it does not exist";
        return std::string("it cannot be opened (") + std::strerror(errno) + ")";
    }
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        problem = "it is not a regular file";
    else if (st.st_size > kMaxReadBytes)
        problem = "it is larger than 64 MiB";
    else if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        problem = "it cannot be opened (" + why(file) + ")";
    if (!problem.empty()) ::close(fd);
    return problem;
}

// Reads the open file piece by piece, no more than the limit allows even if it grows meanwhile.
template <class Take>
std::string readPieces(QFile& file, Take&& take) {
    constexpr qint64 kPiece = qint64{256} * 1024;
    QByteArray piece(kPiece, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 n = file.read(piece.data(), kPiece);
        if (n < 0) return "it cannot be read (" + why(file) + ")";
        if (n == 0) return {};
        total += n;
        if (total > kMaxReadBytes) return "it is larger than 64 MiB";
        take(std::string_view(piece.constData(), static_cast<std::size_t>(n)));
    }
}

bool writeAll(QSaveFile& file, std::string_view bytes) {
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// A file is written to a temporary file that replaces the old one only when `write` has written
// everything and the data reached the disk; on any failure the old file stays as it was.
template <class Write>
std::string writeThroughSaveFile(const QString& path, Write&& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return "it cannot be created (" + why(file) + ")";
    if (!write(file)) {
        std::string problem = "it cannot be written (" + why(file) + ")";
        file.cancelWriting();
        return problem;
    }
    if (!file.commit()) return "it cannot be written (" + why(file) + ")";
    return {};
}

}  // namespace

FileBytes readRegularFile(const QString& path) {
    FileBytes out;
    QFile file(path);
    out.problem = openRegularFile(file);
    if (out.problem.empty()) {
        out.problem = readPieces(file, [&](std::string_view piece) {
            out.bytes.append(piece.data(), static_cast<qsizetype>(piece.size()));
        });
    }
    if (!out.problem.empty()) out.bytes.clear();
    return out;
}

LedFile readLedFile(const QString& path) {
    LedFile out;
    QFile file(path);
    out.problem = openRegularFile(file);
    if (!out.problem.empty()) return out;
    // Each piece is parsed as it arrives, while it is still in the cache.
    LedReader reader(static_cast<std::size_t>(file.size()));
    out.problem = readPieces(file, [&](std::string_view piece) { reader.feed(piece); });
    if (!out.problem.empty()) return out;
    LedParse parse = reader.finish();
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
    constexpr std::size_t kChunkCells = std::size_t{64} * 1024;
    std::string chunk;
    chunk.reserve(kChunkCells * 7);
    return writeThroughSaveFile(path, [&](QSaveFile& file) {
        for (std::size_t k = 0; k < cells.size(); k += kChunkCells) {
            chunk.clear();
            appendLedLines(chunk, cells.data() + k, std::min(kChunkCells, cells.size() - k));
            if (!writeAll(file, chunk)) return false;
        }
        return true;
    });
}

std::string writeWholeFile(const QString& path, std::string_view bytes) {
    return writeThroughSaveFile(path, [&](QSaveFile& file) { return writeAll(file, bytes); });
}

}  // namespace glint
