/*
 * Resolves names sent in requests to files inside one canonical library folder, and lists the
 * files that can be played. find() applies its checks in a fixed order, each refusal with its own
 * HTTP status, and list() walks the folder but keeps only entries that find() itself accepts, so a
 * listed name can always be requested. The kind of a file is judged by its suffix alone.
 */
#include "api/library.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace glint {
namespace {

// Builds a refusal: path stays empty and kind keeps its default.
LibraryFile refused(int status, std::string error) {
    LibraryFile file;
    file.status = status;
    file.error = std::move(error);
    return file;
}

}  // namespace

bool libraryKindOf(const QString& name, LibraryKind& kind) {
    // The suffix is lowercased, so "Show.LED" counts as an animation and "a.JPEG" as a picture.
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == "led") {
        kind = LibraryKind::Animation;
    } else if (suffix == "pat") {
        kind = LibraryKind::Playlist;
    } else if (suffix == "gif" || suffix == "png" || suffix == "bmp" || suffix == "jpg" || suffix == "jpeg") {
        kind = LibraryKind::Picture;
    } else {
        return false;
    }
    return true;
}

const char* kindName(LibraryKind kind) {
    switch (kind) {
        case LibraryKind::Animation:
            return "animation";
        case LibraryKind::Playlist:
            return "playlist";
        case LibraryKind::Picture:
            return "picture";
    }
    // Reached only for a value outside the three enumerators.
    return "animation";
}

Library::Library(const QString& folder) {
    std::error_code error;
    // canonical() fails on a missing folder, and then root_ stays empty, which makes configured()
    // false and every find() a 409.
    const std::filesystem::path root = std::filesystem::canonical(folder.toStdString(), error);
    if (!error && std::filesystem::is_directory(root, error)) root_ = QString::fromStdString(root.string());
}

LibraryFile Library::find(const QString& name) const {
    if (!configured()) return refused(409, "no library folder is set, so no file can be named");
    const std::string quoted = "\"" + name.toStdString() + "\"";
    if (name.isEmpty()) return refused(400, "file: give the name of a file in the library folder");
    if (name.startsWith('/'))
        return refused(400, "file: " + quoted + " is absolute; name it relative to the library folder");
    // A name is split on '/', so "a/../b.led" is refused while "a..b.led" is allowed; a NUL
    // character is refused as well.
    if (name.contains(QChar(0)) || name.split('/').contains(".."))
        return refused(400, "file: " + quoted + " contains \"..\"; name it relative to the library folder");
    LibraryFile file;
    if (!libraryKindOf(name, file.kind))
        return refused(400,
                       "file: " + quoted + " is not an animation (.led), a playlist (.pat) or a picture");
    std::error_code error;
    const std::filesystem::path joined = root_.toStdString() + "/" + name.toStdString();
    // canonical() resolves every symbolic link, so the prefix test below sees where the name
    // really leads; a missing file fails here with 404.
    const std::filesystem::path real = std::filesystem::canonical(joined, error);
    if (error) return refused(404, "file: " + quoted + " is not in the library folder");
    // The trailing '/' keeps a sibling such as "/srv/lib2/x.led" from passing as inside
    // "/srv/lib".
    const std::string rootText = root_.toStdString() + "/";
    if (real.string().rfind(rootText, 0) != 0)
        return refused(403, "file: " + quoted + " leads outside the library folder");
    if (!std::filesystem::is_regular_file(real, error))
        return refused(403, "file: " + quoted + " is not a plain file");
    file.path = QString::fromStdString(real.string());
    return file;
}

std::vector<LibraryEntry> Library::list() const {
    std::vector<LibraryEntry> entries;
    if (!configured()) return entries;
    const QDir root(root_);
    QDirIterator it(root_, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // The cap counts kept entries and is applied before sorting, so with more files than
    // kMostEntries the ones kept depend on iteration order.
    while (it.hasNext() && static_cast<int>(entries.size()) < kMostEntries) {
        const QString relative = root.relativeFilePath(it.next());
        LibraryEntry entry{relative, LibraryKind::Animation};
        // Depth is counted by slashes: "a/b/c/d/e/x.led" has five and is skipped when kDeepest is
        // 4.
        if (relative.count('/') > kDeepest || !libraryKindOf(relative, entry.kind)) continue;
        // Only what a request could play: no link that leads out, no device.
        if (find(relative).status != 200) continue;
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(),
              [](const LibraryEntry& a, const LibraryEntry& b) { return a.name < b.name; });
    return entries;
}

QString Library::nameOf(const QString& path) const {
    if (path.isEmpty()) return {};
    // With root "/srv/lib", "/srv/lib/a/b.led" gives "a/b.led" and "/tmp/x.led" gives "x.led".
    if (configured() && path.startsWith(root_ + "/")) return path.mid(root_.size() + 1);
    return QFileInfo(path).fileName();
}

}  // namespace glint
