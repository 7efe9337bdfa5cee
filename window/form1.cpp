#include "window/form1.h"

#include "animation/animation.h"
#include "core/command_states.h"
#include "core/frames.h"
#include "editing/editing.h"
#include "effects/effects.h"
#include "window/layout.h"

namespace glint {

Form1::Form1(Edition edition, PortLink& link, Scanner* scanner, Dialogs& dialogs, Clock& clock,
             RandomSource& random)
    : controls_(controlTable(edition)), link_(link), scanner_(scanner), ctx_{state_,  controls_, link,
                                                                             dialogs, clock,     random} {
    state_.edition = edition;
    if (edition == Edition::AnimOnly) state_.windowCaption = "GLINTBOARD - NEW";
    // The design-time grid has every cell lit; the start-up sequence darkens it.
    state_.grid.fill(true);
    bind();
}

void Form1::bind() {
    auto on = [this](const char* name, Handler h) {
        if (controls_.has(name)) clicks_.emplace(name, std::move(h));
    };
    on("Command1", minSpeed);
    on("Command2", reduceSpeed);
    on("Command3", enlargeSpeed);
    on("Command4", maxSpeed);
    on("Command5", verticalFlip);
    on("Command6", shiftUp);
    on("Command7", horizontalFlip);
    on("Command8", copyImage);
    on("Command9", shiftLeft);
    on("Command10", invertImage);
    on("Command11", shiftRight);
    on("Command12", fillImage);
    on("Command13", rotateLeft);
    on("Command14", shiftDown);
    on("Command15", rotateRight);
    on("Command16", pasteImage);
    on("Command17", loadFile);
    on("Command18", newFile);
    on("Command19", [this](Context&) { lptOnOff(); });
    on("Command20", saveFile);
    on("Command21", firstImage);
    on("Command22", previousImage);
    on("Command23", nextImage);
    on("Command24", lastImage);
    on("Command25", addImage);
    on("Command26", deleteImage);
    on("Command27", [this](Context&) { matrixOnOff(); });
    on("Command28", slideshow);
    on("Command29", digitalStart);
    on("Command30", analogStart);
    on("Command31", randomStart);
    on("Command32", randomDenser);
    on("Command33", startStop);
    on("Command34", randomSparser);
    on("Command39", [this](Context&) { about(); });

    auto tick = [this](const char* name, Handler h) {
        if (controls_.has(name)) ticks_.emplace(name, std::move(h));
    };
    tick("Timer2", playbackTick);
    tick("Timer3", randomTick);
    tick("Timer4", digitalTick);
    tick("Timer5", analogTick);
}

void Form1::run(const Handler& handler) {
    // Handlers do not nest: an event that reaches the model while a handler waits in a modal
    // dialog is dropped (timer ticks), as no handler of this program expects to be interrupted.
    if (busy_ || unloaded_) return;
    busy_ = true;
    handler(ctx_);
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
    s.tickIntervalMs = 301;
    if (s.edition == Edition::Full) {
        controls_.hide("Command32");
        controls_.hide("Command34");
        s.randomLevel = 65;
    }
    s.animationOn = 0;
    s.lptOutputOn = 0;
    s.currentFrame = 1;
    s.frameCount = 1;
    controls_.setCaption("Label1", "3,3 Hz");
    controls_.setPicture("Command12", controls_["Image4"].picture);
    s.frameStore.assign(kCells, 0);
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
}

void Form1::click(std::string_view control) {
    auto it = clicks_.find(control);
    if (it == clicks_.end()) return;
    if (!controls_.visible(control)) return;  // a hidden button cannot be clicked
    if (control == "Command39") {
        // The about box changes nothing, so playback and effects tick on while it is open.
        if (!busy_ && !unloaded_) about();
        return;
    }
    run(it->second);
}

void Form1::timerTick(std::string_view timer) {
    auto it = ticks_.find(timer);
    if (it == ticks_.end()) return;
    if (!controls_.timerEnabled(timer)) return;  // a tick that was already due when the timer stopped
    run(it->second);
}

void Form1::gridMouseMove(float x, float y) {
    run([x, y](Context& ctx) { pointerMove(ctx, x, y); });
}

void Form1::gridMouseUp() { run(pointerRelease); }

void Form1::matrixOnOff() {
    WindowState& s = state_;
    s.screenBlank = s.screenBlank != 0 ? 0 : 1;
    if (s.screenBlank == 1) {
        controls_.setPicture("Command27", controls_["Image11"].picture);
        controls_.setToolTip("Command27", "Matrix on");
        darkenGrid(s);
    } else {
        controls_.setPicture("Command27", controls_["Image10"].picture);
        controls_.setToolTip("Command27", "Matrix off");
        chitmat(s);
    }
}

void Form1::lptOnOff() {
    WindowState& s = state_;
    s.lptOutputOn = s.lptOutputOn != 0 ? 0 : 1;
    if (s.lptOutputOn == 1) {
        controls_.setPicture("Command19", controls_["Image8"].picture);
        controls_.setToolTip("Command19", "LPT off");
        // The scan already holds the current frame: it is published after every event.
        if (scanner_) scanner_->start();
        if (feed_) feed_->start();
    } else {
        controls_.setPicture("Command19", controls_["Image9"].picture);
        controls_.setToolTip("Command19", "LPT on");
        if (scanner_) scanner_->requestStop();
        if (feed_) feed_->stop();
    }
}

void Form1::about() { ctx_.dialogs.message(" ", kAboutText, MessageIcon::None); }

}  // namespace glint
