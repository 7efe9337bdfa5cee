#pragma once

#include <QIODevice>
#include <QString>
#include <functional>
#include <string>

namespace glint {

// Writes a file through a temporary one that replaces the old file only when `fill` has written
// everything and returned no problem; a failure leaves the old file whole. Refuses to replace
// anything that is not a regular file (a folder, device or FIFO, whatever a link points at).
// Returns the problem in words that complete "... was not written: ", or an empty text.
std::string writeOutputFile(const QString& path, const std::function<std::string(QIODevice&)>& fill);

}  // namespace glint
