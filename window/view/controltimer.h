#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "core/controls.h"
#include "core/state.h"

namespace glint {

// The QTimer of one timer control. apply() brings it in line with the control: stopped while
// the control is disabled, and (re)started exactly when the control was enabled or given a new
// interval since the last apply (its `starts` counter moved). Anything else leaves the running
// countdown alone, so a tick that sets the interval it already has does not make playback drift.
//
// A countdown that a tick restarts (a frame with a duration of its own) counts from when that tick
// was due, not from the end of its handling and painting: frames of mixed durations keep their
// rhythm as evenly timed ones do. The first period is shortened by the time the tick took, and
// the timer goes back to the full interval when it fires.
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
    ControlTimer(const QString& name, int interval, unsigned starts, QObject* parent);
    void apply(bool enabled, int interval, unsigned starts);
    void fired();

    unsigned starts_;
    int restarts_ = 0;
    QElapsedTimer clock_;
    qint64 nextDueNs_ = 0;    // when the next timeout is due, on clock_
    qint64 firedDueNs_ = 0;   // when the timeout that fired last was due
    bool fired_ = false;      // a timeout came since the last apply
    bool shortened_ = false;  // the running period is shorter than the interval
    int fullMs_;
};

}  // namespace glint
