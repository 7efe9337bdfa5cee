#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace glint {

// Writing playlists: the entries that name animation files from a playlist's folder, and the
// .pat file itself (one entry per line, each ended by CR LF).

struct PlaylistEntries {
    std::vector<std::string> entries;
    std::string problem;  // empty when every file can be named; else which one cannot, and why
};

// The entries that name `ledFiles` from a playlist saved at `playlistPath`: each file's path
// relative to the playlist's folder (absolute when it lies outside that folder), without ".led"
// (a .glint file keeps its extension).
PlaylistEntries playlistEntriesFor(const QString& playlistPath, const QStringList& ledFiles);

// The text of a playlist of these entries.
std::string playlistText(const std::vector<std::string>& entries);

// Writes the playlist through a temporary file that replaces the old one only when everything was
// written. Returns the problem, or an empty text on success.
std::string writePlaylistFile(const QString& path, const std::vector<std::string>& entries);

}  // namespace glint
