#pragma once

#include <QTimer>
#include <string>

namespace glint {

// Tells systemd how the service is doing (sd_notify, when it runs as a Type=notify unit): READY=1
// once the first show is on, STATUS= lines, STOPPING=1 at the end, and WATCHDOG=1 from the event
// loop at half the unit's WatchdogSec, so that a hung loop is seen and the service restarted.
// Outside systemd every call does nothing.
class ServiceNotify {
public:
    ServiceNotify();
    void ready(const std::string& status);
    void status(const std::string& status);
    void stopping();
    [[nodiscard]] bool watchdogOn() const { return watchdog_.isActive(); }

private:
    QTimer watchdog_;
};

}  // namespace glint
