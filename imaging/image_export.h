#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/state.h"
#include "imaging/render.h"

namespace glint {

enum class ExportFormat {
    Gif,       // animated GIF of every frame
    PngFrame,  // PNG of one frame
    PngSheet,  // PNG of every frame side by side (a sprite sheet)
    CHeader,   // C/C++ header with the frames as arrays
};

struct ExportOptions {
    ExportFormat format = ExportFormat::Gif;
    LedStyle style;
    int intervalMs = 301;        // GIF: how long each frame is shown,
    std::vector<int> delaysMs;   // or, when not empty, how long each one is
    std::size_t frameIndex = 0;  // PngFrame: which frame (0 = the first)
    std::string name;            // CHeader: the arrays' name; empty = made from the file name
};

// The format a file name asks for by its extension (.gif, .png, .h/.hpp); none for others.
// A .png is a sprite sheet unless `oneFrame`.
std::optional<ExportFormat> exportFormatFor(const QString& path, bool oneFrame = false);

// Writes the frames to `path` in the chosen format; an existing file is replaced only when all
// was written. Returns the problem, in words that complete "... was not written: ", or "".
std::string exportFrames(const QString& path, const std::vector<FrameBytes>& frames,
                         const ExportOptions& options);

}  // namespace glint
