// glintboard-player --mqtt as a process of its own, with a private mosquitto on 127.0.0.1: it
// comes online, takes a command, and is marked offline however it ends — by the will that the
// broker sends when the player is killed, by its own word when it is stopped.
#include <gtest/gtest.h>

#include <csignal>

#include "player/tests/player_process.h"
#include "player/tests/player_rig.h"
#include "testing/ddp_receiver.h"
#include "testing/mqtt_broker.h"

namespace glint {
namespace {

TEST(PlayerMqtt, OnlineTakesCommandsAndOfflineHoweverItEnds) {
    if (!mqtttest::brokerInstalled()) GTEST_SKIP() << "mosquitto is not installed";
    for (const int sig : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(sig);
        mqtttest::Broker broker;
        ASSERT_TRUE(broker.ready());
        mqtttest::Listener listener(broker, "glintboard/door/#");
        ASSERT_TRUE(listener.waitSubscribed());
        test::Files files;
        fakes::DdpReceiver receiver;
        test::PlayerProcess player({GLINT_PLAYER, "--allow-root", "--port", receiver.portName(), "--clock",
                                    "digital", "--mqtt", broker.address(), "--mqtt-name", "door"},
                                   files.path("stderr"));
        ASSERT_TRUE(listener.waitFor("glintboard/door/availability", "online"))
            << test::readText(files.path("stderr"));
        EXPECT_TRUE(listener.waitFor("glintboard/door/effect/state", "digital-clock"));
        listener.send("glintboard/door/effect/set", "sparkle");
        EXPECT_TRUE(listener.waitFor("glintboard/door/effect/state", "sparkle"));
        player.signal(sig);
        EXPECT_TRUE(listener.waitFor("glintboard/door/availability", "offline"));
        if (sig == SIGTERM) {
            EXPECT_EQ(player.exitCode(), 0);
        }
    }
}

}  // namespace
}  // namespace glint
