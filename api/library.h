#pragma once

#include <QString>
#include <string>
#include <vector>

namespace glint {

// What a file of the library is, by its name.
enum class LibraryKind { Animation, Playlist, Picture };

struct LibraryEntry {
    QString name;  // relative to the library folder, with '/' between folders
    LibraryKind kind;
};

// A file named by a request, found inside the library folder, or why not: `status` is the HTTP
// status of the refusal (400 a name that may not be used, 403 one that leads out of the folder
// or is no plain file, 404 one that is not there, 409 no library folder at all).
struct LibraryFile {
    QString path;  // absolute, symbolic links resolved; empty when refused
    LibraryKind kind = LibraryKind::Animation;
    int status = 200;
    std::string error;
};

// The folder whose animations, playlists and pictures other programs may play. Names are taken
// relative to it only: absolute names, "..", links that lead out of it and anything but plain
// files are refused.
class Library {
public:
    static constexpr int kMostEntries = 2000;
    static constexpr int kDeepest = 4;  // folders below the library folder that are listed

    Library() = default;
    explicit Library(const QString& folder);

    [[nodiscard]] bool configured() const { return !root_.isEmpty(); }
    [[nodiscard]] const QString& folder() const { return root_; }
    [[nodiscard]] LibraryFile find(const QString& name) const;
    // Every playable file, sorted by name; at most kMostEntries.
    [[nodiscard]] std::vector<LibraryEntry> list() const;
    // `path` as a name in the library, or just its file name when it lies outside.
    [[nodiscard]] QString nameOf(const QString& path) const;

private:
    QString root_;  // canonical, without a trailing '/'
};

// The kind of file a name says, or none when it is nothing that plays.
bool libraryKindOf(const QString& name, LibraryKind& kind);
const char* kindName(LibraryKind kind);

}  // namespace glint
