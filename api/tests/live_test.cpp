/*
 * Checks the /api/live WebSocket: a client gets the newest frame and the state on connecting and
 * again as they change, and can send a frame to be shown. A foreign origin or a wrong token is
 * refused. LiveClient records every binary and text message, and waitFor spins the event loop
 * until a condition holds.
 */
#include <gtest/gtest.h>

#include <QWebSocket>

#include "api/tests/api_rig.h"

namespace glint::test {
namespace {

// A client of /api/live that keeps what it is sent.
struct LiveClient {
    LiveClient(ApiRig& rig, const QByteArray& origin = {}, const QByteArray& authorization = {}) {
        // Both handlers are connected before open(), so nothing sent at connection time is missed.
        QObject::connect(&socket, &QWebSocket::binaryMessageReceived,
                         [this](const QByteArray& m) { frames << m; });
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& m) { texts << m; });
        QNetworkRequest request(QUrl(QString("ws://127.0.0.1:%1/api/live").arg(rig.serverPort())));
        if (!origin.isEmpty()) request.setRawHeader("Origin", origin);
        if (!authorization.isEmpty()) request.setRawHeader("Authorization", authorization);
        socket.open(request);
    }
    template <typename Done>
    void waitFor(Done done) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        // Polls `done` every 5 ms and gives up after 5 s without failing; the checks that follow
        // report a timeout.
        poll.start(5);
        QTimer::singleShot(5'000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    [[nodiscard]] bool open() const { return socket.state() == QAbstractSocket::ConnectedState; }
    [[nodiscard]] QJsonObject lastState() const {
        // Text messages are read newest first, and the first JSON object with a "state" key wins.
        // An empty object comes back when none has one.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
            const QJsonObject message = QJsonDocument::fromJson(it->toUtf8()).object();
            if (message.contains("state")) return message["state"].toObject();
        }
        return {};
    }
    QWebSocket socket;
    QList<QByteArray> frames;
    QStringList texts;
};

QByteArray topRowLit() {
    // An all-zero frame with its first two bytes 0xff, which is what PUT /api/frame with rows[0] =
    // 65535 is expected to send out.
    QByteArray words(kFrameWordBytes, '\0');
    words[0] = words[1] = '\xff';
    return words;
}

TEST(LiveFeed, SendsFramesAndStateAsTheyChangeAndTakesFrames) {
    ApiRig rig;
    LiveClient client(rig);
    client.waitFor([&] { return !client.frames.isEmpty() && !client.texts.isEmpty(); });
    ASSERT_EQ(client.frames.size(), 1);  // the newest, on connecting
    EXPECT_EQ(client.frames.front(), QByteArray(kFrameWordBytes, '\0'));
    EXPECT_EQ(client.lastState()["running"].toString(), "stopped");

    rig.call("PUT", "/api/frame", R"({"rows": [65535,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})");
    client.waitFor([&] { return client.frames.size() == 2; });
    EXPECT_EQ(client.frames.back(), topRowLit());

    // The other way: a frame sent is shown, and comes back as the frame that shows.
    QByteArray corner(kFrameWordBytes, '\0');
    corner[0] = '\x80';
    client.socket.sendBinaryMessage(corner);
    client.waitFor([&] { return client.frames.size() == 3; });
    EXPECT_EQ(client.frames.back(), corner);
    // The byte 0x80 first in the sent frame is expected to read back as 1 in the first row of
    // frame 1 of the document.
    EXPECT_EQ(rig.form.state().doc.frame(1)[0], 1);

    // A frame of the wrong size is answered, and changes nothing.
    client.socket.sendBinaryMessage(QByteArray(5, '\xff'));
    // The refusal arrives as a text message and no frame is echoed, so the count stays at 3.
    client.waitFor([&] { return client.texts.last().contains("error"); });
    EXPECT_TRUE(client.texts.last().contains("32 bytes"));
    EXPECT_EQ(client.frames.size(), 3);

    rig.call("POST", "/api/play", R"({"effect": "sparkle"})");
    client.waitFor([&] { return client.lastState()["running"] == "sparkle"; });
    EXPECT_EQ(client.lastState()["running"].toString(), "sparkle");

    // More than a message may hold closes the socket.
    client.socket.sendBinaryMessage(QByteArray(4096, '\0'));
    client.waitFor([&] { return !client.open(); });
    EXPECT_FALSE(client.open());
}

TEST(LiveFeed, RefusesOtherSitesAndWaitsForTheToken) {
    {
        ApiRig rig;
        // A foreign Origin gets the connection closed with the policy-violation code before any
        // frame is sent.
        LiveClient foreign(rig, "http://evil.example");
        foreign.waitFor([&] { return foreign.socket.state() == QAbstractSocket::UnconnectedState; });
        EXPECT_TRUE(foreign.frames.isEmpty());
        EXPECT_EQ(foreign.socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    }
    ApiSettings settings;
    settings.token = "a-token-of-twenty-chars";
    ApiRig rig(Edition::Full, DialogTap::Unsaved::Refuse, settings);
    // This client carries the token in the Authorization header and is fed at once. The other two
    // connect bare and must send it as a text message.
    LiveClient carried(rig, {}, "Bearer a-token-of-twenty-chars");
    LiveClient asked(rig);
    LiveClient wrong(rig);
    // asked and wrong are open yet silent: the connection is accepted and held until a token
    // arrives.
    asked.waitFor([&] { return asked.open() && wrong.open() && !carried.frames.isEmpty(); });
    EXPECT_EQ(carried.frames.size(), 1);
    EXPECT_TRUE(asked.frames.isEmpty() && asked.texts.isEmpty());  // nothing before the token
    asked.socket.sendTextMessage(R"({"token": "a-token-of-twenty-chars"})");
    // This token differs from the real one only in its last character; that socket is expected to
    // close without ever receiving a frame.
    wrong.socket.sendTextMessage(R"({"token": "a-token-of-twenty-charz"})");
    asked.waitFor([&] { return !asked.frames.isEmpty() && !wrong.open(); });
    EXPECT_EQ(asked.frames.size(), 1);
    EXPECT_FALSE(wrong.open());
    EXPECT_TRUE(wrong.frames.isEmpty());
}

}  // namespace
}  // namespace glint::test
