/*
 * Fans mapped pixel frames out to outputs, giving each output its own Sender thread. FrameFeed
 * stores every published frame, but hands a mapped frame to the senders only while on and only
 * when it differs from the last one handed. Each Sender holds only the newest waiting frame, so a
 * slow output skips frames instead of queueing them. While keep-alive is set, a Sender resends its
 * last frame every interval. Senders are created at the first start(); stop() and close() hand a
 * dark frame without keep-alive, and close() then finishes every sender.
 */
#include "port/frame_feed.h"

#include <condition_variable>
#include <optional>
#include <thread>

namespace glint {

// One output's thread: sends the frame waiting for it (the newest one handed over), repeats the
// last one as keep-alive while output is on, and closes the output at the end.
class FrameFeed::Sender {
public:
    // The thread starts here, which is safe because thread_ is declared after every member it
    // reads.
    Sender(FrameOutput& output, std::chrono::nanoseconds interval)
        : output_(output), interval_(interval), thread_([this] { run(); }) {}
    ~Sender() { finish(); }
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    // A frame not yet picked up is overwritten, and the notify wakes run() from any wait.
    void hand(const PixelFrame& pixels, bool keepAlive) {
        std::lock_guard lock(mutex_);
        waiting_ = pixels;
        keepAlive_ = keepAlive;
        changed_.notify_all();
    }
    bool waitUntilSent(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        // True once nothing is waiting and no send is running; false when the deadline passes
        // first.
        return changed_.wait_until(lock, deadline, [this] { return !waiting_ && !sending_; });
    }
    // Sends what is waiting, closes the output and ends the thread.
    void finish() {
        {
            std::lock_guard lock(mutex_);
            finishing_ = true;
            changed_.notify_all();
        }
        // The joinable check lets the destructor call finish() again harmlessly.
        if (thread_.joinable()) thread_.join();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // A waiting frame is sent before `finishing_` is checked, so the dark frame handed at
            // close still goes out.
            if (waiting_) {
                const PixelFrame pixels = *waiting_;
                waiting_.reset();
                sending_ = true;
                // The lock is released during a send so that a slow output does not block hand()
                // or waitUntilSent().
                lock.unlock();
                output_.send(pixels);
                lock.lock();
                sending_ = false;
                last_ = pixels;
                lastSend_ = std::chrono::steady_clock::now();
                changed_.notify_all();
                continue;
            }
            if (finishing_) break;
            if (!keepAlive_) {
                changed_.wait(lock);
                continue;
            }
            // With a 1 s interval and a last send at t, last_ is queued again at t+1 s; earlier
            // wakeups just loop and recheck.
            const auto due = lastSend_ + interval_;
            if (std::chrono::steady_clock::now() >= due)
                waiting_ = last_;
            else
                changed_.wait_until(lock, due);
        }
        lock.unlock();
        // The output is closed outside the lock, after the last send.
        output_.close();
    }

    FrameOutput& output_;
    const std::chrono::nanoseconds interval_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<PixelFrame> waiting_;
    PixelFrame last_{};
    std::chrono::steady_clock::time_point lastSend_;
    bool keepAlive_ = false;
    bool sending_ = false;
    bool finishing_ = false;
    std::thread thread_;  // last: starts once everything above is set
};

FrameFeed::FrameFeed(std::vector<std::unique_ptr<FrameOutput>> outputs, PixelMapping mapping,
                     std::chrono::nanoseconds keepAlive)
    : outputs_(std::move(outputs)), interval_(keepAlive), mapping_(mapping) {}

FrameFeed::~FrameFeed() { close(); }

void FrameFeed::publish(const FrameBytes& frame) {
    std::lock_guard lock(mutex_);
    frame_ = frame;
    handOverIfChanged();
}

void FrameFeed::start() {
    std::lock_guard lock(mutex_);
    // A closed feed cannot restart; later starts reuse the senders made by the first one.
    if (closed_ || on_) return;
    on_ = true;
    if (senders_.empty())
        for (auto& output : outputs_) senders_.push_back(std::make_unique<Sender>(*output, interval_));
    // The current frame is handed even if it equals lastHanded_, so a restart always sends a
    // frame.
    handOver(mapFrame(frame_, mapping_), true);
}

void FrameFeed::stop() {
    std::lock_guard lock(mutex_);
    if (closed_ || !on_) return;
    on_ = false;
    // Without keep-alive, each sender sends the dark frame once and then goes idle.
    handOver(PixelFrame{}, false);
}

void FrameFeed::close() {
    std::vector<std::unique_ptr<Sender>> senders;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        if (on_) handOver(PixelFrame{}, false);
        on_ = false;
        closed_ = true;
        // Senders are finished outside the lock because joining waits for sends; closed_ already
        // makes other calls return early.
        senders.swap(senders_);
    }
    // Each sender sends its dark frame and closes its output, all at once; outputs that never
    // had a sender are closed here.
    for (auto& sender : senders) sender->finish();
    // No senders means start() never ran, so the outputs were never handed to a thread.
    if (senders.empty())
        for (auto& output : outputs_) output->close();
}

bool FrameFeed::waitUntilSent(std::chrono::milliseconds bound) {
    // One shared deadline bounds the whole wait, not each sender separately.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::lock_guard lock(mutex_);
    bool all = true;
    // Putting `&& all` last means every sender is waited on, even after one has timed out.
    for (auto& sender : senders_) all = sender->waitUntilSent(deadline) && all;
    return all;
}

void FrameFeed::setMapping(const PixelMapping& mapping) {
    std::lock_guard lock(mutex_);
    mapping_ = mapping;
    handOverIfChanged();
}

PixelMapping FrameFeed::mapping() const {
    std::lock_guard lock(mutex_);
    return mapping_;
}

bool FrameFeed::on() const {
    std::lock_guard lock(mutex_);
    return on_;
}

std::vector<std::string> FrameFeed::problems() const {
    std::vector<std::string> found;
    for (const auto& output : outputs_)
        if (std::string problem = output->problem(); !problem.empty())
            found.push_back(output->description() + ": " + problem);
    return found;
}

void FrameFeed::handOverIfChanged() {
    // While off, frames are only stored; start() maps the latest one.
    if (!on_) return;
    const PixelFrame pixels = mapFrame(frame_, mapping_);
    // An unchanged result is not handed again, because keep-alive already repeats it.
    if (pixels != lastHanded_) handOver(pixels, true);
}

void FrameFeed::handOver(const PixelFrame& pixels, bool keepAlive) {
    for (auto& sender : senders_) sender->hand(pixels, keepAlive);
    lastHanded_ = pixels;
}

}  // namespace glint
