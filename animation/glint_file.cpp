#include <QFileInfo>

#include "animation/file_io.h"
#include "animation/glint_format.h"

namespace glint {
namespace {

LedFile readGlint(const FileBytes& file) {
    LedFile out;
    if (!file.problem.empty()) {
        out.problem = file.problem;
        return out;
    }
    GlintParse parse = parseGlint(file.view());
    out.problem = std::move(parse.problem);
    out.cells = std::move(parse.cells);
    out.frameCount = parse.frameCount;
    out.timing = std::move(parse.timing);
    return out;
}

}  // namespace

bool isGlintPath(const QString& path) {
    return QFileInfo(path).suffix().compare("glint", Qt::CaseInsensitive) == 0;
}

LedFile readAnimationFile(const QString& path) {
    if (isGlintPath(path)) return readGlint(readRegularFile(path));
    LedFile led = readLedFile(path);
    // A .glint text under another name (a copy kept for recovery, a renamed file) is no .led; only
    // a file that is not one is read again to see whether it is a .glint.
    if (!led.problem.empty()) {
        FileBytes file = readRegularFile(path);
        if (file.problem.empty() && looksLikeGlint(file.view())) return readGlint(file);
    }
    return led;
}

std::string writeGlintFile(const QString& path, const std::vector<std::uint8_t>& cells,
                           const Timing& timing) {
    return writeWholeFile(path, glintText(cells, timing));
}

}  // namespace glint
