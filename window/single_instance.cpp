#include "window/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace glint {

SingleInstance::SingleInstance(const QString& lockFilePath)
    : lock_(std::make_unique<QLockFile>(lockFilePath)) {
    // Held for the whole run: never stale by age, only when its process is gone.
    lock_->setStaleLockTime(0);
}

bool SingleInstance::acquire() { return lock_->tryLock(0); }

QString SingleInstance::defaultLockPath(Edition edition) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir + (edition == Edition::Full ? "/glintboard.lock" : "/glintboard_anim.lock");
}

}  // namespace glint
