#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace glint {

// The .pat playlist: one animation path per line, without its ".led"; blank lines, and lines that
// hold a NUL byte, are no entries.
inline constexpr std::size_t kMaxPlaylistEntries = 1001;

enum class PlaylistProblem {
    None,
    NoEntries,       // nothing but blank lines
    TooManyEntries,  // more than kMaxPlaylistEntries
};

struct PlaylistParse {
    PlaylistProblem problem = PlaylistProblem::None;
    std::vector<std::string> entries;  // each line taken whole, in file order
};

PlaylistParse parsePlaylist(std::string_view text);

}  // namespace glint
