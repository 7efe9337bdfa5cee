#pragma once

// What the .led, .glint and .pat readers promise for any input whatever. The fuzz targets trap on a broken
// promise; the seed test of the animation folder runs its seed files through the same checks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "animation/glint_format.h"
#include "animation/led_format.h"
#include "animation/playlist_format.h"

namespace glint::fuzzcheck {

// Returns nullptr when every promise holds, else what broke.
inline const char* checkLedReader(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LedParse parse = parseLed(text);

    // Fed in pieces, as the file is read, the text reads the same.
    LedReader pieces;
    const std::size_t step = size == 0 ? 1 : 1 + data[0] % 13;
    for (std::size_t pos = 0; pos < size; pos += step) pieces.feed(text.substr(pos, step));
    const LedParse piecewise = pieces.finish();
    if (piecewise.problem != parse.problem || piecewise.line != parse.line ||
        piecewise.cells != parse.cells || piecewise.frameCount != parse.frameCount)
        return "reading in pieces differs";

    if (parse.problem != LedProblem::None) {
        if (!parse.cells.empty()) return "a refused text left cells behind";
        if (parse.problem == LedProblem::NoLines && !text.empty()) return "a non-empty text has no line";
        if (parse.problem == LedProblem::ValueOutOfRange && parse.line == 0) return "no line named";
        return nullptr;
    }
    if (parse.frameCount < 1) return "no frame";
    if (parse.cells.size() != static_cast<std::size_t>(parse.frameCount) * 256) return "store size";
    if (parse.cells.size() > size + 256) return "more cells than lines";

    // Whatever was read is written back and reads the same.
    std::string written;
    appendLedLines(written, parse.cells.data(), parse.cells.size());
    const LedParse again = parseLed(written);
    if (again.problem != LedProblem::None) return "written text refused";
    if (again.cells != parse.cells) return "round trip changed the cells";
    return nullptr;
}

inline const char* checkGlintReader(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const GlintParse parse = parseGlint(text);
    if (!parse.problem.empty()) {
        if (!parse.cells.empty() || parse.frameCount != 0 || !parse.timing.empty())
            return "a refused text left something behind";
        return nullptr;
    }
    if (!looksLikeGlint(text)) return "accepted without its first line";
    if (parse.frameCount < 1 || parse.frameCount > 32767) return "frame count";
    if (parse.cells.size() != static_cast<std::size_t>(parse.frameCount) * 256) return "store size";
    for (std::uint8_t cell : parse.cells)
        if (cell > 1) return "a cell neither lit nor dark";
    if (!timingProblem(parse.timing, parse.frameCount).empty()) return "a timing that does not fit";

    // Whatever was read is written back, reads the same, and is written the same again.
    const std::string written = glintText(parse.cells, parse.timing);
    const GlintParse again = parseGlint(written);
    if (!again.problem.empty()) return "written text refused";
    if (again.cells != parse.cells || !(again.timing == parse.timing))
        return "round trip changed the animation";
    if (glintText(again.cells, again.timing) != written) return "written differently the second time";
    return nullptr;
}

inline const char* checkPlaylistReader(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PlaylistParse parse = parsePlaylist(text);
    if (parse.problem != PlaylistProblem::None)
        return parse.entries.empty() ? nullptr : "refused with entries";
    if (parse.entries.empty()) return "accepted without entries";
    if (parse.entries.size() > kMaxPlaylistEntries) return "too many entries";

    std::string written;
    for (const std::string& e : parse.entries) {
        if (e.find_first_of("\r\n") != std::string::npos) return "line end inside an entry";
        if (e.find_first_not_of(" \t") == std::string::npos) return "blank entry";
        written += e + "\r\n";
    }
    if (parsePlaylist(written).entries != parse.entries) return "round trip changed the entries";
    return nullptr;
}

}  // namespace glint::fuzzcheck
