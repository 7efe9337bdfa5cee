#include "window/recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "animation/file_io.h"

namespace glint {

QString RecoveryFile::defaultPath(Edition edition) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return QDir(folder).filePath(edition == Edition::Full ? QStringLiteral("recovery-full.led")
                                                          : QStringLiteral("recovery-anim.led"));
}

bool RecoveryFile::exists() const { return QFileInfo(path_).isFile(); }

std::string RecoveryFile::write(const std::vector<std::uint8_t>& cells) const {
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return "its folder cannot be made";
    return writeLedFile(path_, cells);
}

void RecoveryFile::remove() const {
    if (exists()) QFile::remove(path_);
}

}  // namespace glint
