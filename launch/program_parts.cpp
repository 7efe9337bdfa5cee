/*
 * Ties the program to its guardian process and to job control. It registers the guardian's last
 * acts (clearing the port registers and sending a dark frame to each networked output) and stops
 * the process dark on request, resuming output afterwards if it is on. It also watches the
 * guardian's descriptor so that losing the guardian is reported from the event loop.
 */
#include "launch/program_parts.h"

#include <QSocketNotifier>
#include <chrono>
#include <csignal>

#include "port/frame_feed.h"
#include "port/guardian.h"
#include "port/link.h"
#include "port/scanner.h"
#include "window/form1.h"

namespace glint {

void guardThePort(Guardian& guardian, Port& port, Edition edition) {
    // The act captures the port by reference and builds its own PortLink only when it runs; the
    // port's descriptors go along with it.
    guardian.addLastAct(
        [&port, edition] {
            PortLink link(port, edition);
            link.nulreg();
            link.close();
        },
        port.descriptors());
}

void guardTheFrameOutputs(Guardian& guardian, const FrameFeed& feed) {
    for (const auto& output : feed.outputs()) {
        DarkFrameAct act = output->darkFrameAct();
        // Outputs whose dark-frame act is empty add nothing.
        if (act.run) guardian.addLastAct(std::move(act.run), std::move(act.fds));
    }
}

void stopDark(Form1& form, Scanner* scanner, PortLink& link) {
    // The scan stops before the registers are cleared, so no row written after Nulreg lights the
    // matrix again.
    if (scanner) scanner->stopNow();
    link.nulreg();
    link.flush();
    FrameFeed* feed = form.frameFeed();
    if (feed) {
        feed->stop();
        // The dark frame leaves on the output's own thread: it must be out before the stop.
        feed->waitUntilSent(std::chrono::milliseconds(500));
    }
    // The process halts here; after SIGCONT it goes on with the next line and reads the output
    // state as it is then.
    std::raise(SIGSTOP);
    if (form.state().lptOutputOn == 0) return;
    if (scanner) scanner->start();
    if (feed) feed->start();
}

std::unique_ptr<QSocketNotifier> watchGuardian(const Guardian& guardian, std::function<void()> lost) {
    if (guardian.watchFd() < 0) return nullptr;
    auto notifier = std::make_unique<QSocketNotifier>(guardian.watchFd(), QSocketNotifier::Read);
    QSocketNotifier* self = notifier.get();
    // The lambda holds the guardian by reference, so the guardian must outlive the notifier.
    QObject::connect(self, &QSocketNotifier::activated, self, [self, &guardian, lost = std::move(lost)] {
        // The notifier is disabled before the check, so it stays silent afterwards even when
        // lost() says no.
        self->setEnabled(false);  // once
        if (guardian.lost()) lost();
    });
    return notifier;
}

}  // namespace glint
