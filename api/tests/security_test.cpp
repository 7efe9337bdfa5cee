/*
 * Checks the HTTP API's guards through ApiRig and raw sockets. Listening on a wider address needs
 * a token, and the token gates the API but not the page. Host and Origin must name this machine,
 * bad methods, sizes and framing get their status codes, no CORS header is ever sent, and
 * connections are capped and closed when idle.
 */
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QWebSocket>

#include "api/tests/api_rig.h"

namespace glint::test {
namespace {

const QByteArray kToken = "a-token-of-twenty-chars";

ApiSettings withToken() {
    ApiSettings settings;
    settings.token = kToken;
    return settings;
}

// Runs the event loop until `done` holds or a generous bound passes.
template <typename Done>
void waitFor(Done done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    poll.start(5);
    // The bound is 10 s; on timeout the loop simply returns and the caller's checks fail.
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Spins the event loop for `ms`, so the server can act on what has already arrived.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sends `bytes` on a connection of its own and returns what came back until the server closed it
// or had answered with a whole head.
QByteArray raw(quint16 port, const QByteArray& bytes) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QByteArray answer;
    // The request is written only once the connection is up.
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(bytes); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    // Stops on close or once the answer holds a blank line. The body may be cut short, which
    // statusLine does not need.
    waitFor(
        [&] { return socket.state() == QAbstractSocket::UnconnectedState || answer.contains("\r\n\r\n"); });
    return answer;
}

// Everything before the first CRLF, or the whole answer when there is none.
QByteArray statusLine(const QByteArray& answer) { return answer.left(answer.indexOf("\r\n")); }

TEST(ApiSecurity, AnotherAddressNeedsAToken) {
    ApiRig rig;
    ApiSettings settings;
    settings.address = QHostAddress::AnyIPv4;
    // A second server over the rig's control, set to listen on every IPv4 address with no token.
    ApiServer server(rig.service->control(), settings);
    std::string error;
    EXPECT_FALSE(server.start(error));  // refused before it listens anywhere
    // The error names the option that supplies a token.
    EXPECT_NE(error.find("--api-token-file"), std::string::npos) << error;
}

TEST(ApiSecurity, RequestsWithoutTheTokenAreRefused) {
    ApiRig rig(Edition::Full, DialogTap::Unsaved::Refuse, withToken());
    struct Case {
        const char* path;
        QByteArray authorization;
        int status;
    };
    // A missing header, a wrong token, the token less its last character and the right token under
    // the Basic scheme are all refused. Only "Bearer" plus the exact token passes.
    const Case cases[] = {
        {"/api/state", "", 401},
        {"/api/state", "Bearer wrong-token-of-twenty", 401},
        {"/api/state", "Bearer " + kToken.left(kToken.size() - 1), 401},
        {"/api/state", "Basic " + kToken, 401},
        {"/api/state", "Bearer " + kToken, 200},
        {"/", "", 200},  // the page holds nothing; what it asks for needs the token
        {"/remote.js", "", 200},
    };
    for (const Case& c : cases) {
        QList<std::pair<QByteArray, QByteArray>> headers;
        if (!c.authorization.isEmpty()) headers.append({"Authorization", c.authorization});
        EXPECT_EQ(rig.call("GET", c.path, {}, headers).status, c.status)
            << c.path << " " << c.authorization.toStdString();
    }
    // A refused command must have no effect: the animation stays off.
    EXPECT_EQ(rig.call("POST", "/api/play", R"({"effect": "sparkle"})").status, 401);
    EXPECT_EQ(rig.form.state().run.animationOn, 0);
}

TEST(ApiSecurity, OtherSitesAndForeignNamesAreRefused) {
    ApiRig rig;
    // The Host value this machine answers to, with the rig's port.
    const QByteArray here = "127.0.0.1:" + QByteArray::number(rig.serverPort());
    struct Case {
        QByteArray request;
        QByteArray status;
    };
    // Host must be this address or localhost. A matching Origin passes while a foreign one is
    // refused, OPTIONS gets 405, and an oversized length, a chunked body and a 20 000-byte header
    // line get 413, 411 and 431.
    const Case cases[] = {
        {"GET /api/state HTTP/1.1\r\nHost: " + here + "\r\n\r\n", "200"},
        {"GET /api/state HTTP/1.1\r\nHost: localhost\r\n\r\n", "200"},
        {"GET /api/state HTTP/1.1\r\nHost: " + here + "\r\nOrigin: http://" + here + "\r\n\r\n", "200"},
        {"POST /api/stop HTTP/1.1\r\nHost: " + here + "\r\nOrigin: http://evil.example\r\n\r\n", "403"},
        {"GET /api/state HTTP/1.1\r\nHost: evil.example:80\r\n\r\n", "403"},  // a name rebound to 127.0.0.1
        {"OPTIONS /api/play HTTP/1.1\r\nHost: " + here + "\r\n\r\n", "405"},
        {"PUT /api/frame HTTP/1.1\r\nHost: " + here + "\r\nContent-Length: 1048577\r\n\r\n", "413"},
        {"PUT /api/frame HTTP/1.1\r\nHost: " + here + "\r\nTransfer-Encoding: chunked\r\n\r\n", "411"},
        {"GET /api/state HTTP/1.1\r\nHost: " + here + "\r\nX: " + QByteArray(20'000, 'x') + "\r\n\r\n",
         "431"},
    };
    for (const Case& c : cases) {
        const QByteArray answer = raw(rig.serverPort(), c.request);
        EXPECT_TRUE(statusLine(answer).contains(" " + c.status + " "))
            << c.request.left(80).toStdString() << " -> " << statusLine(answer).toStdString();
        // No answer may carry an Access-Control-Allow header, refused ones included.
        EXPECT_FALSE(answer.toLower().contains("access-control-allow")) << c.request.left(60).toStdString();
    }
}

TEST(ApiSecurity, ConnectionsAreLimitedAndIdleOnesClosed) {
    ApiSettings settings;
    // Room for two connections, and 200 ms of silence closes one.
    settings.mostConnections = 2;
    settings.idleMs = 200;
    ApiRig rig(Edition::Full, DialogTap::Unsaved::Refuse, settings);
    QTcpSocket first, second;
    first.connectToHost(QHostAddress::LocalHost, rig.serverPort());
    second.connectToHost(QHostAddress::LocalHost, rig.serverPort());
    waitFor([&] {
        return first.state() == QAbstractSocket::ConnectedState &&
               second.state() == QAbstractSocket::ConnectedState;
    });
    settle(100);  // the server takes both
    // A third connection is answered 503 while both places are taken.
    EXPECT_TRUE(statusLine(raw(rig.serverPort(), "GET /api/state HTTP/1.1\r\nHost: localhost\r\n\r\n"))
                    .contains("503"));
    // Neither sends anything: both are closed, and there is room again.
    waitFor([&] {
        return first.state() == QAbstractSocket::UnconnectedState &&
               second.state() == QAbstractSocket::UnconnectedState;
    });
    // Once the idle ones are closed, a new request is served again.
    EXPECT_TRUE(statusLine(raw(rig.serverPort(), "GET /api/state HTTP/1.1\r\nHost: localhost\r\n\r\n"))
                    .contains("200"));
}

}  // namespace
}  // namespace glint::test
