/*
 * Builds .glint text from cells and timing: the header line, one line per whole frame, then one
 * section line per loop section. Each frame line holds its rows as hex words, and a duration
 * suffix when the frame has one.
 */
#include "animation/glint_format.h"
#include "core/state.h"

namespace glint {

std::string glintText(const std::vector<std::uint8_t>& cells, const Timing& timing) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = std::string(kGlintMagic) + " " + std::to_string(kGlintVersion) + "\n";
    const std::size_t frames = cells.size() / kCells;
    out.reserve(out.size() + frames * (kSide * (kGlintRowDigits + 1) + 10));
    for (std::size_t n = 0; n < frames; ++n) {
        for (int r = 0; r < kSide; ++r) {
            int bits = 0;
            // Each column shifts the word left, so column 0 ends up in the highest bit of the
            // row's digits. Any byte other than 1 counts as dark.
            for (int c = 0; c < kSide; ++c)
                bits =
                    bits << 1 | (cells[n * kCells + static_cast<std::size_t>(cellIndex(r, c))] == 1 ? 1 : 0);
            if (r > 0) out += ' ';
            for (int d = kGlintRowDigits - 1; d >= 0; --d) out += kHex[(bits >> (4 * d)) & 0xf];
        }
        // Timing numbers frames from 1. A duration of 0 means the frame follows the global speed,
        // so no suffix is written.
        if (const int ms = timing.durationOf(static_cast<int>(n) + 1); ms != 0)
            out += " " + std::to_string(ms) + "ms";
        out += '\n';
    }
    for (const Section& s : timing.sections) {
        out += "section " + std::to_string(s.first) + "-" + std::to_string(s.last) + " x" +
               std::to_string(s.repeats);
        if (!s.name.empty()) out += " " + s.name;
        out += '\n';
    }
    return out;
}

}  // namespace glint
