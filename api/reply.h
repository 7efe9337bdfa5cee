#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <string>

namespace glint {

// The answer to a request: a status and a body, JSON unless said otherwise.
struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";

    static Reply json(const QJsonObject& object, int status = 200);
    // {"error": message}
    static Reply error(int status, const std::string& message);
    [[nodiscard]] bool ok() const { return status < 300; }
};

}  // namespace glint
