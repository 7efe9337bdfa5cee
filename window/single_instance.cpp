/*
 * Refuses a second running copy with a QLockFile held in a folder only this user can enter.
 * privateFolder picks the runtime folder, else a 0700 subfolder of the cache, and defaultLockPath
 * names one lock per edition there. acquire then tries the lock once without waiting.
 */
#include "window/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdio>

namespace glint {

SingleInstance::SingleInstance(const QString& lockFilePath)
    : lock_(std::make_unique<QLockFile>(lockFilePath)) {
    // Held for the whole run: never stale by age, only when its process is gone.
    lock_->setStaleLockTime(0);
}

bool SingleInstance::acquire() {
    if (lock_->fileName().isEmpty()) {
        std::fputs("glintboard: no private folder for the single-copy lock; a second copy is not refused\n",
                   stderr);
        // An empty path is what defaultLockPath gives without a private folder; the run goes on
        // without a lock rather than stopping.
        return true;
    }
    return lock_->tryLock(0);
}

bool SingleInstance::isPrivateFolder(const QString& dir) {
    if (dir.isEmpty()) return false;
    struct stat st {};
    // lstat reports a symlink as a link, so S_ISDIR fails and a link is rejected; mode & 077 must
    // be 0, with no group or other bits.
    if (::lstat(QFile::encodeName(dir).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString SingleInstance::privateFolder() {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (isPrivateFolder(runtime)) return runtime;
    // The user's own cache folder, never a shared place in /tmp that another user could occupy.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // A relative or empty cache path would resolve against the working directory.
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache)) return {};
    const QString dir = cache + "/glintboard";
    QDir().mkpath(dir);
    // mkpath keeps an existing folder's mode, so the permissions are set here and checked again
    // below.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return isPrivateFolder(dir) ? dir : QString();
}

QString SingleInstance::defaultLockPath(Edition edition) {
    const QString dir = privateFolder();
    if (dir.isEmpty()) return {};
    return dir + (edition == Edition::Full ? "/glintboard.lock" : "/glintboard_anim.lock");
}

}  // namespace glint
