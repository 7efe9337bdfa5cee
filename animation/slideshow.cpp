#include <QDir>
#include <QFileInfo>
#include <optional>

#include "animation/animation.h"
#include "animation/file_io.h"
#include "animation/playlist_format.h"
#include "animation/steps.h"

namespace glint {
namespace {

FileRequest playlistRequest() { return {"Файлы команд (*.pat)|*.pat|", "pat", ""}; }

// An entry names an animation without its ".led", relative to the playlist's
// folder unless it begins with "/"; playlists written on other systems separate
// folders with "\". An entry that begins with ":" is an ordinary relative name,
// never one of Qt's resource paths, so it is joined by hand.
//
// A .glint animation is named with its extension, or without it when there is no
// .led of that name.
QString entryPath(const std::string& playlistPath, const std::string& entry) {
    const bool glint = isGlintPath(qpath(entry));
    QString name = qpath(glint ? entry : entry + ".led");
    name.replace('\\', '/');
    if (!name.startsWith('/')) name = QFileInfo(qpath(playlistPath)).dir().path() + '/' + name;
    if (glint || QFileInfo::exists(name)) return name;
    const QString other = name.chopped(4) + ".glint";
    return QFileInfo::exists(other) ? other : name;
}

// The entry as the caption names it: the file it loaded.
std::string entryFileName(const std::string& entry, const QString& path) {
    if (isGlintPath(qpath(entry))) return entry;
    return entry + (isGlintPath(path) ? ".glint" : ".led");
}

struct LoadedEntry {
    std::size_t index = 0;
    QString path;
    LedFile file;
};

// An entry that was tried and did not load, and why.
struct Failure {
    std::string entry;
    QString path;
    std::string problem;
};

// The first entry from `first` on (wrapping) that loads; entries that cannot be loaded are
// skipped, and when none loads, `failures` says what was tried.
std::optional<LoadedEntry> firstLoadable(const std::string& playlistPath,
                                         const std::vector<std::string>& entries, std::size_t first,
                                         std::vector<Failure>* failures = nullptr) {
    for (std::size_t tries = 0; tries < entries.size(); ++tries) {
        const std::size_t index = (first + tries) % entries.size();
        const QString path = entryPath(playlistPath, entries[index]);
        LedFile file = readAnimationFile(path);
        if (file.problem.empty()) return LoadedEntry{index, path, std::move(file)};
        if (failures) failures->push_back({entries[index], path, file.problem});
    }
    return std::nullopt;
}

// "none of its animation files could be loaded", followed by a line for each entry tried (the
// first ten), so that a playlist written the wrong way can be mended.
std::string failureLines(const std::vector<Failure>& failures) {
    constexpr std::size_t kShown = 10;
    std::string text;
    for (std::size_t i = 0; i < failures.size() && i < kShown; ++i) {
        const Failure& f = failures[i];
        text += "\n- \"" + f.entry + "\" names " + QDir::toNativeSeparators(f.path).toStdString() + ": " +
                f.problem;
        if (QString::fromStdString(f.entry).endsWith(".led", Qt::CaseInsensitive))
            text += " (entries name their files without \".led\")";
    }
    if (failures.size() > kShown) text += "\n- and " + std::to_string(failures.size() - kShown) + " more";
    return text;
}

std::string noneLoaded(const std::vector<Failure>& failures) {
    return "none of its animation files could be loaded" + failureLines(failures);
}

// Puts the loaded entry on and the window into the playing state.
void playEntry(Context& ctx, LoadedEntry loaded) {
    WindowState& s = ctx.s;
    s.run.slideshowOn = 1;
    s.run.playlistIndex = static_cast<int>(loaded.index);
    installAnimation(ctx, std::move(loaded.file.cells), loaded.file.frameCount,
                     std::move(loaded.file.timing));
    s.filePath.clear();
    s.windowCaption = "GLINTBOARD - " + s.run.playlistPath + "\\" +
                      entryFileName(s.run.playlist[loaded.index], loaded.path);
    enterPlaying(ctx);
}

void refuse(Context& ctx, const std::string& path, const std::string& problem) {
    // The reason may end with a list of lines; the sentence ends before them.
    std::string text = "The playlist \"" + path + "\" was not played: " + problem;
    const std::size_t list = text.find('\n');
    text.insert(list == std::string::npos ? text.size() : list, ".");
    ctx.dialogs.message("Slideshow", text, MessageIcon::Warning);
}

// The slideshow from the step after its dialog: the playlist is read completely, and an entry
// found that loads, before anything changes.
void playChosen(Context& ctx, const std::string& path) {
    WindowState& s = ctx.s;
    FileBytes file = readRegularFile(qpath(path));
    if (!file.problem.empty()) return refuse(ctx, path, file.problem);
    PlaylistParse parse = parsePlaylist(file.view());
    if (parse.problem == PlaylistProblem::NoEntries) return refuse(ctx, path, "it names no animation file");
    if (parse.problem == PlaylistProblem::TooManyEntries)
        return refuse(ctx, path,
                      "it names more than " + std::to_string(kMaxPlaylistEntries) + " animation files");
    std::vector<Failure> failures;
    std::optional<LoadedEntry> loaded = firstLoadable(path, parse.entries, 0, &failures);
    if (!loaded) return refuse(ctx, path, noneLoaded(failures));

    s.run.playlist = std::move(parse.entries);
    s.run.playlistPath = path;
    playEntry(ctx, std::move(*loaded));
}

// Steps 1 and 2 of the slideshow: playback stopped and the registers cleared.
void stopForSlideshow(Context& ctx) {
    ctx.s.run.animationOn = 0;
    ctx.s.run.timer(RunTimer::Playback).disable();
    ctx.port.nulreg();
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
    std::vector<Failure> failures;
    firstLoadable(ctx.s.run.playlistPath, ctx.s.run.playlist, 0, &failures);
    ctx.dialogs.message("Slideshow",
                        "The slideshow of \"" + ctx.s.run.playlistPath +
                            "\" has stopped: its animation files could no longer be loaded." +
                            failureLines(failures),
                        MessageIcon::Warning);
}

void slideshow(Context& ctx) {
    stopForSlideshow(ctx);
    const std::optional<std::string> path = ctx.dialogs.openFile(playlistRequest());
    if (!path || path->empty()) return;
    playChosen(ctx, *path);
}

void slideshowFrom(Context& ctx, const std::string& path) {
    stopForSlideshow(ctx);
    if (!path.empty()) playChosen(ctx, path);
}

}  // namespace glint
