/*
 * Names animation files as playlist entries, relative to the playlist's folder, and writes them as
 * CR LF lines. The count is checked first. Each file is then named in turn, and the first one that
 * cannot be named rejects the whole list.
 */
#include "animation/playlist_file.h"

#include <QDir>
#include <QFileInfo>

#include "animation/file_io.h"
#include "animation/playlist_format.h"
#include "animation/text_lines.h"

namespace glint {
namespace {

const QString kLed = QStringLiteral(".led");

// Why a file cannot stand in a playlist, or an empty text.
std::string unnameable(const QString& file, const QString& entry) {
    // A .glint entry keeps its extension, so its stem is never blank; only line breaks are
    // checked.
    if (isGlintPath(file))
        return entry.contains('\r') || entry.contains('\n') ? "its name holds a line break" : "";
    if (!file.endsWith(kLed)) return "its name does not end in \".led\" or \".glint\"";
    if (entry.contains('\r') || entry.contains('\n')) return "its name holds a line break";
    if (isBlankLine(entry.toStdString())) return "its name is blank before \".led\"";
    return {};
}

}  // namespace

PlaylistEntries playlistEntriesFor(const QString& playlistPath, const QStringList& ledFiles) {
    PlaylistEntries out;
    if (ledFiles.isEmpty()) {
        out.problem = "it names no animation file";
        return out;
    }
    if (static_cast<std::size_t>(ledFiles.size()) > kMaxPlaylistEntries) {
        out.problem = "a playlist names at most " + std::to_string(kMaxPlaylistEntries) + " animation files";
        return out;
    }
    const QDir folder = QFileInfo(playlistPath).absoluteDir();
    for (const QString& file : ledFiles) {
        const QString absolute = QFileInfo(file).absoluteFilePath();
        QString entry = folder.relativeFilePath(absolute);
        // A path climbing out of the folder becomes absolute. For example, a playlist /a/b/p.pat
        // and a file /a/c/x.led give "../c/x.led", which becomes "/a/c/x.led" and then "/a/c/x".
        if (entry.startsWith("../")) entry = absolute;
        if (entry.endsWith(kLed)) entry.chop(kLed.size());  // a .glint keeps its extension
        const std::string problem = unnameable(absolute, entry);
        if (!problem.empty()) {
            out.problem = "\"" + absolute.toStdString() + "\" cannot be named in a playlist: " + problem;
            // A problem never comes with a partial list.
            out.entries.clear();
            return out;
        }
        out.entries.push_back(entry.toStdString());
    }
    return out;
}

std::string playlistText(const std::vector<std::string>& entries) {
    std::string text;
    // Every entry, including the last, ends with CR LF. An empty list gives an empty text.
    for (const std::string& entry : entries) text += entry + "\r\n";
    return text;
}

std::string writePlaylistFile(const QString& path, const std::vector<std::string>& entries) {
    return writeWholeFile(path, playlistText(entries));
}

}  // namespace glint
