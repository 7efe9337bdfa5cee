#pragma once

#include <QTimer>

#include "core/controls.h"

namespace glint {

// The QTimer of one timer control. apply() brings it in line with the control: stopped while
// the control is disabled, and (re)started exactly when the control was enabled or given a new
// interval since the last apply (its `starts` counter moved). Anything else leaves the running
// countdown alone, so a tick that sets the interval it already has does not make playback drift.
class ControlTimer : public QTimer {
    Q_OBJECT
public:
    explicit ControlTimer(const Control& control, QObject* parent = nullptr);
    void apply(const Control& control);
    // How often apply() has (re)started the countdown.
    [[nodiscard]] int restarts() const { return restarts_; }

private:
    unsigned starts_;
    int restarts_ = 0;
};

}  // namespace glint
