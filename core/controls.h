#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ctl.h"
#include "core/pictures.h"

namespace glint {

enum class ControlKind { Frame, Button, Label, Picture, Grid, Capture, Timer };

// One control of the window: what the view needs to build its widget and what changes at run
// time (visibility, picture, tool tip, caption; enable and interval of timers).
struct Control {
    Ctl id = Ctl::Command1;
    ControlKind kind = ControlKind::Button;
    std::optional<Ctl> parent;  // the frame it sits in; none for frames, timers and the window
    int x = 0, y = 0, width = 0, height = 0;
    std::string toolTip;
    std::string caption;  // frames and labels
    bool visible = true;
    Pic picture = Pic::None;

    // Timers only.
    bool enabled = false;
    int interval = 0;
    // Bumped whenever the timer is (re)started: enabled from disabled, or given a new interval
    // while enabled. The view restarts its countdown when it sees a new value.
    unsigned starts = 0;
};

// The control table of the window, built once per edition. Looking up a control that the table
// does not hold is a programming error and throws std::out_of_range.
class Controls {
public:
    Controls() = default;
    explicit Controls(std::vector<Control> table);

    [[nodiscard]] bool has(Ctl id) const;
    [[nodiscard]] const Control& operator[](Ctl id) const;
    [[nodiscard]] const std::vector<Control>& all() const { return table_; }

    void show(Ctl id) { setVisible(id, true); }
    void hide(Ctl id) { setVisible(id, false); }
    void setVisible(Ctl id, bool visible);
    [[nodiscard]] bool visible(Ctl id) const { return (*this)[id].visible; }
    void setPicture(Ctl id, Pic picture);
    void setToolTip(Ctl id, std::string toolTip);
    void setCaption(Ctl id, std::string caption);
    [[nodiscard]] const std::string& caption(Ctl id) const { return (*this)[id].caption; }

    // Timers, as the run state has them (core/state.h, TimerState).
    void setTimer(Ctl id, bool enabled, int interval, unsigned starts);
    [[nodiscard]] bool timerEnabled(Ctl id) const { return (*this)[id].enabled; }
    [[nodiscard]] int interval(Ctl id) const { return (*this)[id].interval; }

private:
    Control& at(Ctl id);
    std::vector<Control> table_;
    std::array<int, kCtlCount> index_{};  // position in table_, -1 when absent
};

}  // namespace glint
