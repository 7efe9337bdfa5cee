#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QWebSocket>
#include <memory>
#include <vector>

#include "api/access.h"
#include "api/control.h"

namespace glint {

// The WebSocket /api/live: every frame as it changes (a binary message of 32 bytes, see
// frameWords) and the state as it changes (a text message {"state": {...}}), each client given the
// newest on connecting. A client may send frames the other way (32-byte binary messages) to show
// them. Sends never wait: a client that does not keep up gets only the newest frame and state
// once it has taken what is under way. With a token, a client that did not bring it in its
// Authorization header sends {"token": "…"} first; until then it gets nothing.
class LiveFeed : public QObject {
public:
    static constexpr int kMostClients = 16;
    static constexpr qint64 kMostPending = 64 * 1024;  // bytes under way to one client
    static constexpr qint64 kLargestMessage = 1024;

    LiveFeed(RemoteControl& control, const Access& access) : control_(control), access_(access) {}
    ~LiveFeed() override;
    LiveFeed(const LiveFeed&) = delete;
    LiveFeed& operator=(const LiveFeed&) = delete;

    void take(std::unique_ptr<QWebSocket> owned);
    void frameChanged(const QByteArray& words);
    void stateChanged(const QJsonObject& state);
    [[nodiscard]] int clients() const { return static_cast<int>(clients_.size()); }

private:
    struct Client {
        QWebSocket* socket = nullptr;
        bool admitted = false;
        qint64 pending = 0;
        bool frameDue = false;
        bool stateDue = false;
    };
    Client* find(QWebSocket* socket);
    void admit(Client& client);
    void sendDue(Client& client);
    void received(QWebSocket* socket, const QByteArray& message, bool binary);
    void drop(QWebSocket* socket);

    RemoteControl& control_;
    const Access& access_;
    std::vector<Client> clients_;
    QByteArray frame_;
    QByteArray state_;
};

}  // namespace glint
