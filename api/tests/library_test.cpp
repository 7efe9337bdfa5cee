/*
 * Checks that Library resolves names to files only inside its folder and lists the playable ones.
 * The test folder holds plain files, symlinks that lead out of it, a link to a device and a
 * directory named like an animation.
 */
#include "api/library.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace glint {
namespace {

// A library folder with a file of each kind, and ways out of it beside.
struct Shelf {
    // `inside` and `outside` exist before this body runs, and each file gets one byte so none is
    // empty. out.led and away lead into `outside`, null.led leads to a device, and alias.led stays
    // inside.
    Shelf() {
        const QDir root(inside.path());
        root.mkpath("sub");
        for (const char* name : {"wink.led", "show.pat", "sub/star.gif", "notes.txt"})
            touch(root.filePath(name));
        touch(outside.filePath("secret.led"));
        QFile::link(outside.filePath("secret.led"), root.filePath("out.led"));
        QFile::link(outside.path(), root.filePath("away"));
        QFile::link("/dev/null", root.filePath("null.led"));
        QFile::link(root.filePath("wink.led"), root.filePath("alias.led"));
        root.mkpath("folder.led");
    }
    static void touch(const QString& path) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
    QTemporaryDir inside, outside;
};

TEST(Library, FindsOnlyPlainFilesInsideTheFolder) {
    Shelf shelf;
    const Library library(shelf.inside.path());
    struct Case {
        const char* name;
        int status;
    };
    // A name refused on its face gets 400: empty, absolute, holding "..", or with an unplayable
    // extension, even when the ".." would stay inside. One that resolves outside or to no plain
    // file gets 403, and an absent one 404.
    const Case cases[] = {
        {"wink.led", 200},   {"show.pat", 200},      {"sub/star.gif", 200},    {"alias.led", 200},
        {"", 400},           {"/etc/wink.led", 400}, {"../wink.led", 400},     {"sub/../wink.led", 400},
        {"notes.txt", 400},  {"out.led", 403},       {"away/secret.led", 403}, {"null.led", 403},
        {"folder.led", 403}, {"missing.led", 404},
    };
    for (const Case& c : cases) {
        const LibraryFile file = library.find(c.name);
        EXPECT_EQ(file.status, c.status) << c.name << ": " << file.error;
        // A path comes back exactly when the status is 200.
        EXPECT_EQ(file.path.isEmpty(), c.status != 200) << c.name;
    }
    // A Library built with no folder answers 409 to any name.
    EXPECT_EQ(Library().find("wink.led").status, 409);
}

TEST(Library, ListsWhatCanBePlayed) {
    Shelf shelf;
    QStringList names;
    for (const LibraryEntry& entry : Library(shelf.inside.path()).list())
        names << entry.name + ":" + kindName(entry.kind);
    // notes.txt and every link or directory that leads out are left out. Names come sorted, each
    // with the kind its extension gives.
    EXPECT_EQ(names.join(' ').toStdString(),
              "alias.led:animation show.pat:playlist sub/star.gif:picture wink.led:animation");
}

}  // namespace
}  // namespace glint
