#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <optional>
#include <string>

namespace glint {

// Reads the fields of a request's JSON object, each checked for its type and range. The first
// problem is kept, in words that name the field; once every field has been read, finish() refuses
// fields that were not asked for.
class JsonFields {
public:
    // An empty body reads as an empty object.
    static JsonFields parse(const QByteArray& body);

    [[nodiscard]] bool has(const char* name) const { return object_.contains(QLatin1String(name)); }
    std::optional<QString> text(const char* name, int longest);
    std::optional<int> integer(const char* name, int least, int most);
    std::optional<double> number(const char* name, double least, double most);
    std::optional<bool> boolean(const char* name);
    std::optional<QJsonArray> array(const char* name);
    // A text that must be one of `words` ("scroll-left|scroll-up|static").
    std::optional<QString> word(const char* name, const QStringList& words);

    // The problem with unknown fields when all else was right; true when the request is fine.
    bool finish();
    [[nodiscard]] bool ok() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }
    void fail(const std::string& error) {
        if (error_.empty()) error_ = error;
    }

private:
    std::optional<QJsonValue> take(const char* name);

    QJsonObject object_;
    QSet<QString> read_;
    std::string error_;
};

}  // namespace glint
