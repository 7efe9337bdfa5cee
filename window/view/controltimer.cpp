#include "window/view/controltimer.h"

#include <algorithm>
#include <utility>

namespace glint {

ControlTimer::ControlTimer(const Control& control, QObject* parent)
    : QTimer(parent), starts_(control.starts), fullMs_(control.interval) {
    setObjectName(QString::fromUtf8(ctlName(control.id)));
    setTimerType(Qt::PreciseTimer);
    setInterval(control.interval);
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

void ControlTimer::apply(const Control& control) {
    const bool afterTick = std::exchange(fired_, false);
    if (!control.enabled) {
        stop();
        shortened_ = false;
        starts_ = control.starts;
        return;
    }
    if (isActive() && control.starts == starts_) return;
    starts_ = control.starts;
    fullMs_ = control.interval;
    const qint64 now = clock_.nsecsElapsed();
    const qint64 interval = qint64{control.interval} * 1'000'000;
    // Restarted by its own tick: from when that tick was due, never from before now (a late tick
    // brings no burst of catching up).
    nextDueNs_ = afterTick && isActive() ? std::max(firedDueNs_ + interval, now) : now + interval;
    const int firstMs = static_cast<int>((nextDueNs_ - now + 500'000) / 1'000'000);
    shortened_ = firstMs != control.interval;
    start(firstMs);
    ++restarts_;
}

}  // namespace glint
