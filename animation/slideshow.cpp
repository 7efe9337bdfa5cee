#include <QDir>
#include <QFileInfo>
#include <optional>

#include "animation/animation.h"
#include "animation/file_io.h"
#include "animation/playlist_format.h"
#include "animation/steps.h"
#include "core/command_states.h"

namespace glint {
namespace {

FileRequest playlistRequest() { return {"Файлы команд (*.pat)|*.pat|", "pat", ""}; }

// An entry names an animation without its ".led", relative to the playlist's
// folder unless it begins with "/"; playlists written on other systems separate
// folders with "\". An entry that begins with ":" is an ordinary relative name,
// never one of Qt's resource paths, so it is joined by hand.
QString entryPath(const std::string& playlistPath, const std::string& entry) {
    QString name = qpath(entry + ".led");
    name.replace('\\', '/');
    if (name.startsWith('/')) return name;
    return QFileInfo(qpath(playlistPath)).dir().path() + '/' + name;
}

struct LoadedEntry {
    std::size_t index = 0;
    LedFile file;
};

// The first entry from `first` on (wrapping) that loads; entries that cannot be
// loaded are skipped.
std::optional<LoadedEntry> firstLoadable(const std::string& playlistPath,
                                         const std::vector<std::string>& entries, std::size_t first) {
    for (std::size_t tries = 0; tries < entries.size(); ++tries) {
        const std::size_t index = (first + tries) % entries.size();
        LedFile file = readLedFile(entryPath(playlistPath, entries[index]));
        if (file.problem.empty()) return LoadedEntry{index, std::move(file)};
    }
    return std::nullopt;
}

// Puts the loaded entry on and the window into the playing state.
void playEntry(Context& ctx, LoadedEntry loaded) {
    WindowState& s = ctx.s;
    s.slideshowOn = 1;
    dknop(s, ctx.c);
    s.playlistIndex = static_cast<int>(loaded.index);
    installAnimation(ctx, std::move(loaded.file.cells), loaded.file.frameCount);
    s.windowCaption = "GLINTBOARD - " + s.playlistPath + "\\" + s.playlist[loaded.index] + ".led";
    enterPlaying(ctx);
}

void refuse(Context& ctx, const std::string& path, const std::string& problem) {
    ctx.dialogs.message("Slideshow", "The playlist \"" + path + "\" was not played: " + problem + ".",
                        MessageIcon::Warning);
}

}  // namespace

bool pattern(Context& ctx) {
    WindowState& s = ctx.s;
    if (s.playlist.empty()) return false;
    // The list wraps after its last entry.
    if (s.playlistIndex < 0 || static_cast<std::size_t>(s.playlistIndex) >= s.playlist.size())
        s.playlistIndex = 0;
    std::optional<LoadedEntry> loaded =
        firstLoadable(s.playlistPath, s.playlist, static_cast<std::size_t>(s.playlistIndex));
    if (!loaded) return false;
    playEntry(ctx, std::move(*loaded));
    return true;
}

void endSlideshow(Context& ctx) {
    stopRunning(ctx);
    ctx.s.slideshowOn = 0;
    ctx.dialogs.message("Slideshow",
                        "The slideshow of \"" + ctx.s.playlistPath +
                            "\" has stopped: its animation files could no longer be loaded.",
                        MessageIcon::Warning);
}

void slideshow(Context& ctx) {
    WindowState& s = ctx.s;
    Controls& c = ctx.c;
    s.animationOn = 0;
    c.setPicture("Command33", c["Image6"].picture);
    c.disableTimer("Timer2");
    ctx.port.nulreg();

    const std::optional<std::string> path = ctx.dialogs.openFile(playlistRequest());
    if (!path || path->empty()) return;

    // The playlist is read completely, and an entry found that loads, before anything changes.
    FileBytes file = readRegularFile(qpath(*path));
    if (!file.problem.empty()) return refuse(ctx, *path, file.problem);
    PlaylistParse parse = parsePlaylist(file.view());
    if (parse.problem == PlaylistProblem::NoEntries) return refuse(ctx, *path, "it names no animation file");
    if (parse.problem == PlaylistProblem::TooManyEntries)
        return refuse(ctx, *path,
                      "it names more than " + std::to_string(kMaxPlaylistEntries) + " animation files");
    std::optional<LoadedEntry> loaded = firstLoadable(*path, parse.entries, 0);
    if (!loaded) return refuse(ctx, *path, "none of its animation files could be loaded");

    s.playlist = std::move(parse.entries);
    s.playlistPath = *path;
    c.hide("Command28");
    playEntry(ctx, std::move(*loaded));
}

}  // namespace glint
