#include "port/frame_feed.h"

namespace glint {

FrameFeed::FrameFeed(std::vector<std::unique_ptr<FrameOutput>> outputs, PixelMapping mapping,
                     std::chrono::nanoseconds keepAlive)
    : outputs_(std::move(outputs)), interval_(keepAlive), mapping_(mapping) {}

FrameFeed::~FrameFeed() { close(); }

void FrameFeed::publish(const FrameBytes& frame) {
    std::lock_guard lock(mutex_);
    frame_ = frame;
    if (!on_) return;
    const PixelFrame pixels = mapFrame(frame_, mapping_);
    if (pixels != lastSent_) sendLocked(pixels);
}

void FrameFeed::start() {
    std::lock_guard lock(mutex_);
    if (closed_ || on_) return;
    on_ = true;
    sendLocked(mapFrame(frame_, mapping_));
    if (!thread_.joinable()) thread_ = std::thread([this] { keepAlive(); });
    wake_.notify_all();
}

void FrameFeed::stop() {
    std::lock_guard lock(mutex_);
    if (closed_ || !on_) return;
    on_ = false;
    sendLocked(PixelFrame{});
}

void FrameFeed::close() {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        if (on_) sendLocked(PixelFrame{});
        on_ = false;
        closed_ = true;
        wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    for (auto& output : outputs_) output->close();
}

void FrameFeed::setMapping(const PixelMapping& mapping) {
    std::lock_guard lock(mutex_);
    mapping_ = mapping;
    if (!on_) return;
    const PixelFrame pixels = mapFrame(frame_, mapping_);
    if (pixels != lastSent_) sendLocked(pixels);
}

PixelMapping FrameFeed::mapping() const {
    std::lock_guard lock(mutex_);
    return mapping_;
}

bool FrameFeed::on() const {
    std::lock_guard lock(mutex_);
    return on_;
}

void FrameFeed::sendLocked(const PixelFrame& pixels) {
    for (auto& output : outputs_) output->send(pixels);
    lastSent_ = pixels;
    lastSendTime_ = std::chrono::steady_clock::now();
}

void FrameFeed::keepAlive() {
    std::unique_lock lock(mutex_);
    while (!closed_) {
        if (!on_) {
            wake_.wait(lock);
            continue;
        }
        const auto due = lastSendTime_ + interval_;
        if (std::chrono::steady_clock::now() >= due)
            sendLocked(lastSent_);
        else
            wake_.wait_until(lock, due);
    }
}

}  // namespace glint
