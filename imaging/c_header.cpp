/*
 * Renders frames as C header text. rowWord packs one row's cells into a 16-bit word with column c
 * as bit c. cHeader writes an explanatory comment, then an include guard and a frame-count macro
 * built from the upper-cased name, then the word array and a byte array that splits each word into
 * its low and high byte. cIdentifier turns a file stem into a name the arrays can use.
 */
#include "imaging/c_header.h"

#include <cctype>
#include <cstdio>

namespace glint {
namespace {

// Zero-padded uppercase hex, e.g. hex(0x3A, 4) gives 0x003A. The 8-byte buffer holds the 4-digit
// form with its terminator, and snprintf truncates anything longer.
std::string hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

std::uint16_t rowWord(const FrameBytes& frame, int row) {
    unsigned word = 0;
    for (int c = 0; c < kSide; ++c)
        if (frame[cellIndex(row, c)] == 1) word |= 1u << c;
    return static_cast<std::uint16_t>(word);
}

std::string cIdentifier(const std::string& fileStem) {
    std::string id;
    for (char ch : fileStem) id += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    // An empty result, or one starting with a digit, gets a prefix: "3d" becomes "frames_3d" and
    // "a-b" becomes "a_b".
    if (id.empty() || std::isdigit(static_cast<unsigned char>(id.front()))) id.insert(0, "frames_");
    return id;
}

std::string cHeader(const std::vector<FrameBytes>& frames, const std::string& name) {
    // Example: name "logo" gives the macro LOGO_FRAMES and the guard LOGO_H.
    const std::string count = upper(name) + "_FRAMES";
    const std::string guard = upper(name) + "_H";
    std::string out;
    out += "/* " + name + ": " + std::to_string(frames.size()) +
           " frame(s) of a 16 x 16 LED matrix, written by glintboard.\n"
           " *\n"
           " * " +
           name +
           "[f][r] is row r of frame f, row 0 at the top. Bit c of the word is column c:\n"
           " * bit 0 (0x0001) is column 0 at the left, bit 15 (0x8000) column 15 at the right; 1 = lit.\n"
           " * " +
           name +
           "_bytes[f][2 * r] holds columns 0-7 of row r (bit 0 = column 0) and\n"
           " * " +
           name +
           "_bytes[f][2 * r + 1] columns 8-15 (bit 0 = column 8), for two 8-bit\n"
           " * column registers.\n"
           " * The arrays are static: each file that includes this header gets its own copy. */\n"
           "#ifndef " +
           guard + "\n#define " + guard +
           "\n\n#include <stdint.h>\n\n"
           "#define " +
           count + " " + std::to_string(frames.size()) + "\n\n";

    out += "static const uint16_t " + name + "[" + count + "][16] = {\n";
    for (std::size_t f = 0; f < frames.size(); ++f) {
        out += "    {";
        for (int r = 0; r < kSide; ++r) out += (r ? ", " : "") + hex(rowWord(frames[f], r), 4);
        // The last frame's initializer has no trailing comma.
        out += f + 1 < frames.size() ? "},\n" : "}\n";
    }
    out += "};\n\nstatic const uint8_t " + name + "_bytes[" + count + "][32] = {\n";
    for (std::size_t f = 0; f < frames.size(); ++f) {
        out += "    {";
        for (int r = 0; r < kSide; ++r) {
            const unsigned word = rowWord(frames[f], r);
            // Low byte first (columns 0-7), then high byte (columns 8-15). Example: word 0x8001 is
            // written as 0x01, 0x80.
            out += (r ? ", " : "") + hex(word & 0xFFu, 2) + ", " + hex(word >> 8, 2);
        }
        out += f + 1 < frames.size() ? "},\n" : "}\n";
    }
    out += "};\n\n#endif\n";
    return out;
}

}  // namespace glint
