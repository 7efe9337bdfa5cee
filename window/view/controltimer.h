#pragma once

#include <QTimer>

#include "core/controls.h"
#include "core/state.h"

namespace glint {

// The QTimer of one timer control. apply() brings it in line with the control: stopped while
// the control is disabled, and (re)started exactly when the control was enabled or given a new
// interval since the last apply (its `starts` counter moved). Anything else leaves the running
// countdown alone, so a tick that sets the interval it already has does not make playback drift.
class ControlTimer : public QTimer {
    Q_OBJECT
public:
    explicit ControlTimer(const Control& control, QObject* parent = nullptr);
    // A timer of the running state that has no control of the classic face (live text).
    ControlTimer(const QString& name, const TimerState& timer, QObject* parent = nullptr);
    void apply(const Control& control) { apply(control.enabled, control.interval, control.starts); }
    void apply(const TimerState& timer) { apply(timer.enabled, timer.interval, timer.starts); }
    // How often apply() has (re)started the countdown.
    [[nodiscard]] int restarts() const { return restarts_; }

private:
    void apply(bool enabled, int interval, unsigned starts);

    unsigned starts_;
    int restarts_ = 0;
};

}  // namespace glint
