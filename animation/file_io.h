#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/timing.h"

namespace glint {

// Files larger than this are refused unread: a wrong pick must not exhaust memory.
inline constexpr qint64 kMaxReadBytes = qint64{64} * 1024 * 1024;

// The whole content of a regular file of at most kMaxReadBytes, or why it could not be had
// (in words that complete "The file ... was not loaded: ").
struct FileBytes {
    QByteArray bytes;
    std::string problem;  // empty on success
    [[nodiscard]] std::string_view view() const {
        return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
    }
};
FileBytes readRegularFile(const QString& path);

// An animation file (.led or .glint) read completely and checked; nothing is taken from a file
// with a problem.
struct LedFile {
    std::vector<std::uint8_t> cells;  // kCells * frameCount
    int frameCount = 0;
    Timing timing;        // what a .glint file says; none from a .led
    std::string problem;  // empty on success
    // Said after a successful read (a short last frame, padded with dark cells); may be empty.
    std::string notice;
};
LedFile readLedFile(const QString& path);
// A .glint file, or any file whose text starts as one does; else a .led file.
LedFile readAnimationFile(const QString& path);
// The path names a .glint file (by its extension).
bool isGlintPath(const QString& path);

// Writes the cells as a .led file through a temporary file that replaces the old one only when
// everything was written: the file is old or new, never torn. A file in a folder where no
// temporary file can be made is refused (never written in place). Returns the problem, or an
// empty text on success.
std::string writeLedFile(const QString& path, const std::vector<std::uint8_t>& cells);

// Writes the animation as a .glint file in the same way.
std::string writeGlintFile(const QString& path, const std::vector<std::uint8_t>& cells, const Timing& timing);

// Writes `bytes` as the whole file in the same way.
std::string writeWholeFile(const QString& path, std::string_view bytes);

}  // namespace glint
