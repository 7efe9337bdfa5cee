#pragma once

#include <QString>
#include <QStringList>

namespace glint {

// The last files opened or saved (animations and playlists), newest first, at most ten, kept in
// the program's QSettings.
class RecentFiles {
public:
    static constexpr int kMax = 10;

    [[nodiscard]] static QStringList files();
    // Puts `path` first; an older entry of the same file goes.
    static void add(const QString& path);
    static void clear();
};

}  // namespace glint
