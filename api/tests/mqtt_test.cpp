// The matrix on a real broker (a private mosquitto on 127.0.0.1): Home Assistant's discovery, the
// state published retained, commands through the same control as the HTTP requests, the matrix
// marked offline at the end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>

#include "api/mqtt_bridge.h"
#include "api/tests/api_rig.h"
#include "testing/mqtt_broker.h"

namespace glint {
namespace {

using test::ApiRig;

// Runs pending events for at most 10 ms. It is passed to the listener waits so the rig's client
// and server keep working while the test blocks.
void pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); }

// Text that is not a JSON object gives an empty object, so the field checks on it fail rather than
// crash.
QJsonObject jsonOf(const std::string& text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// A macro rather than a function, because GTEST_SKIP and ASSERT_TRUE return from the test that
// uses them. Without the broker program the test is skipped, and a broker that did not come up
// fails it.
#define NEED_BROKER(broker)                                                         \
    if (!mqtttest::brokerInstalled()) GTEST_SKIP() << "mosquitto is not installed"; \
    ASSERT_TRUE((broker).ready())

TEST(MqttBroker, AddressesTakenAndRefused) {
    struct Case {
        const char* text;
        bool ok;
        std::string host;
        int port;
    };
    // A bare host takes port 1883, and brackets around an IPv6 address are stripped from the host.
    // Port 0, a port above 65535, a space and an empty port after the colon are refused.
    const Case cases[] = {
        {"127.0.0.1", true, "127.0.0.1", 1883},
        {"broker.lan:1884", true, "broker.lan", 1884},
        {"[::1]:1885", true, "::1", 1885},
        {"", false, "", 0},
        {"host:0", false, "", 0},
        {"host:70000", false, "", 0},
        {"a b", false, "", 0},
        {"host:", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string host;
        std::string error;
        int port = 0;
        EXPECT_EQ(parseBroker(c.text, host, port, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, c.host);
            EXPECT_EQ(port, c.port);
        } else {
            // Every refusal names the expected form, so the user sees what to write.
            EXPECT_NE(error.find("HOST[:PORT]"), std::string::npos) << error;
        }
    }
}

TEST(Mqtt, PublishesDiscoveryAvailabilityAndStateRetained) {
    mqtttest::Broker broker;
    NEED_BROKER(broker);
    // The fourth argument is the broker address; the rig's bridge then publishes under
    // glintboard/test.
    ApiRig rig(Edition::Full, DialogTap::Unsaved::Refuse, {}, QString::fromStdString(broker.address()));
    // A client that comes later still learns all: everything is retained.
    ASSERT_TRUE(mqtttest::Listener(broker, "#").waitFor("glintboard/test/availability", "online", pump));
    mqtttest::Listener late(broker, "#");
    ASSERT_TRUE(late.waitUntil([&] { return late.last("glintboard/test/light/state") != "(none)"; }, pump));
    // Not asserted, since its fields are checked below; it only gives the text entity's config
    // time to arrive.
    late.waitUntil([&] { return late.last("homeassistant/text/test/text/config") != "(none)"; }, pump);
    // Every message the late subscriber received carries the retain flag.
    for (const auto& m : late.messages()) EXPECT_TRUE(m.retained) << m.topic;

    const QJsonObject light = jsonOf(late.last("homeassistant/light/test/matrix/config"));
    EXPECT_EQ(light["unique_id"].toString(), "test_matrix");
    EXPECT_EQ(light["command_topic"].toString(), "glintboard/test/light/set");
    EXPECT_EQ(light["brightness_command_topic"].toString(), "glintboard/test/brightness/set");
    EXPECT_EQ(light["availability_topic"].toString(), "glintboard/test/availability");
    // The effect list is expected in this order: the file first, then the three named effects.
    EXPECT_EQ(light["effect_list"].toArray(),
              (QJsonArray{"show.pat", "digital-clock", "analog-clock", "sparkle"}));
    const QJsonObject text = jsonOf(late.last("homeassistant/text/test/text/config"));
    EXPECT_EQ(text["command_topic"].toString(), "glintboard/test/text/set");
    // Both configs carry the same device identifiers, so the light and the text entity group under
    // one device.
    EXPECT_EQ(text["device"].toObject()["identifiers"], light["device"].toObject()["identifiers"]);

    // The light state is compared with the output flag of the rig's own state rather than a fixed
    // value.
    EXPECT_EQ(late.last("glintboard/test/light/state"), rig.state()["output"].toBool() ? "ON" : "OFF");
    EXPECT_EQ(late.last("glintboard/test/effect/state"), "none");
    EXPECT_EQ(late.last("glintboard/test/brightness/state"), "255");
    EXPECT_EQ(jsonOf(late.last("glintboard/test/state"))["running"].toString(), "stopped");
}

// Each command runs as the HTTP request would; the state topic shows the outcome, and a refusal
// goes to the error topic with the reason while the state stays as it was.
TEST(Mqtt, CommandsChangeTheMatrixOrAreRefusedWithTheReason) {
    mqtttest::Broker broker;
    NEED_BROKER(broker);
    struct Case {
        std::string topic, payload;
        std::string stateTopic, state;  // what the state topic then says
        std::string error;              // a part of the refusal, or empty
    };
    // Accepted commands come first. For the refused ones, the state topic must still show the
    // starting value (OFF, 255, none), and the error must contain the given reason or the refused
    // name.
    const Case cases[] = {
        {"effect/set", "digital-clock", "effect/state", "digital-clock", ""},
        {"effect/set", "show.pat", "effect/state", "show.pat", ""},
        {"text/set", "HELLO", "text/state", "HELLO", ""},
        {"brightness/set", "40", "brightness/state", "40", ""},
        {"light/set", "OFF", "light/state", "OFF", ""},
        {"light/set", "ON", "light/state", "ON", ""},
        {"light/set", "MAYBE", "light/state", "OFF", "send ON or OFF"},
        {"brightness/set", "256", "brightness/state", "255", "0 to 255"},
        {"brightness/set", "bright", "brightness/state", "255", "0 to 255"},
        {"effect/set", "../outside.led", "effect/state", "none", "outside.led"},
        {"effect/set", "missing.led", "effect/state", "none", "missing.led"},
        {"effect/set", "fireworks", "effect/state", "none", "fireworks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic + " " + c.payload);
        // A fresh rig for each case, so nothing one command changed carries into the next.
        ApiRig rig(Edition::Full, DialogTap::Unsaved::Refuse, {}, QString::fromStdString(broker.address()));
        mqtttest::Listener listener(broker, "glintboard/test/#");
        ASSERT_TRUE(listener.waitFor("glintboard/test/availability", "online", pump));
        // Turning on a light that is already on might publish nothing new, so the light is first
        // turned off and that is awaited.
        if (c.payload == "ON") {  // from off
            listener.send("glintboard/test/light/set", "OFF");
            ASSERT_TRUE(listener.waitFor("glintboard/test/light/state", "OFF", pump));
        }
        const QJsonObject before = rig.state();
        listener.send("glintboard/test/" + c.topic, c.payload);
        if (c.error.empty()) {
            // On success the state topic reaches the expected value and the error topic is never
            // written.
            EXPECT_TRUE(listener.waitFor("glintboard/test/" + c.stateTopic, c.state, pump))
                << listener.last("glintboard/test/" + c.stateTopic) << " / "
                << listener.last("glintboard/test/error");
            EXPECT_EQ(listener.last("glintboard/test/error"), "(none)");
        } else {
            // On refusal, wait for anything on the error topic. Then it must hold the reason, and
            // the whole rig state must equal the snapshot taken before the command.
            ASSERT_TRUE(
                listener.waitUntil([&] { return listener.last("glintboard/test/error") != "(none)"; }, pump));
            EXPECT_NE(listener.last("glintboard/test/error").find(c.error), std::string::npos)
                << listener.last("glintboard/test/error");
            EXPECT_EQ(listener.last("glintboard/test/" + c.stateTopic), c.state);
            EXPECT_EQ(rig.state(), before);
        }
    }
}

TEST(Mqtt, RefusesWhatTheWindowWouldRefuse) {
    mqtttest::Broker broker;
    NEED_BROKER(broker);
    // The animation-only edition must refuse a clock over MQTT just as its window would.
    ApiRig rig(Edition::AnimOnly, DialogTap::Unsaved::Refuse, {}, QString::fromStdString(broker.address()));
    mqtttest::Listener listener(broker, "glintboard/test/#");
    ASSERT_TRUE(listener.waitFor("glintboard/test/availability", "online", pump));
    listener.send("glintboard/test/effect/set", "analog-clock");
    ASSERT_TRUE(listener.waitUntil([&] { return listener.last("glintboard/test/error") != "(none)"; }, pump));
    EXPECT_NE(listener.last("glintboard/test/error").find("not in this edition"), std::string::npos);
    // Nothing starts: running stays "stopped".
    EXPECT_EQ(rig.state()["running"].toString(), "stopped");
}

// A change made another way (here over HTTP) reaches the state topics too.
TEST(Mqtt, FollowsChangesMadeOverHttp) {
    mqtttest::Broker broker;
    NEED_BROKER(broker);
    ApiRig rig(Edition::Full, DialogTap::Unsaved::Refuse, {}, QString::fromStdString(broker.address()));
    mqtttest::Listener listener(broker, "glintboard/test/#");
    ASSERT_TRUE(listener.waitFor("glintboard/test/availability", "online", pump));
    // Play and stop go over HTTP, and each one must show up on effect/state.
    EXPECT_EQ(rig.call("POST", "/api/play", R"({"effect": "sparkle"})").status, 200);
    EXPECT_TRUE(listener.waitFor("glintboard/test/effect/state", "sparkle", pump));
    EXPECT_EQ(rig.call("POST", "/api/stop").status, 200);
    EXPECT_TRUE(listener.waitFor("glintboard/test/effect/state", "none", pump));
}

TEST(Mqtt, SaysOfflineAtAnOrderlyEnd) {
    mqtttest::Broker broker;
    NEED_BROKER(broker);
    mqtttest::Listener listener(broker, "glintboard/test/availability");
    {
        // The rig lives only in this block. Leaving it shuts the bridge down, which is expected to
        // publish "offline" on the availability topic the listener still follows.
        ApiRig rig(Edition::Full, DialogTap::Unsaved::Refuse, {}, QString::fromStdString(broker.address()));
        ASSERT_TRUE(listener.waitFor("glintboard/test/availability", "online", pump));
    }
    EXPECT_TRUE(listener.waitFor("glintboard/test/availability", "offline"));
}

// With the broker away the program runs, and ends, as without it.
TEST(Mqtt, RunsWithoutTheBroker) {
    // A free port where no broker listens: the rig must still start and serve HTTP as usual.
    const auto port = olatest::privatePort();
    ApiRig rig(Edition::Full, DialogTap::Unsaved::Refuse, {}, QString("127.0.0.1:%1").arg(port));
    EXPECT_TRUE(rig.started);
    EXPECT_EQ(rig.call("POST", "/api/play", R"({"effect": "sparkle"})").status, 200);
}

}  // namespace
}  // namespace glint
