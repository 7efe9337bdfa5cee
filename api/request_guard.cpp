/*
 * Enforces size, connection and idle limits on the API's TCP connections before the HTTP server
 * reads them. For each accepted socket, GuardedTcpServer counts it, arms an idle timer and hooks
 * readyRead ahead of the HTTP server. That hook peeks the new bytes into the connection's
 * RequestSizeGuard, which walks each head byte by byte and skips each body by its Content-Length.
 * Any verdict but Fine is answered with a bare status and the connection is closed. After a
 * WebSocket upgrade the guard stops looking and the idle timer stops.
 */
#include "api/request_guard.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <memory>

namespace glint {
namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The value of header `name` (lower case) in a head, trimmed; empty when it has none.
std::string headerValue(const std::string& head, const std::string& name) {
    // Header names match in any case because the whole head is lowered first, so returned values
    // are lower case too; an Upgrade of "WebSocket" compares as "websocket".
    const std::string lower = lowered(head);
    // The leading CRLF anchors the name to the start of a line, so "x-content-length:" never
    // matches "content-length" and the request line is never taken for a header.
    const std::string key = "\r\n" + name + ":";
    const std::size_t at = lower.find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    const std::size_t end = lower.find("\r\n", start);
    std::string value = lower.substr(start, end - start);
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t") + 1);
    return value;
}

void refuse(QTcpSocket* socket, const char* status) {
    socket->readAll();  // nothing of it reaches the HTTP server
    socket->write(QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

}  // namespace

RequestSizeGuard::Verdict RequestSizeGuard::take(const char* data, std::size_t size) {
    std::size_t used = 0;
    // Head bytes are taken one at a time and body bytes in runs; once upgraded, the rest of this
    // chunk is left unexamined.
    while (used < size && !upgraded_) {
        if (bodyLeft_ > 0) {
            // For example, with 10 body bytes left and a 4-byte chunk, all 4 are skipped and 6
            // remain, so the first 6 bytes of the next chunk are skipped before the next head
            // begins.
            const auto skip = std::min<std::size_t>(size - used, static_cast<std::size_t>(bodyLeft_));
            bodyLeft_ -= static_cast<std::int64_t>(skip);
            used += skip;
            continue;
        }
        head_.push_back(data[used++]);
        // A head over 16384 bytes is refused as soon as its 16385th byte arrives, without waiting
        // for the blank line.
        if (head_.size() > kLongestHead) return Verdict::HeadTooLarge;
        if (head_.size() >= 4 && head_.compare(head_.size() - 4, 4, "\r\n\r\n") == 0) {
            if (const Verdict verdict = headDone(); verdict != Verdict::Fine) return verdict;
        }
    }
    return Verdict::Fine;
}

RequestSizeGuard::Verdict RequestSizeGuard::headDone() {
    const std::string head = std::exchange(head_, {});
    if (head == "\r\n\r\n" || head == "\r\n") return Verdict::Fine;
    if (!headerValue(head, "transfer-encoding").empty()) return Verdict::LengthRequired;
    const std::string length = headerValue(head, "content-length");
    if (!length.empty()) {
        // More than 15 digits, or any character that is not a digit (a sign, a space, a second
        // comma-separated value), is refused as too large; the 15-digit cap keeps stoll within
        // range.
        if (length.size() > 15 || length.find_first_not_of("0123456789") != std::string::npos)
            return Verdict::BodyTooLarge;
        bodyLeft_ = std::stoll(length);
        // The length is judged before any body byte arrives, so an oversized body is refused on
        // its head alone.
        if (bodyLeft_ > mostBody_) return Verdict::BodyTooLarge;
    }
    upgraded_ = headerValue(head, "upgrade") == "websocket";
    return Verdict::Fine;
}

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    // When the descriptor cannot be adopted, the socket is dropped and the open count is left as
    // it was.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // A connection over the limit is answered 503 without joining the count or getting a guard,
    // and is deleted once it disconnects.
    if (open_ >= mostConnections_) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        refuse(socket, "503 Service Unavailable");
        return;
    }
    ++open_;
    // The count falls whenever the socket is destroyed, whatever destroys it.
    QObject::connect(socket, &QObject::destroyed, this, [this] { --open_; });
    // Shared, so that every copy of the readyRead lambda works on the one guard for this socket.
    auto guard = std::make_shared<RequestSizeGuard>(mostBody_);
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    QObject::connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
    idle->start(idleMs_);
    // Connected before the HTTP server's own reading: it sees the bytes first.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, guard, idle] {
        if (guard->upgraded()) return;
        // Peeking rather than reading leaves the bytes in the socket for the HTTP server.
        const QByteArray fresh = socket->peek(socket->bytesAvailable());
        switch (guard->take(fresh.constData(), static_cast<std::size_t>(fresh.size()))) {
            case RequestSizeGuard::Verdict::Fine:
                break;
            case RequestSizeGuard::Verdict::HeadTooLarge:
                return refuse(socket, "431 Request Header Fields Too Large");
            case RequestSizeGuard::Verdict::BodyTooLarge:
                return refuse(socket, "413 Payload Too Large");
            case RequestSizeGuard::Verdict::LengthRequired:
                return refuse(socket, "411 Length Required");
        }
        // Each accepted chunk restarts the countdown, so only a silence of idleMs_ aborts the
        // connection.
        if (guard->upgraded())
            idle->stop();
        else
            idle->start();
    });
    addPendingConnection(socket);
}

}  // namespace glint
