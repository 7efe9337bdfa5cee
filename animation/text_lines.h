#pragma once

#include <cstddef>
#include <string_view>

namespace glint {

// Line reading shared by the animation and playlist readers: a line ends at CR LF, at CR alone or
// at LF alone; the last line may lack its line end, and a final line end starts no new line.
// Returns the line that starts at `pos` (without its end) and moves `pos` past it.
// Requires pos < text.size().
inline std::string_view nextLine(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        pos = text.size();
        return text.substr(start);
    }
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return text.substr(start, end - start);
}

// True for a line that holds nothing but blanks.
inline bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace glint
