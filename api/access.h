#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <string>

namespace glint {

// The same bytes, compared in a time that does not depend on where they differ (nor on the
// length of what was offered).
bool sameSecret(const QByteArray& offered, const QByteArray& secret);

// A token as a file holds it: its first line, at least kShortestToken characters. Empty, with
// `error` set, when the file cannot be read or holds too short a token.
inline constexpr int kShortestToken = 16;
QByteArray readTokenFile(const QString& path, std::string& error);

// Who may use the API: the token that requests must carry (none on loopback without one), and the
// names the server is reached by. A browser's request from another site (its Origin is not the
// server) and, on loopback, a Host that is not a loopback name (a foreign name that resolves to
// 127.0.0.1) are refused.
class Access {
public:
    Access(QHostAddress bound, QByteArray token) : bound_(std::move(bound)), token_(std::move(token)) {}
    [[nodiscard]] bool needsToken() const { return !token_.isEmpty(); }
    // "Bearer TOKEN" of an Authorization header.
    [[nodiscard]] bool authorized(const QByteArray& authorization) const;
    [[nodiscard]] bool tokenMatches(const QByteArray& token) const { return sameSecret(token, token_); }
    // Why a request with these headers is refused (403), or empty.
    [[nodiscard]] std::string refusal(const QByteArray& host, const QByteArray& origin) const;

private:
    QHostAddress bound_;
    QByteArray token_;
};

}  // namespace glint
