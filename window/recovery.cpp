/*
 * Manages the crash-recovery copy on disk: the cells file at path_ and a sibling .name file
 * holding the animation's own file name. write makes the folder, closes it to mode 0700 and
 * creates each target as 0600 through makePrivate before the file_io writers replace it. remove
 * clears both files, and setAside renames an unreadable copy so the next start no longer finds it.
 */
#include "window/recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "animation/file_io.h"

namespace glint {
namespace {

// A file that is about to be replaced through a temporary file: it exists, private, so that the
// replacement keeps its mode (a new file would get the umask's, readable by all).
void makePrivate(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW refuses a symlink at the path, and without O_TRUNC existing contents are left
    // alone; fchmod narrows an existing file, whose mode open's 0600 would not change.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

}  // namespace

QString RecoveryFile::defaultPath(Edition edition) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return QDir(folder).filePath(edition == Edition::Full ? QStringLiteral("recovery-full.led")
                                                          : QStringLiteral("recovery-anim.led"));
}

bool RecoveryFile::exists() const { return QFileInfo(path_).isFile(); }

std::string RecoveryFile::write(const std::vector<std::uint8_t>& cells, const std::string& fileName,
                                const Timing& timing) const {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) return "its folder cannot be made";
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // Read before makePrivate creates the file, so a failed first write can remove the empty file
    // again.
    const bool existed = exists();
    makePrivate(path_);
    std::string problem = timing.empty() ? writeLedFile(path_, cells) : writeGlintFile(path_, cells, timing);
    if (!problem.empty()) {
        if (!existed) QFile::remove(path_);  // not the empty file made for its mode
        return problem;
    }
    // An empty name drops a .name left by an earlier animation that had one.
    if (fileName.empty()) {
        QFile::remove(namePath());
        return {};
    }
    makePrivate(namePath());
    return writeWholeFile(namePath(), fileName);
}

std::string RecoveryFile::fileName() const {
    const FileBytes name = readRegularFile(namePath());
    // A missing or unreadable .name reads as no name.
    return name.problem.empty() ? std::string(name.view()) : std::string();
}

void RecoveryFile::remove() const {
    if (exists()) QFile::remove(path_);
    QFile::remove(namePath());
}

QString RecoveryFile::setAside() const {
    // Any earlier set-aside copy is removed first so the rename has a free target.
    QString aside = path_ + ".unreadable";
    QFile::remove(aside);
    QFile::rename(path_, aside);
    QFile::remove(namePath());
    return aside;
}

}  // namespace glint
