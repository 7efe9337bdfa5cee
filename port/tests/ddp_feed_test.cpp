// Frames through DDP to a receiver on 127.0.0.1: the packet, every strip layout on the wire, when
// frames go out (on change, keep-alive) and the dark frame on "LPT off" and at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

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

// The guardian's dark frame goes through the program's own socket, with sequence 0 ("not used"):
// a receiver that skips packets out of sequence would drop any other number, not knowing where
// the dead program's count stood.
TEST(DdpFeed, DarkFrameActSendsThroughTheSameSocketOutOfSequence) {
    DdpFeed d;
    d.feed->publish(frameWith({3}));
    d.feed->start();
    ASSERT_TRUE(d.receiver.next());
    const DarkFrameAct act = d.feed->outputs().front()->darkFrameAct();
    EXPECT_FALSE(act.fds.empty());  // the guardian keeps the sockets open for it
    act.run();
    auto f = d.receiver.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pixels, PixelFrame{});
    EXPECT_EQ(f->flags, 0x41);
    EXPECT_EQ(f->sequence, 0);
}

// A receiver whose name does not resolve (a WLED panel switched off) keeps the program going: the
// name is looked up again while frames are sent, and they go out once it resolves. The guardian,
// which took its copy of the sockets before that, reaches the receiver too.
TEST(DdpFeed, ANameNotFoundIsLookedUpAgainUntilItResolves) {
    DdpReceiver receiver;
    auto found = std::make_shared<std::atomic<bool>>(false);
    auto lookups = std::make_shared<std::atomic<int>>(0);
    const DdpResolver resolver = [found, lookups, &receiver](const DdpAddress&) {
        ++*lookups;
        if (!*found) return DdpResolved{{}, "Name or service not known"};
        return resolveDdpAddress({"127.0.0.1", receiver.port()});
    };
    PortRequest request;
    std::string error;
    ASSERT_TRUE(parsePortRequest("ddp:panel.local", request, error));
    FrameOutputOpen opened = openDdpOutput(request, resolver, 0ns);
    EXPECT_EQ(opened.error, "");
    ASSERT_TRUE(opened.output) << "a name not found ended the output";
    EXPECT_EQ(opened.notice,
              "ddp:panel.local: the name panel.local is not found (Name or service not known); looking again "
              "every 0 s; frames go out once it is found");
    EXPECT_NE(opened.output->problem(), "");
    const DarkFrameAct guardianAct = opened.output->darkFrameAct();  // taken as the guardian forks

    std::vector<std::unique_ptr<FrameOutput>> outputs;
    outputs.push_back(std::move(opened.output));
    FrameFeed feed(std::move(outputs), PixelMapping{}, 20ms);
    feed.publish(frameWith({5}));
    feed.start();
    EXPECT_FALSE(receiver.next(kQuiet)) << "sent without an address";
    EXPECT_GE(lookups->load(), 2) << "not looked up again";
    EXPECT_EQ(feed.problems().size(), 1u);

    *found = true;
    auto f = receiver.next();
    ASSERT_TRUE(f) << "nothing sent once the name resolved";
    EXPECT_EQ(testcases::litPixelsOf(f->pixels), (std::set<int>{5}));
    EXPECT_TRUE(feed.problems().empty());
    feed.stop();
    ASSERT_TRUE(receiver.until(PixelFrame{}));

    guardianAct.run();
    auto dark = receiver.next();
    ASSERT_TRUE(dark) << "the guardian's sockets do not reach the receiver";
    EXPECT_EQ(dark->sequence, 0);
}

// A receiver that is not there refuses the packets; the window is told, and told again nothing
// once it answers.
TEST(DdpFeed, ARefusingReceiverIsAProblemToShow) {
    std::optional<DdpReceiver> gone(std::in_place);
    const std::string name = gone->portName();
    gone.reset();  // nothing listens on its port any more
    FrameOutputOpen opened = openDdpOutput(name);
    ASSERT_TRUE(opened.output);
    for (int i = 0; i < 3; ++i) opened.output->send(PixelFrame{});
    EXPECT_NE(opened.output->problem().find("the receiver refuses the frames (nothing listens on UDP port"),
              std::string::npos)
        << opened.output->problem();
}

}  // namespace
}  // namespace glint
