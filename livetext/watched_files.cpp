#include "livetext/watched_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>

namespace glint {
namespace {

QString errorText(int error) {
    if (error == ENOENT || error == ENOTDIR)
        return QStringLiteral("no such file; it shows nothing until there is one.");
    return QStringLiteral("cannot be read: %1.").arg(QString::fromLocal8Bit(std::strerror(error)));
}

const QString kNotRegular = QStringLiteral("not a regular file; only text files are shown.");

// The first line of bytes read from the start of a file.
QString lineOf(const QByteArray& bytes) {
    qsizetype end = bytes.indexOf('\n');
    if (end < 0) end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\r') --end;
    // A character cut off by the byte limit stays in the decoder, never shown half.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes.left(end));
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = u' ';
    return text;
}

}  // namespace

FileLine readFirstLine(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that opening a pipe that has no writer does not wait for one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {{}, errorText(errno)};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {{}, kNotRegular};
    }
    QByteArray bytes(kMostFileBytes, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return {{}, errorText(error)};
        }
        if (n == 0) break;
        const bool lineEnds = std::memchr(bytes.data() + got, '\n', static_cast<std::size_t>(n)) != nullptr;
        got += n;
        if (lineEnds) break;
    }
    ::close(fd);
    bytes.truncate(got);
    return {lineOf(bytes), {}};
}

WatchedFiles::WatchedFiles() {
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &watcher_,
                     [this](const QString& path) { markStale(path); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [this](const QString& dir) { markStale(dir + u'/'); });
}

WatchedFiles::Stamp WatchedFiles::stampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return Stamp{errno};
    return Stamp{0, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                 static_cast<std::int64_t>(info.st_size),
                 static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

void WatchedFiles::markStale(const QString& prefix) {
    // A file's own path, or a folder's path with its slash: every file in it.
    for (auto& [path, entry] : entries_)
        if (path == prefix || (prefix.endsWith(u'/') && path.startsWith(prefix))) entry.stale = true;
}

void WatchedFiles::watch(const QString& path) {
    // The folder tells of a file that appears or is replaced under its name; the file itself of
    // writes into it. A file replaced by another drops out of the watcher and is added again.
    const QString folder = QFileInfo(path).absolutePath();
    if (!watcher_.directories().contains(folder) && QFileInfo(folder).isDir()) watcher_.addPath(folder);
    if (!watcher_.files().contains(path) && QFileInfo(path).isFile()) watcher_.addPath(path);
}

FileLine WatchedFiles::firstLine(const QString& path) {
    const QString key = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const Stamp stamp = stampOf(key);
    auto [it, added] = entries_.try_emplace(key);
    Entry& entry = it->second;
    if (added || entry.stale || entry.stamp != stamp) {
        entry.stale = false;
        entry.stamp = stamp;
        entry.line = readFirstLine(key);
        ++reads_;
        watch(key);
    }
    return entry.line;
}

}  // namespace glint
