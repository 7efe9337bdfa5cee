#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/pictures.h"

namespace glint {

enum class ControlKind { Frame, Button, Label, Picture, Grid, Capture, Timer };

// One control of the window: what the view needs to build its widget and what the handlers
// change at run time (visibility, picture, tool tip, caption; enable and interval of timers).
struct Control {
    std::string name;
    ControlKind kind = ControlKind::Button;
    std::string parent;  // the frame it sits in; empty for frames, timers and the window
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

// The control table of the window, built once per edition. Looking up a name that is not in
// the table is a programming error and throws std::out_of_range.
class Controls {
public:
    Controls() = default;
    explicit Controls(std::vector<Control> table);

    [[nodiscard]] bool has(std::string_view name) const;
    [[nodiscard]] const Control& operator[](std::string_view name) const;
    [[nodiscard]] const std::vector<Control>& all() const { return table_; }

    void show(std::string_view name) { setVisible(name, true); }
    void hide(std::string_view name) { setVisible(name, false); }
    void setVisible(std::string_view name, bool visible);
    [[nodiscard]] bool visible(std::string_view name) const { return (*this)[name].visible; }
    void setPicture(std::string_view name, Pic picture);
    void setToolTip(std::string_view name, std::string toolTip);
    void setCaption(std::string_view name, std::string caption);
    [[nodiscard]] const std::string& caption(std::string_view name) const { return (*this)[name].caption; }

    // Timers. Enabling a running timer changes nothing; disabling a stopped one neither.
    void enableTimer(std::string_view name);
    void disableTimer(std::string_view name);
    // Setting the interval of a running timer to a new value restarts its countdown; setting it
    // to the value it already has changes nothing (the timer keeps its schedule).
    void setInterval(std::string_view name, int ms);
    [[nodiscard]] bool timerEnabled(std::string_view name) const { return (*this)[name].enabled; }
    [[nodiscard]] int interval(std::string_view name) const { return (*this)[name].interval; }

    // Skips controls that the edition does not have, so that shared handlers can name them.
    void hideIfPresent(std::string_view name);
    void showIfPresent(std::string_view name);
    void disableTimerIfPresent(std::string_view name);

private:
    Control& at(std::string_view name);
    std::vector<Control> table_;
};

}  // namespace glint
