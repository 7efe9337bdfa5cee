// Form1: undo and redo, unsaved changes and the recovery copy.

#include "animation/animation.h"
#include "animation/file_io.h"
#include "animation/steps.h"
#include "core/frames.h"
#include "window/commands.h"
#include "window/form1.h"

namespace glint {

bool Form1::canUndo() const {
    return history_.canUndo() && state_.run.animationOn == 0 && !busy_ && !unloaded_;
}

bool Form1::canRedo() const {
    return history_.canRedo() && state_.run.animationOn == 0 && !busy_ && !unloaded_;
}

namespace {

std::string named(const char* action, std::string_view label) {
    return label.empty() ? action : std::string(action) + " " + std::string(label);
}

}  // namespace

std::string Form1::undoText() const { return named("Undo", history_.undoLabel()); }

std::string Form1::redoText() const { return named("Redo", history_.redoLabel()); }

void Form1::undo() {
    endStroke();
    if (!canUndo()) return;
    state_.doc.undo(history_.undo());
    afterHistoryMove();
}

void Form1::redo() {
    endStroke();
    if (!canRedo()) return;
    state_.doc.redo(history_.redo());
    afterHistoryMove();
}

// The restored frame is shown as after any edit, with its counter and the frame-list buttons that
// its place calls for; the matrix follows from its next row.
void Form1::afterHistoryMove() {
    showFrameCounter(ctx_);
    showFrameListButtons(state_, shown_);
    recoveryStale_ = true;
    present();
}

std::string Form1::titleWithModifiedMark() const {
    // A "[*]" of the caption itself is doubled, so that Qt shows it as it is.
    std::string title;
    const std::string& caption = state_.windowCaption;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        title += caption[i];
        if (caption.compare(i, 3, "[*]") == 0) {
            title += "*][*]";
            i += 2;
        }
    }
    return isModified() ? title + "[*]" : title;
}

bool Form1::settleUnsavedChanges(const std::string& action) {
    if (!history_.modified() || busy_ || unloaded_) return true;
    switch (ctx_.dialogs.askSaveChanges(action)) {
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
            return false;
        case SaveChoice::Save:
            // As Ctrl+S: to the animation's own file when it has one, else through the dialog.
            run(saveToOwnFile);
            return !history_.modified();  // goes on only when the file was written
    }
    return false;
}

bool Form1::confirmClose() {
    if (busy_) return false;
    if (!settleUnsavedChanges("Close")) return false;
    closingCleanly_ = true;
    return true;
}

void Form1::useRecoveryFile(const QString& path) {
    recovery_.emplace(path);
    recoveryStale_ = false;
}

void Form1::offerRecovery() {
    if (!recovery_ || !recovery_->exists() || busy_ || unloaded_) return;
    // The copy is read and checked first: only work that can be restored is offered.
    LedFile file = readAnimationFile(recovery_->path());
    if (!file.problem.empty()) {
        const QString aside = recovery_->setAside();
        ctx_.dialogs.message("Unsaved work",
                             "The unsaved animation of the last run cannot be restored: " + file.problem +
                                 ". It was kept as " + aside.toStdString() + ".",
                             MessageIcon::Warning);
        return;
    }
    busy_ = true;
    const RecoveryChoice choice = ctx_.dialogs.offerRecovery(
        "The last run ended without saving its work. Restore the unsaved animation?");
    busy_ = false;
    if (unloaded_) return;  // the program ended while the question was open
    if (choice != RecoveryChoice::Restore) {
        recovery_->remove();
        return;
    }
    const std::string fileName = recovery_->fileName();
    installAnimation(ctx_, std::move(file.cells), file.frameCount, std::move(file.timing));
    if (!fileName.empty()) {
        // Saved back where it came from, as after Load.
        state_.filePath = fileName;
        state_.windowCaption = fileCaption(fileName);
    }
    history_.clearUnsaved();  // restored work counts as unsaved
    afterHistoryMove();
    recoveryStale_ = false;  // the copy holds it already
}

void Form1::updateRecovery() {
    if (!recovery_) return;
    recoveryStale_ = false;
    if (!history_.modified()) {
        recovery_->remove();
        return;
    }
    // A copy that cannot be written now is tried again at the next chance.
    recoveryStale_ = !recovery_->write(state_.doc.frameStore(), state_.filePath, state_.doc.timing()).empty();
}

}  // namespace glint
