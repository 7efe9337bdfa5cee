#pragma once

#include <QTcpServer>
#include <cstdint>
#include <string>

namespace glint {

// Follows the bytes of one connection's requests before the HTTP server parses them, so that no
// request can make it keep more than the limits: a head longer than kLongestHead, a body longer
// than the limit, a body of unknown length (chunked). A connection upgraded to a WebSocket is
// left alone from its upgrade on.
class RequestSizeGuard {
public:
    static constexpr std::size_t kLongestHead = 16 * 1024;
    enum class Verdict { Fine, HeadTooLarge, BodyTooLarge, LengthRequired };

    explicit RequestSizeGuard(std::int64_t mostBody) : mostBody_(mostBody) {}
    Verdict take(const char* data, std::size_t size);
    [[nodiscard]] bool upgraded() const { return upgraded_; }

private:
    Verdict headDone();

    std::int64_t mostBody_;
    std::string head_;
    std::int64_t bodyLeft_ = 0;
    bool upgraded_ = false;
};

// The TCP side of the API server: at most `mostConnections` at once (more are told 503 and
// closed), each guarded by a RequestSizeGuard (a refusal is told with its status and the
// connection closed) and closed when it sends nothing for `idle` before its request is whole.
class GuardedTcpServer : public QTcpServer {
public:
    GuardedTcpServer(int mostConnections, std::int64_t mostBody, int idleMs, QObject* parent = nullptr)
        : QTcpServer(parent), mostConnections_(mostConnections), mostBody_(mostBody), idleMs_(idleMs) {}
    [[nodiscard]] int connections() const { return open_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    int mostConnections_;
    std::int64_t mostBody_;
    int idleMs_;
    int open_ = 0;
};

}  // namespace glint
