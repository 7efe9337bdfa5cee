/*
 * Runs the Load, Save and New file commands and builds the window caption. Load goes dialog, then
 * loadChosen, then readAnimationFile; only a file read without problem replaces the animation
 * through installAnimation. Save builds its dialog filters from the document's timing, adds an
 * extension where none was typed, then writeTo picks .glint or .led by that extension. Load and
 * Save share s.windowCaption and s.filePath, which are set only after a success, and saveToOwnFile
 * reuses s.filePath to skip the dialog.
 */
#include <QFileInfo>
#include <algorithm>

#include "animation/animation.h"
#include "animation/file_io.h"
#include "animation/steps.h"
#include "animation/timing_text.h"
#include "core/frames.h"

namespace glint {
namespace {

// newFile writes the same prefix as a literal, followed by NEW.
const char* const kCaptionPrefix = "GLINTBOARD - ";

const char* const kLedFilter = "Файлы команд (*.led)|*.led|";
const char* const kGlintFilter = "Glintboard animations (*.glint)|*.glint|";

// The filter text is "description|pattern|" pairs; the first pair offers both extensions at once,
// and the default extension is "led".
FileRequest loadRequest() {
    return {std::string("Animations (*.led, *.glint)|*.led;*.glint|") + kLedFilter + kGlintFilter, "led", ""};
}
// Both formats are offered; an animation with timing, which only .glint keeps, is offered .glint
// first.
FileRequest saveRequest(const Timing& timing) {
    // Example: an animation with per-frame durations gets the .glint filter first and "glint" as
    // its default extension; one without gets .led first.
    const bool timed = !timing.empty();
    return {std::string(timed ? kGlintFilter : kLedFilter) + (timed ? kLedFilter : kGlintFilter) +
                "Все файлы(*.*)|*.*|",
            timed ? "glint" : "led", ""};
}

// A name typed without an extension is saved as an animation, so that Load's filter finds it:
// as a .glint when the animation has timing.
std::string withAnimationExtension(const std::string& path, const Timing& timing) {
    // Only the last path component is checked: "shows.v2/loop" gets an extension, because its dot
    // is in the folder; "loop.txt" is kept as typed.
    const QString name = QFileInfo(qpath(path)).fileName();
    if (name.contains('.')) return path;
    return path + (timing.empty() ? ".led" : ".glint");
}

// Load file from the step after its dialog. The whole file is read and checked before anything
// changes.
void loadChosen(Context& ctx, const std::string& path) {
    WindowState& s = ctx.s;
    LedFile file = readAnimationFile(qpath(path));
    if (!file.problem.empty()) {
        ctx.dialogs.message("Load file", "The file \"" + path + "\" was not loaded: " + file.problem + ".",
                            MessageIcon::Warning);
        return;
    }

    // A loaded file ends the slideshow: the flag is cleared before the new frames replace the old
    // ones.
    s.run.slideshowOn = 0;
    installAnimation(ctx, std::move(file.cells), file.frameCount, std::move(file.timing));
    // Caption and own file change only after a successful read, so a later saveToOwnFile writes
    // back to this path.
    s.windowCaption = fileCaption(path);
    s.filePath = path;
    if (!file.notice.empty())
        ctx.dialogs.message("Load file", "The file \"" + path + "\" was loaded, but " + file.notice + ".",
                            MessageIcon::Information);
}

// What the file will not hold of the animation; empty when it holds everything.
std::string leftOut(const Animation& doc, bool glint) {
    // A .led file loses whatever timingLeftOut reports; a .glint file loses only cells holding a
    // byte above 1.
    if (!glint) return timingLeftOut(doc.timing());
    const auto& store = doc.frameStore();
    if (std::any_of(store.begin(), store.end(), [](std::uint8_t b) { return b > 1; }))
        return "the cells that hold values other than 0 and 1, which it keeps as dark";
    return {};
}

void writeTo(Context& ctx, const std::string& path) {
    const Animation& doc = ctx.s.doc;
    // The format follows the target's extension, not the format the animation was loaded from.
    const bool glint = isGlintPath(qpath(path));
    const std::string problem = glint ? writeGlintFile(qpath(path), doc.frameStore(), doc.timing())
                                      : writeLedFile(qpath(path), doc.frameStore());
    if (!problem.empty()) {
        ctx.dialogs.message("Save file", "The file \"" + path + "\" was not saved: " + problem + ".",
                            MessageIcon::Warning);
        return;
    }
    // Reached only when the write succeeded; noteSaved marks the document as matching this file.
    ctx.s.windowCaption = fileCaption(path);
    ctx.s.filePath = path;
    ctx.s.doc.noteSaved();
    if (const std::string dropped = leftOut(doc, glint); !dropped.empty())
        ctx.dialogs.message(
            "Save file",
            "The file \"" + path + "\" was saved without " + dropped +
                (glint ? "." : ": a .led file holds frames only. Save it as .glint to keep them."),
            MessageIcon::Information);
}

}  // namespace

// Example: "/home/x/a.led" gives "GLINTBOARD - /home/x/a.led".
std::string fileCaption(const std::string& path) { return kCaptionPrefix + path; }

void loadFile(Context& ctx) {
    // ctx.port.nulreg() runs before the dialog, so it happens even when the dialog is cancelled.
    ctx.port.nulreg();
    const std::optional<std::string> path = ctx.dialogs.openFile(loadRequest());
    // A cancelled dialog or an empty name leaves the animation, caption and own file unchanged.
    if (!path || path->empty()) return;
    loadChosen(ctx, *path);
}

void loadFileAt(Context& ctx, const std::string& path) {
    ctx.port.nulreg();
    if (!path.empty()) loadChosen(ctx, path);
}

void saveFile(Context& ctx) {
    ctx.port.nulreg();
    const Timing& timing = ctx.s.doc.timing();
    // The timing is read before the dialog because it decides the filter order and default
    // extension.
    const std::optional<std::string> chosen = ctx.dialogs.saveFile(saveRequest(timing));
    if (!chosen || chosen->empty()) return;
    writeTo(ctx, withAnimationExtension(*chosen, timing));
}

void saveToOwnFile(Context& ctx) {
    // Without an own file this falls back to the dialog, which calls nulreg; with one, nulreg is
    // not called.
    if (ctx.s.filePath.empty()) return saveFile(ctx);
    writeTo(ctx, ctx.s.filePath);
}

void newFile(Context& ctx) {
    WindowState& s = ctx.s;
    // One frame of kCells zero bytes, with no timing argument. Unlike Load, New neither calls
    // nulreg nor clears slideshowOn.
    installAnimation(ctx, std::vector<std::uint8_t>(kCells, 0), 1);
    s.windowCaption = "GLINTBOARD - NEW";
    // With no own file, the next saveToOwnFile asks for a name.
    s.filePath.clear();
}

}  // namespace glint
