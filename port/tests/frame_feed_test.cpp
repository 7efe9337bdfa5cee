// A slow or stuck frame output never holds up the caller (the GUI thread publishes after every
// event) nor the other outputs; when it frees up, the newest frame is the one it sends.
#include "port/frame_feed.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace glint {
namespace {

using namespace std::chrono_literals;

// Keeps what it was sent; with a gate, its next send waits until the gate is opened.
class GatedOutput : public FrameOutput {
public:
    void send(const PixelFrame& pixels) override {
        std::unique_lock lock(mutex_);
        inSend_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !gated_; });
        inSend_ = false;
        sent_.push_back(pixels);
        changed_.notify_all();
    }
    [[nodiscard]] std::string description() const override { return "gated"; }
    [[nodiscard]] DarkFrameAct darkFrameAct() const override { return {}; }

    void setGate(bool gated) {
        std::lock_guard lock(mutex_);
        gated_ = gated;
        changed_.notify_all();
    }
    bool waitInSend() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [this] { return inSend_; });
    }
    bool waitForLast(const PixelFrame& pixels) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return !sent_.empty() && sent_.back() == pixels; });
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return sent_.size() >= count; });
    }
    [[nodiscard]] bool inSend() const {
        std::lock_guard lock(mutex_);
        return inSend_;
    }
    [[nodiscard]] std::vector<PixelFrame> sent() const {
        std::lock_guard lock(mutex_);
        return sent_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool gated_ = false;
    bool inSend_ = false;
    std::vector<PixelFrame> sent_;
};

// Runs `rescue` if the test is still going after a generous while.
class Watchdog {
public:
    explicit Watchdog(std::function<void()> rescue)
        : thread_([this, rescue = std::move(rescue)] {
              std::unique_lock lock(mutex_);
              if (!changed_.wait_for(lock, 20s, [this] { return done_; })) rescue();
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    std::thread thread_;
};

FrameBytes frameWith(int cell) {
    FrameBytes f{};
    f[static_cast<std::size_t>(cell)] = 1;
    return f;
}

TEST(FrameFeed, AStuckOutputHoldsUpNobodyAndThenSendsTheNewestFrame) {
    auto stuckOwned = std::make_unique<GatedOutput>();
    auto otherOwned = std::make_unique<GatedOutput>();
    GatedOutput& stuck = *stuckOwned;
    GatedOutput& other = *otherOwned;
    stuck.setGate(true);  // its first send hangs, as on a connection that does not answer
    // Should the feed wait for it after all, the gate opens by itself in the end, so that the
    // test fails instead of hanging.
    const Watchdog watchdog([&] { stuck.setGate(false); });
    std::vector<std::unique_ptr<FrameOutput>> outputs;
    outputs.push_back(std::move(stuckOwned));
    outputs.push_back(std::move(otherOwned));
    FrameFeed feed(std::move(outputs), PixelMapping{}, 1h);

    feed.start();
    ASSERT_TRUE(stuck.waitInSend());
    for (int cell = 1; cell <= 3; ++cell) {
        feed.publish(frameWith(cell));
        EXPECT_TRUE(stuck.inSend()) << "publish waited for the stuck output";
    }
    EXPECT_TRUE(other.waitForLast(mapFrame(frameWith(3), {}))) << "the other output was held up";

    stuck.setGate(false);
    ASSERT_TRUE(stuck.waitFor(2));
    EXPECT_TRUE(feed.waitUntilSent(10s));
    // The frame it was stuck on, then the newest; the ones in between are dropped.
    const std::vector<PixelFrame> sent = stuck.sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], mapFrame(frameWith(3), {}));
    feed.close();
    EXPECT_EQ(stuck.sent().back(), PixelFrame{});  // dark at the end
}

}  // namespace
}  // namespace glint
