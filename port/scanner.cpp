/*
 * Runs the refresh scan on a worker thread that the first start() creates: run() asks for
 * scheduling once, then loops between an idle wait on `changed`, scanPass(), and after a pass
 * completed under StopPending a flushed Nulreg and a return to Idle. stateMutex guards phase,
 * inPass, quit and status; frameMutex guards the frame that publish() replaces and rowOf() reads;
 * the PortLink mutex orders port writes with other threads. stopNow() raises `halt`, which every
 * locked section of a pass checks, and waits for inPass to fall.
 */
#include "port/scanner.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "port/row_schedule.h"

namespace glint {
namespace {

enum class Phase {
    Idle,         // the thread waits for start()
    Scanning,     // passes follow each other
    StopPending,  // the pass in progress is the last one
    Stopping      // the final Nulreg is being written
};

struct RowBytes {
    std::uint8_t a = 0;
    std::uint8_t b = 0;
};

}  // namespace

struct Scanner::Impl {
    Impl(PortLink& l, const ScanOptions& o) : link(l), options(o) {}

    void run();
    bool scanPass();  // false when stopNow cut it short
    RowBytes rowOf(int gridRow);

    PortLink& link;
    const ScanOptions options;

    std::mutex stateMutex;
    std::condition_variable changed;
    Phase phase = Phase::Idle;
    // stopNow() waits for this to become false; only the idle branch of run() clears it, after any
    // pass has returned.
    bool inPass = false;  // the thread is away from its idle wait
    bool quit = false;
    // Atomic because scanPass() reads it under the port lock, not under stateMutex.
    std::atomic<bool> halt{false};
    std::thread thread;
    RowSchedule schedule{options.rowPause.count()};
    DeadlineWaiter waiter{options.wait, options.lateShare.value_or(defaultLateShare(options.rowPause))};
    std::string status = "not started yet";  // under stateMutex

    std::mutex frameMutex;
    ScanFrame frame;
};

// Copies both bytes under frameMutex, so a publish() during a pass changes only the rows sent
// after it.
RowBytes Scanner::Impl::rowOf(int gridRow) {
    std::lock_guard lock(frameMutex);
    return {frame.a[static_cast<std::size_t>(gridRow)], frame.b[static_cast<std::size_t>(gridRow)]};
}

bool Scanner::Impl::scanPass() {
    {
        std::lock_guard lock(link.mutex());
        // Checked inside every port-locked section, so once stopNow() has set it no further write
        // is made.
        if (halt) return false;
        link.nulregLocked();
    }
    // Row step s sends grid row 15 - s: the pass runs from the bottom row up.
    for (int step = 0; step < kSide; ++step) {
        const RowBytes row = rowOf(kSide - 1 - step);
        std::int64_t deadline = 0;
        {
            std::lock_guard lock(link.mutex());
            if (halt) return false;
            link.nulregLocked();
            link.writeLocked(kControlPort, 251);  // row step
            link.writeLocked(kControlPort, 3);
            link.writeLocked(kDataPort, row.a);  // columns 0-7 into the first column register
            link.writeLocked(kControlPort, 2);
            link.writeLocked(kControlPort, 3);
            link.writeLocked(kDataPort, row.b);  // columns 8-15 into the second
            link.writeLocked(kControlPort, 1);
            link.writeLocked(kControlPort, 3);
            // Taken after the writes, still under the lock, so the row's pause counts from when it
            // was lit.
            deadline = schedule.next(monotonicNs());
        }
        // The row is lit; other writers may use the port meanwhile.
        waiter.waitUntil(deadline);
        std::lock_guard lock(link.mutex());
        if (halt) return false;
        link.writeLocked(kDataPort, 0);
    }
    return true;
}

void Scanner::Impl::run() {
    setFineTimerSlack();
    // Stays "normal priority (not asked for)" when real-time is off or the wait mode is not
    // Precise.
    Scheduling scheduling{.why = "not asked for"};
    if (options.realtime && options.wait == WaitMode::Precise)
        scheduling = acquireRealtime(options.system ? *options.system : systemCalls());
    {
        std::lock_guard lock(stateMutex);
        status = schedulingText(scheduling);
    }
    if (options.scheduled) options.scheduled(scheduling);
    link.attachThread();

    std::unique_lock lock(stateMutex);
    const auto wanted = [this] { return quit || phase == Phase::Scanning || phase == Phase::StopPending; };
    for (;;) {
        if (!wanted()) {
            inPass = false;
            // The first row after an idle spell starts a fresh schedule instead of counting from a
            // deadline long past.
            schedule.restart();
            // Wakes stopNow() and waitUntilIdle(), which wait on the same condition variable.
            changed.notify_all();
            changed.wait(lock, wanted);
        }
        if (quit) return;
        inPass = true;
        lock.unlock();
        const bool completed = scanPass();
        lock.lock();
        // A halted pass, or one ending while still Scanning, goes round again; if stopNow() set
        // Idle meanwhile, wanted() is false and the thread idles.
        if (!completed || phase != Phase::StopPending) continue;

        // Stopping keeps running() true through the final Nulreg and lets start() call the stop
        // off.
        phase = Phase::Stopping;
        lock.unlock();
        {
            std::lock_guard portLock(link.mutex());
            if (!halt) {
                link.nulregLocked();
                link.flushLocked();  // the clear reaches the port now (a recording's buffer too)
            }
        }
        lock.lock();
        // If start() set Scanning during the flush, the phase is left alone and the next iteration
        // scans again.
        if (phase == Phase::Stopping) phase = Phase::Idle;  // else start() called the stop off
        changed.notify_all();
    }
}

Scanner::Scanner(PortLink& link, std::chrono::nanoseconds rowPause)
    : Scanner(link, ScanOptions{.rowPause = rowPause}) {}

Scanner::Scanner(PortLink& link, const ScanOptions& options) : impl_(std::make_unique<Impl>(link, options)) {}

Scanner::~Scanner() {
    // A pass in progress is halted first; quit then wakes the idle wait, and run() returns at its
    // quit check.
    stopNow();
    {
        std::lock_guard lock(impl_->stateMutex);
        impl_->quit = true;
    }
    impl_->changed.notify_all();
    if (impl_->thread.joinable()) impl_->thread.join();
}

void Scanner::publish(const ScanFrame& frame) {
    std::lock_guard lock(impl_->frameMutex);
    impl_->frame = frame;
}

void Scanner::start() {
    std::lock_guard lock(impl_->stateMutex);
    // The thread is created on the first start() only; later calls just change the phase.
    if (!impl_->thread.joinable()) impl_->thread = std::thread([this] { impl_->run(); });
    if (impl_->phase != Phase::Scanning) {
        impl_->phase = Phase::Scanning;
        impl_->changed.notify_all();
    }
}

void Scanner::requestStop() {
    std::lock_guard lock(impl_->stateMutex);
    // Only a scanning pass becomes the last one; in Idle, StopPending or Stopping this does
    // nothing.
    if (impl_->phase == Phase::Scanning) impl_->phase = Phase::StopPending;
}

void Scanner::stopNow() {
    std::unique_lock lock(impl_->stateMutex);
    // Idle is set first, so the loop starts no further pass; with no pass in progress the call
    // returns at once.
    impl_->phase = Phase::Idle;
    if (!impl_->inPass) return;
    impl_->halt = true;
    impl_->changed.wait(lock, [this] { return !impl_->inPass; });
    // Cleared after the pass has ended, so a later start() can write again.
    impl_->halt = false;
}

bool Scanner::running() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->phase != Phase::Idle;
}

std::string Scanner::status() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->status;
}

void Scanner::waitUntilIdle() {
    std::unique_lock lock(impl_->stateMutex);
    impl_->changed.wait(lock, [this] { return impl_->phase == Phase::Idle; });
}

}  // namespace glint
