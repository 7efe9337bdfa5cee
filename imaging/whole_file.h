#pragma once

#include <QByteArray>

namespace glint {

// Whether a JPEG or BMP file ends where its own structure says it does. Their readers fill a
// cut-off picture with grey or black and report success, so a truncated file is caught here.
// Other formats count as whole (their readers report a cut themselves).
bool looksCutShort(const QByteArray& bytes, const QByteArray& format);

}  // namespace glint
