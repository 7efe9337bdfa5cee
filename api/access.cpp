/*
 * Checks requests to the HTTP API. sameSecret compares a bearer token with the configured one, and
 * readTokenFile loads that token from a file. Access::authorized applies the token to the
 * Authorization header, and Access::refusal turns requests away by their Origin and Host headers.
 */
#include "api/access.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUrl>

namespace glint {

bool sameSecret(const QByteArray& offered, const QByteArray& secret) {
    // An empty secret never matches, not even an empty offer.
    if (secret.isEmpty()) return false;
    // Digests of both have one length, whatever was offered.
    const QByteArray a = QCryptographicHash::hash(offered, QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(secret, QCryptographicHash::Sha256);
    // Both values are hashed with SHA-256 so the compared byte strings have one length. The XOR of
    // every byte pair is ORed together with no early exit, so every byte is compared whatever the
    // offer.
    unsigned difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |=
            static_cast<unsigned>(static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
    return difference == 0;
}

QByteArray readTokenFile(const QString& path, std::string& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error =
            "the token file " + path.toStdString() + " cannot be read: " + file.errorString().toStdString();
        return {};
    }
    // Reads at most 4096 bytes and keeps the first line with the whitespace around it trimmed. A
    // token shorter than kShortestToken sets the error and returns an empty array.
    QByteArray token = file.read(4096).split('\n').front().trimmed();
    if (token.size() < kShortestToken) {
        error = "the token in " + path.toStdString() + " is shorter than " + std::to_string(kShortestToken) +
                " characters";
        return {};
    }
    return token;
}

bool Access::authorized(const QByteArray& authorization) const {
    // When no token is needed, every header passes, including an empty one.
    if (!needsToken()) return true;
    const QByteArray scheme = "Bearer ";
    if (!authorization.startsWith(scheme)) return false;
    // Whatever follows "Bearer " is trimmed before it is compared.
    return sameSecret(authorization.mid(scheme.size()).trimmed(), token_);
}

std::string Access::refusal(const QByteArray& host, const QByteArray& origin) const {
    if (!origin.isEmpty() && origin != "http://" + host)
        return "requests from another site (Origin " + origin.toStdString() + ") are refused";
    if (bound_.isLoopback() && !needsToken()) {
        const QString name = QUrl("http://" + QString::fromLatin1(host)).host();
        if (name != "localhost" && !QHostAddress(name).isLoopback())
            return "the server answers to a loopback name only (Host " + host.toStdString() + ")";
    }
    // An empty text means the request is accepted.
    return {};
}

}  // namespace glint
