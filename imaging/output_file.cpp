/*
 * Writes a file through QSaveFile, which writes to a temporary file and moves it over the target
 * only on commit.
 */
#include "imaging/output_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace glint {

std::string writeOutputFile(const QString& path, const std::function<std::string(QIODevice&)>& fill) {
    const QFileInfo info(path);
    // A missing path passes; an existing path that is not a regular file is refused.
    if (info.exists() && !info.isFile()) return "it is not a regular file";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return "it cannot be created (" + file.errorString().toStdString() + ")";
    std::string problem = fill(file);
    // fill may report success while the device has recorded a write error.
    if (problem.empty() && file.error() != QFileDevice::NoError)
        problem = "it cannot be written (" + file.errorString().toStdString() + ")";
    if (!problem.empty()) {
        file.cancelWriting();
        return problem;
    }
    if (!file.commit()) return "it cannot be written (" + file.errorString().toStdString() + ")";
    return {};
}

}  // namespace glint
