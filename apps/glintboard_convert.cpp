// glintboard-convert: animations to and from pictures on the command line. It uses no window
// system at all (QImage, QImageReader and giflib need none), so it runs without a display.
#include <QCoreApplication>
#include <cstdio>

#include "imaging/convert_command.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("glintboard-convert");
    return glint::runConvert(QCoreApplication::arguments(), stdout, stderr);
}
