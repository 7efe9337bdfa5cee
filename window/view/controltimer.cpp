#include "window/view/controltimer.h"

namespace glint {

ControlTimer::ControlTimer(const Control& control, QObject* parent)
    : QTimer(parent), starts_(control.starts) {
    setObjectName(QString::fromUtf8(ctlName(control.id)));
    setTimerType(Qt::PreciseTimer);
    setInterval(control.interval);
}

void ControlTimer::apply(const Control& control) {
    if (!control.enabled) {
        stop();
        starts_ = control.starts;
        return;
    }
    if (isActive() && control.starts == starts_) return;
    starts_ = control.starts;
    start(control.interval);
    ++restarts_;
}

}  // namespace glint
