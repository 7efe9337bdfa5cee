#include "animation/playlist_format.h"

#include "animation/text_lines.h"

namespace glint {

PlaylistParse parsePlaylist(std::string_view text) {
    PlaylistParse result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view line = nextLine(text, pos);
        // A line holding a NUL byte names no file that could be opened: no entry.
        if (isBlankLine(line) || line.find('\0') != std::string_view::npos) continue;
        if (result.entries.size() == kMaxPlaylistEntries) {
            result.problem = PlaylistProblem::TooManyEntries;
            result.entries.clear();
            return result;
        }
        result.entries.emplace_back(line);
    }
    if (result.entries.empty()) result.problem = PlaylistProblem::NoEntries;
    return result;
}

}  // namespace glint
