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
// folder unless it is absolute; playlists written on other systems separate
// folders with "\".
QString entryPath(const std::string& playlistPath, const std::string& entry) {
    QString name = qpath(entry + ".led");
    name.replace('\\', '/');
    if (QDir::isAbsolutePath(name)) return name;
    return QFileInfo(qpath(playlistPath)).dir().filePath(name);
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
    s.run.slideshowOn = 1;
    dknop(s, ctx.c);
    s.run.playlistIndex = static_cast<int>(loaded.index);
    installAnimation(ctx, std::move(loaded.file.cells), loaded.file.frameCount);
    s.windowCaption = "GLINTBOARD - " + s.run.playlistPath + "\\" + s.run.playlist[loaded.index] + ".led";
    enterPlaying(ctx);
}

void refuse(Context& ctx, const std::string& path, const std::string& problem) {
    ctx.dialogs.message("Slideshow", "The playlist \"" + path + "\" was not played: " + problem + ".",
                        MessageIcon::Warning);
}

}  // namespace

bool pattern(Context& ctx) {
    WindowState& s = ctx.s;
    if (s.run.playlist.empty()) return false;
    // The list wraps after its last entry.
    if (s.run.playlistIndex < 0 || static_cast<std::size_t>(s.run.playlistIndex) >= s.run.playlist.size())
        s.run.playlistIndex = 0;
    std::optional<LoadedEntry> loaded =
        firstLoadable(s.run.playlistPath, s.run.playlist, static_cast<std::size_t>(s.run.playlistIndex));
    if (!loaded) return false;
    playEntry(ctx, std::move(*loaded));
    return true;
}

void endSlideshow(Context& ctx) {
    stopRunning(ctx);
    ctx.s.run.slideshowOn = 0;
    refuse(ctx, ctx.s.run.playlistPath, "none of its animation files could be loaded");
}

void slideshow(Context& ctx) {
    WindowState& s = ctx.s;
    Controls& c = ctx.c;
    s.run.animationOn = 0;
    c.setPicture(Ctl::Command33, c[Ctl::Image6].picture);
    c.disableTimer(Ctl::Timer2);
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

    s.run.playlist = std::move(parse.entries);
    s.run.playlistPath = *path;
    c.hide(Ctl::Command28);
    playEntry(ctx, std::move(*loaded));
}

}  // namespace glint
