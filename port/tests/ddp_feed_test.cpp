// Frames through DDP to a receiver on 127.0.0.1: the packet, every strip layout on the wire, when
// frames go out (on change, keep-alive) and the dark frame on "LPT off" and at the end.
#include <gtest/gtest.h>

#include "port/ddp_output.h"
#include "port/frame_feed.h"
#include "testing/ddp_receiver.h"
#include "testing/mapping_cases.h"

namespace glint {
namespace {

using namespace std::chrono_literals;
using fakes::DdpReceiver;

constexpr auto kQuiet = 150ms;  // how long "no packet" is watched for

// A feed with one DDP output aimed at the receiver.
struct DdpFeed {
    explicit DdpFeed(std::chrono::nanoseconds keepAlive = 1h) {
        FrameOutputOpen opened = openDdpOutput(receiver.portName());
        EXPECT_EQ(opened.error, "");
        std::vector<std::unique_ptr<FrameOutput>> outputs;
        outputs.push_back(std::move(opened.output));
        feed = std::make_unique<FrameFeed>(std::move(outputs), PixelMapping{}, keepAlive);
    }
    DdpReceiver receiver;
    std::unique_ptr<FrameFeed> feed;
};

FrameBytes frameWith(std::initializer_list<int> cells) {
    FrameBytes f{};
    for (int c : cells) f[static_cast<std::size_t>(c)] = 1;
    return f;
}

TEST(DdpFeed, PacketCarriesTheHeaderAndTheWholeFrame) {
    DdpFeed d;
    d.feed->publish(frameWith({0, 255}));
    d.feed->start();
    auto f = d.receiver.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size, kDdpHeaderBytes + kPixelBytes);
    EXPECT_EQ(f->flags, 0x41);  // version 1, push
    EXPECT_EQ(f->sequence, 1);
    EXPECT_EQ(f->dataType, 0x0B);  // RGB, 8 bits a channel
    EXPECT_EQ(f->destination, 1);
    EXPECT_EQ(f->offset, 0u);
    EXPECT_EQ(f->length, kPixelBytes);
    EXPECT_EQ(testcases::litPixelsOf(f->pixels), (std::set<int>{0, 255}));
    EXPECT_EQ(f->pixels[0], 255);
    EXPECT_EQ(f->pixels[767], 255);
}

TEST(DdpFeed, SequenceRunsFromOneToFifteenAndStartsAgain) {
    DdpFeed d;
    d.feed->start();
    ASSERT_EQ(d.receiver.next()->sequence, 1);
    for (int i = 1; i <= 16; ++i) {
        d.feed->publish(frameWith({i}));  // each one differs, so each goes out
        auto f = d.receiver.next();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->sequence, i <= 14 ? i + 1 : i - 14) << "packet " << i + 1;
    }
}

TEST(DdpFeed, EveryLayoutArrivesAsMapped) {
    DdpFeed d;
    d.feed->publish(testcases::asymmetricFrame());
    d.feed->start();
    ASSERT_TRUE(d.receiver.next());
    for (const auto& c : testcases::mappingCases()) {
        d.feed->setMapping({c.map, c.origin, Rgb{}, 255});
        d.feed->publish(testcases::asymmetricFrame());
        // The first layout is the default one already sent: nothing new goes out for it.
        if (c.map == StripMap::Rows && c.origin == StripOrigin::TopLeft) continue;
        auto f = d.receiver.next();
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(testcases::litPixelsOf(f->pixels), c.litPixels) << c.name;
    }
}

TEST(DdpFeed, SendsOnChangeOnlyWhileOn) {
    DdpFeed d;
    d.feed->publish(frameWith({1}));
    EXPECT_FALSE(d.receiver.next(kQuiet)) << "sent while off";

    d.feed->start();
    auto first = d.receiver.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(testcases::litPixelsOf(first->pixels), (std::set<int>{1}));  // the frame published before

    d.feed->publish(frameWith({1}));
    EXPECT_FALSE(d.receiver.next(kQuiet)) << "an unchanged frame went out again";
    d.feed->publish(frameWith({2}));
    auto changed = d.receiver.next();
    ASSERT_TRUE(changed);
    EXPECT_EQ(testcases::litPixelsOf(changed->pixels), (std::set<int>{2}));
}

TEST(DdpFeed, KeepAliveRepeatsTheFrameWhileNothingChanges) {
    DdpFeed d(20ms);
    d.feed->publish(frameWith({7}));
    d.feed->start();
    for (int i = 0; i < 3; ++i) {
        auto f = d.receiver.next();
        ASSERT_TRUE(f) << "packet " << i;
        EXPECT_EQ(testcases::litPixelsOf(f->pixels), (std::set<int>{7}));
    }
    d.feed->stop();
    ASSERT_TRUE(d.receiver.until(PixelFrame{}));
    EXPECT_FALSE(d.receiver.next(kQuiet)) << "keep-alive after LPT off";
}

TEST(DdpFeed, DarkFrameOnOffAndAtTheEnd) {
    struct Case {
        const char* name;
        void (*end)(std::unique_ptr<FrameFeed>&);
    };
    const Case cases[] = {
        {"LPT off", [](std::unique_ptr<FrameFeed>& f) { f->stop(); }},
        {"close", [](std::unique_ptr<FrameFeed>& f) { f->close(); }},
        {"destroyed", [](std::unique_ptr<FrameFeed>& f) { f.reset(); }},
    };
    for (const auto& c : cases) {
        DdpFeed d;
        d.feed->publish(frameWith({0, 17}));
        d.feed->start();
        ASSERT_TRUE(d.receiver.next()) << c.name;
        c.end(d.feed);
        auto f = d.receiver.next();
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->pixels, PixelFrame{}) << c.name;
        if (d.feed) d.feed->publish(frameWith({3}));
        EXPECT_FALSE(d.receiver.next(kQuiet)) << c.name << ": sent after it";
    }
}

TEST(DdpFeed, NothingAtTheEndWhenOutputWasNeverOn) {
    DdpFeed d;
    d.feed->publish(frameWith({3}));
    d.feed->close();
    EXPECT_FALSE(d.receiver.next(kQuiet));
}

TEST(DdpFeed, DarkFrameActSendsThroughTheSameSocket) {
    DdpFeed d;
    d.feed->publish(frameWith({3}));
    d.feed->start();
    ASSERT_TRUE(d.receiver.next());
    const DarkFrameAct act = d.feed->outputs().front()->darkFrameAct();
    EXPECT_EQ(act.fds.size(), 1u);  // the guardian keeps the socket open for it
    act.run();
    auto f = d.receiver.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pixels, PixelFrame{});
    EXPECT_EQ(f->flags, 0x41);
}

TEST(DdpAddress, ReadsHostAndPortAndRefusesTheRest) {
    struct Case {
        const char* text;
        const char* host;
        int port;  // 0: refused
    };
    const Case cases[] = {
        {"ddp:127.0.0.1", "127.0.0.1", 4048},
        {"ddp:127.0.0.1:5000", "127.0.0.1", 5000},
        {"ddp:wled.local:4048", "wled.local", 4048},
        {"ddp:[::1]:4049", "::1", 4049},
        {"ddp:[::1]", "::1", 4048},
        {"ddp:::1", "::1", 4048},
        {"ddp:", "", 0},
        {"ddp::4048", "", 0},
        {"ddp:host:", "", 0},
        {"ddp:host:0", "", 0},
        {"ddp:host:65536", "", 0},
        {"ddp:host:40x8", "", 0},
        {"ddp:[::1", "", 0},
        {"ddp:[::1]4048", "", 0},
    };
    for (const auto& c : cases) {
        DdpAddress a;
        std::string error;
        const bool ok = parseDdpAddress(c.text, a, error);
        EXPECT_EQ(ok, c.port != 0) << c.text;
        if (ok) {
            EXPECT_EQ(a.host, c.host) << c.text;
            EXPECT_EQ(a.port, c.port) << c.text;
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << "the message names the value: " << error;
        }
    }
}

}  // namespace
}  // namespace glint
