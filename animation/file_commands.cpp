#include <QFileInfo>

#include "animation/animation.h"
#include "animation/file_io.h"
#include "animation/steps.h"
#include "core/frames.h"

namespace glint {
namespace {

const char* const kCaptionPrefix = "GLINTBOARD - ";

FileRequest loadRequest() { return {"Файлы команд (*.led)|*.led|", "led", ""}; }
FileRequest saveRequest() { return {"Файлы команд (*.led)|*.led|Все файлы(*.*)|*.*|", "led", ""}; }

// A name typed without an extension is saved as an animation, so that Load's filter finds it.
std::string withLedExtension(const std::string& path) {
    const QString name = QFileInfo(qpath(path)).fileName();
    return name.contains('.') ? path : path + ".led";
}

// Load file from the step after its dialog. The whole file is read and checked before anything
// changes.
void loadChosen(Context& ctx, const std::string& path) {
    WindowState& s = ctx.s;
    LedFile file = readLedFile(qpath(path));
    if (!file.problem.empty()) {
        ctx.dialogs.message("Load file", "The file \"" + path + "\" was not loaded: " + file.problem + ".",
                            MessageIcon::Warning);
        return;
    }

    s.run.slideshowOn = 0;
    installAnimation(ctx, std::move(file.cells), file.frameCount);
    s.windowCaption = fileCaption(path);
    s.filePath = path;
    if (!file.notice.empty())
        ctx.dialogs.message("Load file", "The file \"" + path + "\" was loaded, but " + file.notice + ".",
                            MessageIcon::Information);
}

void writeTo(Context& ctx, const std::string& path) {
    const std::string problem = writeLedFile(qpath(path), ctx.s.doc.frameStore());
    if (!problem.empty()) {
        ctx.dialogs.message("Save file", "The file \"" + path + "\" was not saved: " + problem + ".",
                            MessageIcon::Warning);
        return;
    }
    ctx.s.windowCaption = fileCaption(path);
    ctx.s.filePath = path;
    ctx.s.doc.noteSaved();
}

}  // namespace

std::string fileCaption(const std::string& path) { return kCaptionPrefix + path; }

void loadFile(Context& ctx) {
    ctx.port.nulreg();
    const std::optional<std::string> path = ctx.dialogs.openFile(loadRequest());
    if (!path || path->empty()) return;
    loadChosen(ctx, *path);
}

void loadFileAt(Context& ctx, const std::string& path) {
    ctx.port.nulreg();
    if (!path.empty()) loadChosen(ctx, path);
}

void saveFile(Context& ctx) {
    ctx.port.nulreg();
    const std::optional<std::string> chosen = ctx.dialogs.saveFile(saveRequest());
    if (!chosen || chosen->empty()) return;
    writeTo(ctx, withLedExtension(*chosen));
}

void saveToOwnFile(Context& ctx) {
    if (ctx.s.filePath.empty()) return saveFile(ctx);
    writeTo(ctx, ctx.s.filePath);
}

void newFile(Context& ctx) {
    WindowState& s = ctx.s;
    installAnimation(ctx, std::vector<std::uint8_t>(kCells, 0), 1);
    s.windowCaption = "GLINTBOARD - NEW";
    s.filePath.clear();
}

}  // namespace glint
