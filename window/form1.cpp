#include "window/form1.h"

#include <QString>

#include "animation/animation.h"
#include "core/command_states.h"
#include "core/frames.h"
#include "core/layout.h"
#include "editing/editing.h"
#include "effects/effects.h"
#include "window/commands.h"

namespace glint {

Form1::Form1(Edition edition, PortLink& link, Scanner* scanner, Dialogs& dialogs, Clock& clock,
             RandomSource& random)
    : controls_(controlTable(edition)), link_(link), scanner_(scanner), ctx_{state_,  controls_, link,
                                                                             dialogs, clock,     random} {
    state_.edition = edition;
    if (edition == Edition::AnimOnly) state_.windowCaption = "GLINTBOARD - NEW";
    // The design-time grid has every cell lit; the start-up sequence darkens it.
    state_.view.grid.fill(true);
}

namespace {

// The handler of each timer's tick.
void (*tickHandler(Ctl timer))(Context&) {
    switch (timer) {
        case Ctl::Timer2:
            return playbackTick;
        case Ctl::Timer3:
            return randomTick;
        case Ctl::Timer4:
            return digitalTick;
        case Ctl::Timer5:
            return analogTick;
        default:
            return nullptr;
    }
}

}  // namespace

void Form1::run(const Handler& handler, const std::optional<std::string>& undoLabel) {
    // Handlers do not nest: an event that reaches the model while a handler waits in a modal
    // dialog is dropped (timer ticks), as no handler of this program expects to be interrupted.
    if (busy_ || unloaded_) return;
    busy_ = true;
    Animation& doc = state_.doc;
    const unsigned generation = doc.generation();
    const unsigned saves = doc.saves();
    if (undoLabel) beginStep(*undoLabel);
    handler(ctx_);
    if (undoLabel) commitStep();
    if (doc.generation() != generation || doc.saves() != saves) {
        if (doc.generation() != generation)
            history_.clear();  // another animation: Load, New or a slideshow entry
        else
            history_.markSaved();
        updateRecovery();  // nothing unsaved is left: the copy goes at once
    }
    busy_ = false;
    publish();
}

void Form1::publish() {
    const FrameBytes frame = currentFrameBytes(state_);
    if (publisher_) publisher_(frame);
    if (scanner_) scanner_->publish(scanFrameOf(frame));
    if (feed_) feed_->publish(frame);
}

void Form1::load() {
    WindowState& s = state_;
    s.run.tickIntervalMs = 301;
    if (s.edition == Edition::Full) {
        controls_.hide(Ctl::Command32);
        controls_.hide(Ctl::Command34);
        s.run.randomLevel = 65;
    }
    s.run.animationOn = 0;
    s.lptOutputOn = 0;
    controls_.setCaption(Ctl::Label1, "3,3 Hz");
    controls_.setPicture(Ctl::Command12, controls_[Ctl::Image4].picture);
    s.doc.assign(std::vector<std::uint8_t>(kCells, 0));
    link_.startupPulseTrain();
    link_.nulreg();
    chitmat(s);
    publish();
}

void Form1::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (feed_) feed_->close();  // a dark frame first
    if (scanner_) scanner_->stopNow();
    link_.nulreg();
    link_.close();
    if (recovery_) {
        if (closingCleanly_)
            recovery_->remove();
        else if (recoveryStale_)
            updateRecovery();
    }
}

bool Form1::hasCommand(Ctl id) const { return findCommand(id) != nullptr && controls_.has(id); }

bool Form1::available(Ctl id) const {
    return hasCommand(id) && controls_.visible(id) && !busy_ && !unloaded_;
}

void Form1::click(Ctl control) {
    endStroke();
    const Command* command = findCommand(control);
    if (command == nullptr || !controls_.has(control)) return;
    if (!controls_.visible(control)) return;  // a hidden button cannot be clicked
    if (control == Ctl::Command39) {
        // The about box changes nothing, so playback and effects tick on while it is open.
        if (!busy_ && !unloaded_) about();
        return;
    }
    // The question names the command by its button's tool tip ("Load file").
    if (command->has(kReplacesDocument) && !settleUnsavedChanges(controls_[control].toolTip)) return;
    run([this, command](Context&) { command->handler(*this); },
        command->has(kEditsDocument) ? std::optional(undoLabelOf(command->menuText)) : std::nullopt);
}

void Form1::timerTick(Ctl timer) {
    auto* handler = tickHandler(timer);
    if (handler == nullptr || !controls_.has(timer)) return;
    if (!controls_.timerEnabled(timer)) return;  // a tick that was already due when the timer stopped
    run(handler);
}

bool Form1::openPath(const std::string& path) {
    endStroke();
    const bool playlist = QString::fromStdString(path).endsWith(".pat", Qt::CaseInsensitive);
    const Ctl button = playlist ? Ctl::Command28 : Ctl::Command17;
    if (!available(button)) return false;
    // It replaces the animation as the button would: unsaved changes are asked about first.
    if (!settleUnsavedChanges(controls_[button].toolTip)) return true;
    if (playlist)
        run([&path](Context& ctx) { slideshowFrom(ctx, path); });
    else
        run([&path](Context& ctx) { loadFileAt(ctx, path); });
    return true;
}

void Form1::save() {
    if (available(Ctl::Command20)) run(saveToOwnFile);
}

void Form1::matrixOnOff() {
    WindowState& s = state_;
    s.view.screenBlank = s.view.screenBlank != 0 ? 0 : 1;
    if (s.view.screenBlank == 1) {
        controls_.setPicture(Ctl::Command27, controls_[Ctl::Image11].picture);
        controls_.setToolTip(Ctl::Command27, "Matrix on");
        darkenGrid(s);
    } else {
        controls_.setPicture(Ctl::Command27, controls_[Ctl::Image10].picture);
        controls_.setToolTip(Ctl::Command27, "Matrix off");
        chitmat(s);
    }
}

void Form1::lptOnOff() {
    WindowState& s = state_;
    s.lptOutputOn = s.lptOutputOn != 0 ? 0 : 1;
    if (s.lptOutputOn == 1) {
        controls_.setPicture(Ctl::Command19, controls_[Ctl::Image8].picture);
        controls_.setToolTip(Ctl::Command19, "LPT off");
        // The scan already holds the current frame: it is published after every event.
        if (scanner_) scanner_->start();
        if (feed_) feed_->start();
    } else {
        controls_.setPicture(Ctl::Command19, controls_[Ctl::Image9].picture);
        controls_.setToolTip(Ctl::Command19, "LPT on");
        if (scanner_) scanner_->requestStop();
        if (feed_) feed_->stop();
    }
}

void Form1::about() { ctx_.dialogs.message(" ", kAboutText, MessageIcon::None); }

}  // namespace glint
