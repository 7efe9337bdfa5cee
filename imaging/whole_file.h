#pragma once

#include <QByteArray>

namespace glint {

// Whether a JPEG, BMP or PNG file ends where its own structure says it does. The JPEG and BMP
// readers fill a cut-off picture with grey or black and report success, and the PNG reader
// allocates whatever a chunk claims, so a truncated (or forged) file is caught here. Other
// formats count as whole (their readers report a cut themselves).
bool looksCutShort(const QByteArray& bytes, const QByteArray& format);

}  // namespace glint
