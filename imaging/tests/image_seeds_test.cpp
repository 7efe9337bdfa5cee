// Every seed of the picture-import fuzz corpus through the check that the fuzz target applies,
// among them the pictures that once reached undefined behaviour (a sprite sheet claiming 2^63 - 1
// columns, a BMP declaring 2^31 x 2^31 pixels): a sanitized build traps on those.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "testing/image_checks.h"

namespace glint {
namespace {

TEST(ImageSeeds, PictureImport) {
    const QDir dir(QString(GLINT_FUZZ_CORPUS) + "/image_import");
    fuzzcheck::InputFile input;
    int seeds = 0;
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        const char* broken =
            fuzzcheck::checkImageImport(input, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size()));
        EXPECT_EQ(broken, nullptr) << name.toStdString() << ": " << broken;
        ++seeds;
    }
    EXPECT_GE(seeds, 2);
}

}  // namespace
}  // namespace glint
