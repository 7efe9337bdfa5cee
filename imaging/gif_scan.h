#pragma once

#include <QByteArray>
#include <string>

namespace glint {

// What a walk over the blocks of a GIF finds without decoding a pixel: its screen size, how many
// frames it holds and whether it is whole up to its trailer. A reader that decodes stops quietly
// at a cut, so this is how a truncated file is told from a short animation, and how a file of
// too many frames is refused before any frame is decoded.
struct GifScan {
    bool isGif = false;
    int width = 0, height = 0;
    long long frames = 0;
    std::string problem;  // e.g. "it is cut short"; empty when the file is whole
};

GifScan scanGif(const QByteArray& bytes);

}  // namespace glint
