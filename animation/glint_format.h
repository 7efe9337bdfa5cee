#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/timing.h"

namespace glint {

// The .glint animation file: plain UTF-8 text that keeps what .led cannot, each frame's duration
// and the loop sections.
//
//     glint 1
//     # a heart that beats twice, then rests
//     0000 0000 0c30 1e78 3ffc 3ffc 3ffc 1ff8 0ff0 07e0 03c0 0180 0000 0000 0000 0000 120ms
//     0000 0000 0000 0c30 1e78 1ff8 0ff0 07e0 03c0 0180 0000 0000 0000 0000 0000 0000
//     section 1-2 x2 beat
//
// The first line names the format and its version. Then one line per frame: its 16 rows from the
// top, each four hex digits whose highest bit is the leftmost LED, and after them, optionally,
// how long the frame is shown ("120ms", 20 to 655350); a frame without one follows the global
// speed. A section line names frames FIRST-LAST that play REPEATS times before the frames after
// them, and a name (the rest of the line, may be empty). Blank lines and lines that begin with
// "#" are skipped. Lines end with LF (CR LF is read as well).
inline constexpr int kGlintVersion = 1;
inline constexpr std::string_view kGlintMagic = "glint";  // the first word of the first line
inline constexpr int kGlintRowDigits = 4;                 // hex digits of a row

struct GlintParse {
    // Why the text is not an animation, in words that complete "The file ... was not loaded: ";
    // empty on success.
    std::string problem;
    std::vector<std::uint8_t> cells;  // 256 per frame, 1 lit and 0 dark
    int frameCount = 0;
    Timing timing;
};

// The text starts as a .glint file does (whatever its version): the way to tell it from a .led.
bool looksLikeGlint(std::string_view text);

// Reads a whole text; nothing is taken from a text with a problem.
GlintParse parseGlint(std::string_view text);

// The text of an animation; a cell is lit when its byte is 1 (other values are written dark).
std::string glintText(const std::vector<std::uint8_t>& cells, const Timing& timing);

}  // namespace glint
