#include "window/view/controltimer.h"

namespace glint {

ControlTimer::ControlTimer(const Control& control, QObject* parent)
    : QTimer(parent), starts_(control.starts) {
    setObjectName(QString::fromUtf8(ctlName(control.id)));
    setTimerType(Qt::PreciseTimer);
    setInterval(control.interval);
}

ControlTimer::ControlTimer(const QString& name, const TimerState& timer, QObject* parent)
    : QTimer(parent), starts_(timer.starts) {
    setObjectName(name);
    setTimerType(Qt::PreciseTimer);
    setInterval(timer.interval);
}

void ControlTimer::apply(bool enabled, int interval, unsigned starts) {
    if (!enabled) {
        stop();
        starts_ = starts;
        return;
    }
    if (isActive() && starts == starts_) return;
    starts_ = starts;
    start(interval);
    ++restarts_;
}

}  // namespace glint
