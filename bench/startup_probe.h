#pragma once

#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace glint::bench {

// The resident memory of this process in KiB, from /proc/self/status.
inline long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').constFirst().toLong();
    return -1;
}

// Once `window` is mapped (exposed on the screen), prints "mapped <monotonic ns> <RSS KiB>" on
// stdout and ends the process at once.
inline void reportWhenMapped(QWidget& window) {
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window] {
        const QWindow* handle = window.windowHandle();
        if (handle == nullptr || !handle->isExposed()) return;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("mapped %lld %ld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec,
                    residentKiB());
        std::fflush(stdout);
        std::_Exit(0);
    });
    poll->start(0);
}

}  // namespace glint::bench
