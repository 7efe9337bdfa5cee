/*
 * Two shortcuts for a Reply: any JSON object as a compact body with its status, and an error as
 * {"error": message}.
 */
#include "api/reply.h"

#include <QJsonDocument>

namespace glint {

Reply Reply::json(const QJsonObject& object, int status) {
    return Reply{status, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json"};
}

Reply Reply::error(int status, const std::string& message) {
    return json(QJsonObject{{"error", QString::fromStdString(message)}}, status);
}

}  // namespace glint
