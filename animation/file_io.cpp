#include "animation/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "animation/led_format.h"
#include "core/state.h"

namespace glint {
namespace {

// Save writes at most " 255 " and CR LF per cell: every file it writes is within the read limit.
static_assert(qint64{kMaxFrames} * kCells * 7 <= kMaxReadBytes);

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

// Why a QSaveFile could not be opened. A file is never written in place (where a full disk or a
// crash halfway would leave it torn), so an existing file in a folder that takes no new file
// cannot be saved at all; the user is told so, and where to go instead.
std::string cannotCreate(const QSaveFile& file) {
    const QFileInfo target(file.fileName());
    if (target.exists() && !QFileInfo(target.absolutePath()).isWritable())
        return "no temporary file can be made in its folder (" + why(file) +
               "), and it is never overwritten in place, where a full disk or a crash would leave it "
               "torn: save it in another folder with Save As";
    return "it cannot be created (" + why(file) + ")";
}

// A file is written to a temporary file that replaces the old one only when `write` has written
// everything and the data reached the disk; on any failure the old file stays as it was.
template <class Write>
std::string writeThroughSaveFile(const QString& path, Write&& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return cannotCreate(file);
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
            if (parse.lastFrameLines != 0)
                out.notice = "its last frame had only " + std::to_string(parse.lastFrameLines) +
                             " of 256 lines, so the rest of that frame is dark";
            break;
        case LedProblem::NoLines:
            out.problem = "it is empty";
            break;
        case LedProblem::ValueOutOfRange:
            out.problem = "line " + std::to_string(parse.line) + " holds a value outside 0–255";
            break;
        case LedProblem::NotCellLine:
            out.problem = "it is not an animation file (line " + std::to_string(parse.line) +
                          " holds something other than an LED value from 0 to 255)";
            break;
        case LedProblem::TooManyFrames:
            out.problem = "it holds more than " + std::to_string(kMaxFrames) +
                          " frames, the most an animation can have";
            break;
        case LedProblem::NotText:
            out.problem = "it is not an animation file";
            break;
    }
    return out;
}

namespace {

// Why Save must leave `path` alone: it is, or a symlink leads to, something other than a regular
// file (a device, FIFO, socket or folder). Empty when it is a regular file or does not exist.
std::string notRegular(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a regular file";
    if (S_ISFIFO(st.st_mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// The cause of a failed write, read from errno at once: QSaveFile reports a full disk as
// "Unknown error".
std::string writeFailure(const QFileDevice& file, int error) {
    if (error != 0) return "it cannot be written (" + std::string(std::strerror(error)) + ")";
    return "it cannot be written (" + why(file) + ")";
}

}  // namespace

std::string writeLedFile(const QString& path, const std::vector<std::uint8_t>& cells) {
    if (std::string problem = notRegular(path); !problem.empty()) return problem;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return cannotCreate(file);
    constexpr std::size_t kChunkCells = std::size_t{64} * 1024;
    std::string chunk;
    chunk.reserve(kChunkCells * 7);
    for (std::size_t k = 0; k < cells.size(); k += kChunkCells) {
        chunk.clear();
        appendLedLines(chunk, cells.data() + k, std::min(kChunkCells, cells.size() - k));
        errno = 0;
        const qint64 written = file.write(chunk.data(), static_cast<qint64>(chunk.size()));
        if (written != static_cast<qint64>(chunk.size())) {
            int error = errno;
            // A short write sets no error; writing the rest once more tells why (a full disk).
            if (error == 0 && written >= 0 && file.handle() >= 0 &&
                ::write(file.handle(), chunk.data() + written,
                        chunk.size() - static_cast<std::size_t>(written)) < 0)
                error = errno;
            std::string problem = writeFailure(file, error);
            file.cancelWriting();
            return problem;
        }
    }
    // Checked again just before the rename: the target may have been swapped meanwhile.
    if (std::string problem = notRegular(path); !problem.empty()) {
        file.cancelWriting();
        return problem;
    }
    errno = 0;
    if (!file.commit()) return writeFailure(file, errno);
    return {};
}

std::string writeWholeFile(const QString& path, std::string_view bytes) {
    if (std::string problem = notRegular(path); !problem.empty()) return problem;
    return writeThroughSaveFile(path, [&](QSaveFile& file) { return writeAll(file, bytes); });
}

}  // namespace glint
