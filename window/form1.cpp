#include "window/form1.h"

#include <QString>

#include "animation/animation.h"
#include "animation/steps.h"
#include "core/frames.h"
#include "core/layout.h"
#include "editing/editing.h"
#include "effects/effects.h"
#include "window/classic_face.h"
#include "window/commands.h"

namespace glint {

Form1::Form1(Edition edition, PortLink& link, Scanner* scanner, Dialogs& dialogs, Clock& clock,
             RandomSource& random)
    : controls_(controlTable(edition)),
      link_(link),
      scanner_(scanner),
      ctx_{state_, link, dialogs, clock, random} {
    state_.edition = edition;
    if (edition == Edition::AnimOnly) state_.windowCaption = "GLINTBOARD - NEW";
    // The buttons and labels start as the face has them at design time.
    takeDesignTimeFace(controls_, state_, shown_);
}

namespace {

// The handler of each timer's tick.
void (*tickHandler(RunTimer timer))(Context&) {
    switch (timer) {
        case RunTimer::Playback:
            return playbackTick;
        case RunTimer::Sparkle:
            return randomTick;
        case RunTimer::DigitalClock:
            return digitalTick;
        case RunTimer::AnalogClock:
            return analogTick;
        case RunTimer::LiveText:
            break;  // Form1's own
    }
    return nullptr;
}

}  // namespace

void Form1::run(const Handler& handler, const std::optional<std::string>& undoLabel,
                std::optional<Cmd> rules) {
    // Handlers do not nest: an event that reaches the model while a handler waits in a modal
    // dialog is dropped (timer ticks), as no handler of this program expects to be interrupted.
    if (busy_ || unloaded_) return;
    busy_ = true;
    Animation& doc = state_.doc;
    const unsigned generation = doc.generation();
    const unsigned saves = doc.saves();
    const Before was = before(state_);
    if (undoLabel) beginStep(*undoLabel);
    handler(ctx_);
    if (undoLabel) commitStep();
    if (rules) applyVisibility(*rules, was, state_, shown_);
    if (doc.generation() != generation || doc.saves() != saves) {
        if (doc.generation() != generation)
            history_.clear();  // another animation: Load, New or a slideshow entry
        else
            history_.markSaved();
        updateRecovery();  // nothing unsaved is left: the copy goes at once
    }
    // Stop, or anything else that ended the text's run, ends the text.
    if (liveText_ && !state_.run.timer(RunTimer::LiveText).enabled) liveText_.reset();
    busy_ = false;
    present();
}

void Form1::present() {
    applyFace(state_, shown_, controls_);
    publish();
}

void Form1::frameChangedForTest() {
    showFrameCounter(ctx_);
    showFrameListButtons(state_, shown_);
    present();
}

void Form1::showForTest(Cmd id, bool shown) {
    shown_.set(cmdIndex(id), shown);
    present();
}

CellBits Form1::grid() const {
    if (!loaded_) {  // as designed: every cell lit, until the start-up sequence darkens the grid
        CellBits all{};
        all.fill(true);
        return all;
    }
    return gridCells(state_);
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
        applyStartVisibility(shown_);
        s.run.randomLevel = 65;
    }
    s.run.animationOn = 0;
    s.lptOutputOn = 0;
    s.run.speedText = "3,3 Hz";
    s.doc.assign(std::vector<std::uint8_t>(kCells, 0));
    link_.startupPulseTrain();
    link_.nulreg();
    loaded_ = true;
    present();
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

bool Form1::hasCommand(Cmd id) const {
    return !command(id).has(kFullOnly) || state_.edition == Edition::Full;
}

bool Form1::hasButton(Cmd id) const {
    const std::optional<Ctl> button = buttonOf(id);
    return button && controls_.has(*button);
}

bool Form1::available(Cmd id) const {
    if (!hasCommand(id) || busy_ || unloaded_) return false;
    const CommandDef& def = command(id);
    if (hasButton(id)) {
        if (!shown_.test(cmdIndex(id))) return false;  // a hidden button cannot be clicked
    } else if (def.has(kNeedsStopped) && state_.run.animationOn != 0) {
        return false;
    }
    return def.enabled == nullptr || def.enabled(*this);
}

bool Form1::checked(Cmd id) const {
    const CommandDef& def = command(id);
    return def.checked != nullptr && def.checked(*this);
}

std::string Form1::questionName(Cmd id) const {
    if (const std::optional<Ctl> button = buttonOf(id); button && controls_.has(*button))
        return controls_[*button].toolTip;
    return command(id).plainLabel();
}

void Form1::execute(Cmd id) {
    endStroke();
    if (!available(id)) return;
    const CommandDef& def = command(id);
    if (def.run == nullptr) return;
    if (def.has(kOutsideEvents)) {
        def.run(*this);
        return;
    }
    if (def.has(kReplacesDocument) && !settleUnsavedChanges(questionName(id))) return;
    run([this, &def](Context&) { def.run(*this); },
        def.has(kEditsDocument) ? std::optional(def.plainLabel()) : std::nullopt, id);
}

void Form1::click(Ctl button) {
    if (const std::optional<Cmd> id = commandOfButton(button); id && hasButton(*id)) execute(*id);
}

void Form1::tick(RunTimer timer) {
    if (!state_.run.timer(timer).enabled) return;  // a tick that was already due when it stopped
    if (busy_ || unloaded_) return;
    const Before was = before(state_);
    if (timer == RunTimer::LiveText)
        run([this](Context& ctx) { textTick(ctx); });
    else
        run(tickHandler(timer));
    applyTickVisibility(was, state_, shown_);
    applyFace(state_, shown_, controls_);
}

void Form1::timerTick(Ctl timer) {
    const std::optional<RunTimer> t = timerOf(timer);
    if (t && controls_.has(timer)) tick(*t);
}

bool Form1::openPath(const std::string& path) {
    endStroke();
    const bool playlist = QString::fromStdString(path).endsWith(".pat", Qt::CaseInsensitive);
    const Cmd id = playlist ? Cmd::Slideshow : Cmd::Open;
    if (!available(id)) return false;
    // It replaces the animation as the button would: unsaved changes are asked about first.
    if (!settleUnsavedChanges(questionName(id))) return true;
    if (playlist)
        run([&path](Context& ctx) { slideshowFrom(ctx, path); }, std::nullopt, id);
    else
        run([&path](Context& ctx) { loadFileAt(ctx, path); }, std::nullopt, id);
    return true;
}

void Form1::save() {
    if (available(Cmd::SaveAs)) run(saveToOwnFile);
}

// Matrix off darkens the screen grid only; Matrix on shows the current frame again, also on an
// effect's picture until its next tick.
void Form1::matrixOnOff() {
    WindowState& s = state_;
    s.view.screenBlank = s.view.screenBlank != 0 ? 0 : 1;
    if (s.view.screenBlank == 0 && s.run.effectPicture) s.run.effectPicture = litCells(s);
}

void Form1::lptOnOff() {
    WindowState& s = state_;
    s.lptOutputOn = s.lptOutputOn != 0 ? 0 : 1;
    if (s.lptOutputOn == 1) {
        // The scan already holds the current frame: it is published after every event.
        if (scanner_) scanner_->start();
        if (feed_) feed_->start();
    } else {
        if (scanner_) scanner_->requestStop();
        if (feed_) feed_->stop();
    }
}

void Form1::about() { ctx_.dialogs.message(" ", kAboutText, MessageIcon::None); }

}  // namespace glint
