#pragma once

#include <QStringList>
#include <cstdio>

namespace glint {

// glintboard-convert IN OUT: .led and .glint to each other and to .gif, .png or .h, and pictures
// (.png, .gif, .bmp, .jpg) to .led or .glint; a GIF's delays are kept as durations where the
// format can hold them. `arguments` starts with the program name. Help and results go to `out`, problems to
// `err`. Returns the exit status: 0 done, 1 a file could not be read or written, 2 a wrong
// command line. A failure writes nothing.
int runConvert(const QStringList& arguments, std::FILE* out, std::FILE* err);

}  // namespace glint
