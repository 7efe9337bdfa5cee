/*
 * Sends service state to systemd through sd_notify, and starts a watchdog timer in the constructor
 * only when systemd has asked for one.
 */
#include "player/service_notify.h"

#include <systemd/sd-daemon.h>

#include <algorithm>
#include <cstdint>

namespace glint {

ServiceNotify::ServiceNotify() {
    std::uint64_t usec = 0;
    // usec is the watchdog interval in microseconds; dividing by 2000 gives half of it in
    // milliseconds, so 30 s gives a ping every 15 s, and never less than 1 ms.
    if (sd_watchdog_enabled(0, &usec) <= 0 || usec == 0) return;
    QObject::connect(&watchdog_, &QTimer::timeout, [] { sd_notify(0, "WATCHDOG=1"); });
    watchdog_.start(static_cast<int>(std::max<std::uint64_t>(usec / 2000, 1)));
}

void ServiceNotify::ready(const std::string& status) {
    sd_notify(0, ("READY=1\nSTATUS=" + status).c_str());
    if (watchdog_.isActive()) sd_notify(0, "WATCHDOG=1");
}

void ServiceNotify::status(const std::string& status) { sd_notify(0, ("STATUS=" + status).c_str()); }

void ServiceNotify::stopping() { sd_notify(0, "STOPPING=1"); }

}  // namespace glint
