/*
 * Keeps the recent paths under one QSettings key and reads and rewrites the whole list on every
 * call. files() drops empty entries and trims the list to kMax even when the stored value is
 * longer. add() moves a path to the front.
 */
#include "window/view/recentfiles.h"

#include <QSettings>

namespace glint {
namespace {

const QString kKey = QStringLiteral("recentFiles");

}  // namespace

QStringList RecentFiles::files() {
    QStringList list = QSettings().value(kKey).toStringList();
    list.removeAll(QString());
    if (list.size() > kMax) list.resize(kMax);
    return list;
}

void RecentFiles::add(const QString& path) {
    if (path.isEmpty()) return;
    QStringList list = files();
    list.removeAll(path);
    list.prepend(path);
    if (list.size() > kMax) list.resize(kMax);
    QSettings().setValue(kKey, list);
}

void RecentFiles::clear() { QSettings().remove(kKey); }

}  // namespace glint
