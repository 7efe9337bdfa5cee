#pragma once

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <string>

#include "api/access.h"
#include "api/control.h"
#include "api/live_feed.h"
#include "api/request_guard.h"

namespace glint {

struct ApiSettings {
    QHostAddress address{QHostAddress::LocalHost};
    quint16 port = 0;  // 0: one the system chooses
    QByteArray token;  // required unless the address is a loopback one
    qint64 mostBody = 1024 * 1024;
    int mostConnections = 32;
    int idleMs = 30'000;  // a connection that sends nothing this long is closed
};

// The HTTP/JSON API and the web remote. Every /api/ request needs the token when there is one;
// the page and its script do not (they hold nothing), but a browser may use the API only from the
// page itself: no cross-origin requests, no CORS.
class ApiServer : public QAbstractHttpServer {
public:
    ApiServer(RemoteControl& control, const ApiSettings& settings, QObject* parent = nullptr);

    // Listens; false, with `error`, when it cannot or may not (another address without a token).
    bool start(std::string& error);
    [[nodiscard]] quint16 port() const { return port_; }
    LiveFeed& live() { return live_; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    [[nodiscard]] Reply answer(const QHttpServerRequest& request);
    [[nodiscard]] Reply route(const QHttpServerRequest& request);

    RemoteControl& control_;
    ApiSettings settings_;
    Access access_;
    LiveFeed live_;
    GuardedTcpServer* tcp_ = nullptr;
    quint16 port_ = 0;
};

}  // namespace glint
