/*
 * Serves the live WebSocket: take() vets and registers each socket, admit() opens the flow, and
 * frameChanged()/stateChanged() keep only the newest frame and state, marking them due for every
 * client. sendDue() is the one place that writes, and it holds back while a client has too many
 * bytes under way; the bytesWritten handler calls it again as bytes drain, so a slow client skips
 * stale data. Frames sent by clients are decoded in received() and passed to the RemoteControl.
 */
#include "api/live_feed.h"

#include <QJsonDocument>
#include <QNetworkRequest>
#include <algorithm>

namespace glint {

LiveFeed::~LiveFeed() {
    for (Client& client : clients_) {
        // Disconnecting from this first keeps the disconnected signal from calling drop() on a
        // vector being destroyed.
        client.socket->disconnect(this);
        client.socket->abort();
        client.socket->deleteLater();
    }
}

LiveFeed::Client* LiveFeed::find(QWebSocket* socket) {
    const auto it = std::find_if(clients_.begin(), clients_.end(),
                                 [socket](const Client& c) { return c.socket == socket; });
    return it == clients_.end() ? nullptr : &*it;
}

void LiveFeed::take(std::unique_ptr<QWebSocket> owned) {
    // Ownership passes to Qt's parent-child tree, and from here every path ends in close() or
    // drop(), which schedule deletion.
    QWebSocket* socket = owned.release();
    socket->setParent(this);
    const QNetworkRequest request = socket->request();
    const auto close = [socket](QWebSocketProtocol::CloseCode code, const QString& why) {
        socket->close(code, why);
        socket->deleteLater();
    };
    if (request.url().path() != "/api/live")
        return close(QWebSocketProtocol::CloseCodeNormal, "no such socket");
    // The Host header and the socket's origin are checked before the client count, so a refused
    // socket never takes a slot.
    const std::string refusal = access_.refusal(request.rawHeader("Host"), socket->origin().toUtf8());
    if (!refusal.empty())
        return close(QWebSocketProtocol::CloseCodePolicyViolated, QString::fromStdString(refusal));
    if (clients() >= kMostClients) return close(QWebSocketProtocol::CloseCodeTooMuchData, "too many clients");

    // Incoming frames and messages are capped at kLargestMessage, 1024 bytes, far above the 32 a
    // frame needs.
    socket->setMaxAllowedIncomingMessageSize(kLargestMessage);
    socket->setMaxAllowedIncomingFrameSize(kLargestMessage);
    clients_.push_back(Client{socket});
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray& message) { received(socket, message, true); });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& message) { received(socket, message.toUtf8(), false); });
    connect(socket, &QWebSocket::bytesWritten, this, [this, socket](qint64 written) {
        if (Client* client = find(socket)) {
            // Clamped at zero so pending never goes negative, then sendDue() may release a frame
            // or state held back.
            client->pending = std::max<qint64>(0, client->pending - written);
            sendDue(*client);
        }
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { drop(socket); });
    // Without a token requirement, or with a matching Authorization header, the client gets the
    // newest state and frame at once; otherwise it waits in clients_ for a token message.
    if (!access_.needsToken() || access_.authorized(request.rawHeader("Authorization")))
        admit(clients_.back());
}

void LiveFeed::drop(QWebSocket* socket) {
    std::erase_if(clients_, [socket](const Client& c) { return c.socket == socket; });
    socket->deleteLater();
}

void LiveFeed::admit(Client& client) {
    client.admitted = true;
    // Both are marked due so a new client gets the current state and frame, if any exist yet.
    client.frameDue = client.stateDue = true;
    sendDue(client);
}

void LiveFeed::sendDue(Client& client) {
    // The due flags stay set while held back, so once pending falls to kMostPending or below, the
    // newest data goes out and nothing in between.
    if (!client.admitted || client.pending > kMostPending) return;
    if (client.stateDue && !state_.isEmpty()) {
        client.stateDue = false;
        // The state goes before the frame, and each send adds its byte count to pending.
        client.pending += client.socket->sendTextMessage(QString::fromUtf8(state_));
    }
    if (client.frameDue && !frame_.isEmpty()) {
        client.frameDue = false;
        client.pending += client.socket->sendBinaryMessage(frame_);
    }
}

void LiveFeed::frameChanged(const QByteArray& words) {
    frame_ = words;
    // Clients not yet admitted are marked too, but sendDue() sends them nothing.
    for (Client& client : clients_) {
        client.frameDue = true;
        sendDue(client);
    }
}

void LiveFeed::stateChanged(const QJsonObject& state) {
    state_ = QJsonDocument(QJsonObject{{"state", state}}).toJson(QJsonDocument::Compact);
    for (Client& client : clients_) {
        client.stateDue = true;
        sendDue(client);
    }
}

void LiveFeed::received(QWebSocket* socket, const QByteArray& message, bool binary) {
    Client* client = find(socket);
    if (client == nullptr) return;
    const auto tell = [socket](const std::string& error) {
        socket->sendTextMessage(QJsonDocument(QJsonObject{{"error", QString::fromStdString(error)}})
                                    .toJson(QJsonDocument::Compact));
    };
    if (!client->admitted) {
        const QJsonObject object = QJsonDocument::fromJson(message).object();
        // A binary message, a body that is not a JSON object, or a wrong token all close the
        // socket, so a client gets one try.
        if (binary || !access_.tokenMatches(object.value("token").toString().toUtf8())) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, "send {\"token\": …} first");
            return;
        }
        return admit(*client);
    }
    if (!binary) return tell("send frames as binary messages of 32 bytes");
    if (message.size() != kFrameWordBytes)
        return tell("a frame is 32 bytes, not " + std::to_string(message.size()));
    FrameBytes frame{};
    // Each row is two bytes, high byte first, and column c takes bit kSide-1-c; for 16 columns the
    // bytes 0x80 0x01 light columns 0 and 15.
    for (qsizetype row = 0; row < kSide; ++row) {
        const unsigned word = (static_cast<unsigned char>(message[2 * row]) << 8U) |
                              static_cast<unsigned char>(message[2 * row + 1]);
        for (int column = 0; column < kSide; ++column)
            frame.at(cellIndex(static_cast<int>(row), column)) = (word >> (kSide - 1 - column)) & 1U;
    }
    const Reply reply = control_.putFrame(frame);
    // The error text of a refused frame is sent back on the socket, which stays open.
    if (!reply.ok())
        tell(QJsonDocument::fromJson(reply.body).object().value("error").toString().toStdString());
}

}  // namespace glint
