#pragma once

#include <QFileSystemWatcher>
#include <QString>
#include <cstdint>
#include <map>

#include "livetext/tokens.h"

namespace glint {

// The most of a file that {file:PATH} reads: its first line, cut off after this many bytes.
inline constexpr int kMostFileBytes = 4096;

// Reads the first line of a regular file, at most kMostFileBytes of it, as UTF-8 without its line
// end and with control characters as spaces. Devices, pipes and folders are refused unread, so a
// message never waits on a pipe nor reads a device without end.
FileLine readFirstLine(const QString& path);

// The first lines of the files a message shows, kept between renders and read again when a file
// changes: the file system watcher tells of most changes at once (also a file replaced by another
// under its name, as editors save), and each call compares the file's size and modification time
// in case the watcher missed one. The watcher's part needs the application made first and a
// running event loop in its thread.
class WatchedFiles {
public:
    WatchedFiles();
    WatchedFiles(const WatchedFiles&) = delete;
    WatchedFiles& operator=(const WatchedFiles&) = delete;

    FileLine firstLine(const QString& path);
    // This object as the source of expandTokens; it must outlive the source.
    [[nodiscard]] FileSource source() {
        return [this](const QString& path) { return firstLine(path); };
    }

    // How often a file was read, for tests and the benchmark.
    [[nodiscard]] int reads() const { return reads_; }

private:
    struct Stamp {
        int error = 0;  // errno of stat, 0 when the file is there
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = 0, modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        FileLine line;
        Stamp stamp;
        bool stale = true;  // the watcher saw a change since the last read
    };
    static Stamp stampOf(const QString& path);
    void watch(const QString& path);
    void markStale(const QString& prefix);

    std::map<QString, Entry> entries_;
    QFileSystemWatcher watcher_;
    int reads_ = 0;
};

}  // namespace glint
