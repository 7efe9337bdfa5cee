/*
 * Ties the classic face's numbered controls to the model through two constant tables, one from
 * buttons to commands and one from timer controls to the run state's timers. Every lookup is a
 * linear scan of these tables. takeDesignTimeFace reads the face's button visibility and label
 * captions into the state once. applyFace later writes visibility, labels and timers back, and
 * swaps the pictures and tool tips of four toggle buttons. Controls missing from a face are
 * skipped in both directions.
 */
#include "window/classic_face.h"

#include <array>
#include <utility>

namespace glint {
namespace {

// Each button and its command, in the order of the buttons' numbers.
constexpr std::array<std::pair<Ctl, Cmd>, 35> kButtons = {{
    {Ctl::Command1, Cmd::Slowest},
    {Ctl::Command2, Cmd::Slower},
    {Ctl::Command3, Cmd::Faster},
    {Ctl::Command4, Cmd::Fastest},
    {Ctl::Command5, Cmd::FlipVertically},
    {Ctl::Command6, Cmd::ShiftUp},
    {Ctl::Command7, Cmd::FlipHorizontally},
    {Ctl::Command8, Cmd::Copy},
    {Ctl::Command9, Cmd::ShiftLeft},
    {Ctl::Command10, Cmd::Invert},
    {Ctl::Command11, Cmd::ShiftRight},
    {Ctl::Command12, Cmd::SetClearAll},
    {Ctl::Command13, Cmd::RotateLeft},
    {Ctl::Command14, Cmd::ShiftDown},
    {Ctl::Command15, Cmd::RotateRight},
    {Ctl::Command16, Cmd::Paste},
    {Ctl::Command17, Cmd::Open},
    {Ctl::Command18, Cmd::New},
    {Ctl::Command19, Cmd::LptToggle},
    {Ctl::Command20, Cmd::SaveAs},
    {Ctl::Command21, Cmd::FirstFrame},
    {Ctl::Command22, Cmd::PreviousFrame},
    {Ctl::Command23, Cmd::NextFrame},
    {Ctl::Command24, Cmd::LastFrame},
    {Ctl::Command25, Cmd::AddImage},
    {Ctl::Command26, Cmd::DeleteImage},
    {Ctl::Command27, Cmd::MatrixToggle},
    {Ctl::Command28, Cmd::Slideshow},
    {Ctl::Command29, Cmd::DigitalClock},
    {Ctl::Command30, Cmd::AnalogClock},
    {Ctl::Command31, Cmd::RandomSparkle},
    {Ctl::Command32, Cmd::Denser},
    {Ctl::Command33, Cmd::StartStop},
    {Ctl::Command34, Cmd::Sparser},
    {Ctl::Command39, Cmd::About},
}};

// A timer control not listed here gets nothing from timerOf and is left untouched by applyFace.
constexpr std::array<std::pair<Ctl, RunTimer>, 4> kTimers = {{
    {Ctl::Timer2, RunTimer::Playback},
    {Ctl::Timer3, RunTimer::Sparkle},
    {Ctl::Timer4, RunTimer::DigitalClock},
    {Ctl::Timer5, RunTimer::AnalogClock},
}};

// A button that takes its look from one of two picture holders, as a state says.
void look(Controls& face, Ctl button, bool second, std::pair<Ctl, const char*> first,
          std::pair<Ctl, const char*> other) {
    // With `second` true the other holder is used. For example, Command33 with animationOn == 1
    // takes Image7's picture and the tip "Stop", otherwise Image6 and "Start".
    const auto& [holder, tip] = second ? other : first;
    face.setPicture(button, face[holder].picture);
    face.setToolTip(button, tip);
}

}  // namespace

// Returns the first match. Each button appears once in kButtons, so it is also the only match.
std::optional<Cmd> commandOfButton(Ctl button) {
    for (const auto& [ctl, cmd] : kButtons)
        if (ctl == button) return cmd;
    return std::nullopt;
}

// Commands found only in menus, such as Save, are not in kButtons and give nothing.
std::optional<Ctl> buttonOf(Cmd command) {
    for (const auto& [ctl, cmd] : kButtons)
        if (cmd == command) return ctl;
    return std::nullopt;
}

std::optional<RunTimer> timerOf(Ctl timer) {
    for (const auto& [ctl, t] : kTimers)
        if (ctl == timer) return t;
    return std::nullopt;
}

void takeDesignTimeFace(const Controls& face, WindowState& s, ShownSet& shown) {
    // Every bit is set first, so commands with no button on this face count as shown. Only buttons
    // the face actually has overwrite their bit with the design-time visibility.
    shown.set();
    for (const auto& [ctl, cmd] : kButtons)
        if (face.has(ctl)) shown.set(cmdIndex(cmd), face[ctl].visible);
    // The labels' design-time captions become the state's starting texts, which applyFace later
    // writes back.
    s.run.speedText = face.caption(Ctl::Label1);
    s.view.counterText = face.caption(Ctl::Label2);
}

void applyFace(const WindowState& s, const ShownSet& shown, Controls& face) {
    // Only the bits of buttons present on the face are read. Other bits of `shown` have no effect
    // here.
    for (const auto& [ctl, cmd] : kButtons)
        if (face.has(ctl)) face.setVisible(ctl, shown.test(cmdIndex(cmd)));
    // Each toggle compares its state with 1, so any other value shows the first look.
    look(face, Ctl::Command12, s.fillToggle == 1, {Ctl::Image4, "Set all"}, {Ctl::Image5, "Clear all"});
    look(face, Ctl::Command19, s.lptOutputOn == 1, {Ctl::Image9, "LPT on"}, {Ctl::Image8, "LPT off"});
    look(face, Ctl::Command27, s.view.screenBlank == 1, {Ctl::Image10, "Matrix off"},
         {Ctl::Image11, "Matrix on"});
    look(face, Ctl::Command33, s.run.animationOn == 1, {Ctl::Image6, "Start"}, {Ctl::Image7, "Stop"});
    face.setCaption(Ctl::Label1, s.run.speedText);
    face.setCaption(Ctl::Label2, s.view.counterText);
    // Each listed timer present on the face receives its enabled flag, interval and start marker
    // from the matching run timer.
    for (const auto& [ctl, t] : kTimers) {
        if (!face.has(ctl)) continue;
        const TimerState& timer = s.run.timer(t);
        face.setTimer(ctl, timer.enabled, timer.interval, timer.starts);
    }
}

}  // namespace glint
