/*
 * Parses a request body into one JSON object and hands out its fields one by one. Each typed
 * reader goes through take(), which records the name as read and gives nothing once an error is
 * held. A wrong type or range becomes the first kept error, so a caller can read every field and
 * check once at the end with finish(), which also refuses keys nobody read.
 */
#include "api/json_fields.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>

namespace glint {
namespace {

std::string numberText(double value) { return QString::number(value).toStdString(); }

}  // namespace

JsonFields JsonFields::parse(const QByteArray& body) {
    JsonFields fields;
    // A blank or whitespace-only body leaves object_ empty and error_ clear, so every field reads
    // as absent.
    if (body.trimmed().isEmpty()) return fields;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // Bad JSON reports Qt's message and the byte offset; valid JSON that is an array or a scalar
    // is refused with its own message.
    if (parseError.error != QJsonParseError::NoError)
        fields.fail("the body is not JSON: " + parseError.errorString().toStdString() + " at byte " +
                    std::to_string(parseError.offset));
    else if (!document.isObject())
        fields.fail("the body must be a JSON object");
    else
        fields.object_ = document.object();
    return fields;
}

std::optional<QJsonValue> JsonFields::take(const char* name) {
    // The name is recorded before the checks, so a field read after an earlier failure is never
    // also reported as unknown.
    read_.insert(QLatin1String(name));
    if (!ok() || !has(name)) return std::nullopt;
    return object_.value(QLatin1String(name));
}

std::optional<QString> JsonFields::text(const char* name, int longest) {
    const auto value = take(name);
    if (!value) return std::nullopt;
    if (!value->isString()) {
        fail(std::string(name) + ": give a string");
        return std::nullopt;
    }
    const QString result = value->toString();
    if (result.size() > longest) {
        fail(std::string(name) + ": at most " + std::to_string(longest) + " characters");
        return std::nullopt;
    }
    return result;
}

std::optional<double> JsonFields::number(const char* name, double least, double most) {
    const auto value = take(name);
    if (!value) return std::nullopt;
    // Qt stores every JSON number as a double, so this accepts whole and fractional numbers alike;
    // integer() adds the whole-number check.
    if (!value->isDouble()) {
        fail(std::string(name) + ": give a number");
        return std::nullopt;
    }
    const double result = value->toDouble();
    // With a range of 0.5 to 20, a speed of 0 fails as "0 is out of range 0.5 to 20".
    if (!std::isfinite(result) || result < least || result > most) {
        fail(std::string(name) + ": " + numberText(result) + " is out of range " + numberText(least) +
             " to " + numberText(most));
        return std::nullopt;
    }
    return result;
}

std::optional<int> JsonFields::integer(const char* name, int least, int most) {
    const std::optional<double> result = number(name, least, most);
    if (!result) return std::nullopt;
    // number() checks the range first, so 2.5 for a field of 0 to 16 fails as not whole, while
    // 20.5 fails as out of range.
    if (std::floor(*result) != *result) {
        fail(std::string(name) + ": give a whole number");
        return std::nullopt;
    }
    // The cast is exact because the value is whole and lies between least and most, both ints.
    return static_cast<int>(*result);
}

std::optional<bool> JsonFields::boolean(const char* name) {
    const auto value = take(name);
    if (!value) return std::nullopt;
    if (!value->isBool()) {
        fail(std::string(name) + ": give true or false");
        return std::nullopt;
    }
    return value->toBool();
}

std::optional<QJsonArray> JsonFields::array(const char* name) {
    const auto value = take(name);
    if (!value) return std::nullopt;
    if (!value->isArray()) {
        fail(std::string(name) + ": give an array");
        return std::nullopt;
    }
    return value->toArray();
}

std::optional<QString> JsonFields::word(const char* name, const QStringList& words) {
    // The value is read as text of at most 64 characters, so a longer one fails as too long before
    // the list is consulted.
    std::optional<QString> value = text(name, 64);
    if (!value) return std::nullopt;
    if (!words.contains(*value)) {
        fail(std::string(name) + ": \"" + value->toStdString() + "\" is not one of " +
             words.join(", ").toStdString());
        return std::nullopt;
    }
    return value;
}

bool JsonFields::finish() {
    if (!ok()) return false;
    // Only the first unread key met in the object's iteration order is reported.
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (!read_.contains(it.key())) {
            fail(it.key().toStdString() + ": unknown field");
            return false;
        }
    }
    return true;
}

}  // namespace glint
