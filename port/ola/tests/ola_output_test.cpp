// Frames to a real olad (started by the test, Dummy plugin only, loopback only), read back
// through OLA's own client.
#include "port/ola/ola_output.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "port/frame_feed.h"
#include "testing/olad_process.h"
#include "testing/universe_reader.h"

namespace glint {
namespace {

using namespace std::chrono_literals;

// Every byte different from its neighbours, so a shifted or cut universe shows.
PixelFrame rampFrame() {
    // Each byte is i % 251 + 1, so it runs from 1 to 251 and wraps to 1 at byte 251; no byte is
    // ever 0, so no part of the ramp can pass for a dark frame.
    PixelFrame pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 251 + 1);
    return pixels;
}

class OlaOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A machine without olad skips these tests instead of failing them.
        if (!std::filesystem::exists(olatest::kOlad))
            GTEST_SKIP() << "olad is not installed (Debian package ola)";
        olad_ = std::make_unique<olatest::OladProcess>(olatest::privatePort());
        ASSERT_TRUE(olad_->ready()) << "olad did not start";
        EXPECT_EQ(olad_->unknownPlugins(), std::set<std::string>{}) << "a plugin this test did not disable";
    }
    std::string portName(unsigned universe) const {
        return "ola:" + std::to_string(universe) + ":" + std::to_string(olad_->port());
    }
    std::unique_ptr<olatest::OladProcess> olad_;
};

TEST_F(OlaOutputTest, FrameSpansTheUniverseAndTheNext) {
    // The reader subscribes to universe 3 before the output opens, so it sees the first frame
    // sent.
    olatest::UniverseReader reader(olad_->port(), 3);
    ASSERT_TRUE(reader.ok());
    FrameOutputOpen opened = openOlaOutput(portName(3));
    ASSERT_EQ(opened.error, "");
    EXPECT_EQ(opened.notice, "");
    opened.output->send(rampFrame());
    EXPECT_TRUE(reader.waitFor(rampFrame()));
    // A universe carries 512 channels, and 170 whole pixels (510 bytes) is the most that fits. The
    // remaining 86 pixels, 258 bytes, go to universe 4, for 768 bytes in all.
    EXPECT_EQ(reader.fetch(3)->size(), 510u);  // 170 pixels
    EXPECT_EQ(reader.fetch(4)->size(), 258u);  // the other 86
}

TEST_F(OlaOutputTest, DarkFrameActUsesAClientOfItsOwn) {
    olatest::UniverseReader reader(olad_->port(), 1);
    ASSERT_TRUE(reader.ok());
    FrameOutputOpen opened = openOlaOutput(portName(1));
    opened.output->send(rampFrame());
    ASSERT_TRUE(reader.waitFor(rampFrame()));
    // The act is taken while the output still exists and is run after the output is destroyed, so
    // the dark frame cannot come through the output's own connection.
    const auto act = opened.output->darkFrameAct();
    opened.output.reset();  // the guardian has no client of the program's
    act.run();
    EXPECT_TRUE(reader.waitFor(PixelFrame{}));
}

TEST_F(OlaOutputTest, FeedEndsWithADarkFrameOnBothUniverses) {
    olatest::UniverseReader reader(olad_->port(), 1);
    ASSERT_TRUE(reader.ok());
    FrameOutputOpen opened = openOlaOutput(portName(1));
    std::vector<std::unique_ptr<FrameOutput>> outputs;
    outputs.push_back(std::move(opened.output));
    FrameFeed feed(std::move(outputs));
    // Every cell byte is 1, so every pixel is lit; under the default mapping a lit pixel is 255 on
    // each channel, which is the white frame awaited below.
    FrameBytes frame{};
    frame.fill(1);
    feed.publish(frame);
    // The frame is published before the feed starts, so the first frame the feed sends is already
    // the lit one.
    feed.start();
    PixelFrame white;
    white.fill(255);
    ASSERT_TRUE(reader.waitFor(white));
    // Closing the feed must leave the universe dark, which the reader then waits for.
    feed.close();
    EXPECT_TRUE(reader.waitFor(PixelFrame{}));
}

TEST_F(OlaOutputTest, ReconnectsWhenOladRestarts) {
    FrameOutputOpen opened = openOlaOutput(portName(5));
    // The cast reaches connected(), which the test needs; it throws std::bad_cast if the output is
    // not an OlaOutput.
    auto& output = dynamic_cast<OlaOutput&>(*opened.output);
    {
        olatest::UniverseReader reader(olad_->port(), 5);
        ASSERT_TRUE(reader.ok());
        output.send(rampFrame());
        ASSERT_TRUE(reader.waitFor(rampFrame()));
    }
    // The reader in the block above has already gone, so only the output's connection sees olad
    // stop.
    olad_->stop();
    output.send(PixelFrame{});  // finds the connection gone
    EXPECT_FALSE(output.connected());
    olad_->start();
    ASSERT_TRUE(olad_->ready());
    olatest::UniverseReader reader(olad_->port(), 5);
    ASSERT_TRUE(reader.ok());
    // The send runs from inside the wait, after this new reader has subscribed to the restarted
    // olad, so the frame cannot arrive before anyone listens.
    EXPECT_TRUE(reader.waitFor(rampFrame(), [&] { output.send(rampFrame()); }));
    EXPECT_TRUE(output.connected());
}

TEST(OlaOutput, SaysHowToStartOladWhenItIsNotRunning) {
    const std::uint16_t port = olatest::privatePort();  // nothing listens there
    FrameOutputOpen opened = openOlaOutput("ola:1:" + std::to_string(port));
    // An olad that is not running is not an error: an output is still returned, and it reports the
    // problem.
    EXPECT_EQ(opened.error, "");
    ASSERT_TRUE(opened.output);
    EXPECT_NE(opened.output->problem(), "") << "the window would not learn of it";
    // The notice gives the command that starts olad on the very RPC port that was asked for.
    EXPECT_NE(opened.notice.find("olad -f --rpc-port " + std::to_string(port)), std::string::npos)
        << opened.notice;
    opened.output->send(rampFrame());  // goes nowhere, harmlessly
}

}  // namespace
}  // namespace glint
