#include "window/view/controltimer.h"

#include <algorithm>
#include <utility>

namespace glint {

ControlTimer::ControlTimer(const Control& control, QObject* parent)
    : ControlTimer(QString::fromUtf8(ctlName(control.id)), control.interval, control.starts, parent) {}

ControlTimer::ControlTimer(const QString& name, const TimerState& timer, QObject* parent)
    : ControlTimer(name, timer.interval, timer.starts, parent) {}

ControlTimer::ControlTimer(const QString& name, int interval, unsigned starts, QObject* parent)
    : QTimer(parent), starts_(starts), fullMs_(interval) {
    setObjectName(name);
    setTimerType(Qt::PreciseTimer);
    setInterval(interval);
    clock_.start();
    // Connected before anyone else's: runs first, when the timeout is due.
    connect(this, &QTimer::timeout, this, &ControlTimer::fired);
}

void ControlTimer::fired() {
    fired_ = true;
    firedDueNs_ = nextDueNs_;
    nextDueNs_ += qint64{fullMs_} * 1'000'000;
    if (shortened_) {
        shortened_ = false;
        setInterval(fullMs_);  // from now on the full interval, counted from this timeout
    }
}

void ControlTimer::apply(bool enabled, int interval, unsigned starts) {
    const bool afterTick = std::exchange(fired_, false);
    if (!enabled) {
        stop();
        shortened_ = false;
        starts_ = starts;
        return;
    }
    if (isActive() && starts == starts_) return;
    starts_ = starts;
    fullMs_ = interval;
    const qint64 now = clock_.nsecsElapsed();
    const qint64 period = qint64{interval} * 1'000'000;
    // Restarted by its own tick: from when that tick was due, never from before now (a late tick
    // brings no burst of catching up).
    nextDueNs_ = afterTick && isActive() ? std::max(firedDueNs_ + period, now) : now + period;
    const int firstMs = static_cast<int>((nextDueNs_ - now + 500'000) / 1'000'000);
    shortened_ = firstMs != interval;
    start(firstMs);
    ++restarts_;
}

}  // namespace glint
