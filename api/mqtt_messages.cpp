/*
 * Builds the MQTT side's messages as plain data: it parses the broker address, turns a matrix name
 * into its set of topics, and turns a state object into retained payloads for Home Assistant
 * discovery and state topics. Nothing here talks to the broker; callers publish the topic and
 * payload pairs that come back. The discovery payloads point at the same topics MqttTopics builds,
 * so the two must change together.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "api/mqtt_bridge.h"

namespace glint {
namespace {

// The longest text the Home Assistant text entity may send; it goes into the discovery payload as
// "max".
constexpr int kMostTextLength = 255;
const QString kDiscoveryPrefix = "homeassistant";

// Both discovery payloads share this device block, and its identical identifiers let Home
// Assistant group the light and the text entity under one device.
QJsonObject device(const QString& name) {
    return QJsonObject{{"identifiers", QJsonArray{"glintboard_" + name}},
                       {"name", name},
                       {"manufacturer", "glintboard"},
                       {"model", "16 x 16 LED matrix"}};
}

QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

}  // namespace

bool parseBroker(const QString& text, std::string& host, int& port, std::string& error) {
    // The host is either a bracketed run of hex digits, colons and dots, or a run of letters,
    // digits, dots and hyphens. The optional port has one to five digits, so "99999" matches here
    // and is turned away by the range check below.
    static const QRegularExpression form(R"(^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.-]+)(?::(\d{1,5}))?$)");
    const QRegularExpressionMatch match = form.match(text.trimmed());
    bool ok = match.hasMatch();
    // Set before the checks so that a host without a port gets 1883.
    port = 1883;
    if (ok && match.hasCaptured(2)) port = match.captured(2).toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        error = "--mqtt " + text.toStdString() + ": give HOST[:PORT], e.g. 127.0.0.1 or broker.lan:1883";
        return false;
    }
    QString name = match.captured(1);
    // Strips the brackets, so "[::1]:1883" gives host "::1" and port 1883.
    if (name.startsWith('[')) name = name.mid(1, name.size() - 2);
    host = name.toStdString();
    return true;
}

MqttTopics::MqttTopics(const QString& name) {
    const QString base = "glintboard/" + name + "/";
    availability = base + "availability";
    state = base + "state";
    error = base + "error";
    lightSet = base + "light/set";
    lightState = base + "light/state";
    brightnessSet = base + "brightness/set";
    brightnessState = base + "brightness/state";
    effectSet = base + "effect/set";
    effectState = base + "effect/state";
    textSet = base + "text/set";
    textState = base + "text/state";
    // Discovery config topics lie under the homeassistant prefix rather than glintboard/NAME/, for
    // example homeassistant/light/NAME/matrix/config.
    lightConfig = kDiscoveryPrefix + "/light/" + name + "/matrix/config";
    textConfig = kDiscoveryPrefix + "/text/" + name + "/text/config";
}

std::vector<std::pair<QString, QByteArray>> discoveryMessages(const QString& name,
                                                              const QStringList& effects) {
    const MqttTopics t(name);
    const QJsonObject light{
        {"name", "Matrix"},
        {"unique_id", name + "_matrix"},
        {"device", device(name)},
        {"availability_topic", t.availability},
        {"command_topic", t.lightSet},
        {"state_topic", t.lightState},
        {"payload_on", "ON"},
        {"payload_off", "OFF"},
        {"brightness_command_topic", t.brightnessSet},
        {"brightness_state_topic", t.brightnessState},
        {"brightness_scale", 255},
        {"effect_command_topic", t.effectSet},
        {"effect_state_topic", t.effectState},
        {"effect_list", QJsonArray::fromStringList(effects)},
    };
    const QJsonObject text{
        {"name", "Text"},
        {"unique_id", name + "_text"},
        {"device", device(name)},
        {"availability_topic", t.availability},
        {"command_topic", t.textSet},
        {"state_topic", t.textState},
        {"mode", "text"},
        {"max", kMostTextLength},
    };
    return {{t.lightConfig, compact(light)}, {t.textConfig, compact(text)}};
}

std::vector<std::pair<QString, QByteArray>> stateMessages(const MqttTopics& topics,
                                                          const QJsonObject& state) {
    std::vector<std::pair<QString, QByteArray>> messages{
        {topics.state, compact(state)},
        {topics.lightState, state["output"].toBool() ? "ON" : "OFF"},
        {topics.textState, state["text"].toString().toUtf8()},
    };
    // The effect that runs: a built-in effect, or the playlist of a slideshow; "none" otherwise.
    const QString running = state["running"].toString();
    QString effect = "none";
    // A running value is reported as itself only when it is a built-in effect name, so "playback",
    // "text" and "stopped" all read as "none".
    if (RemoteControl::effectNames().contains(running)) effect = running;
    // A slideshow reports its playlist file as the effect, matching the library playlists offered
    // in the discovery effect list.
    if (running == "slideshow" && state["file"].isString()) effect = state["file"].toString();
    messages.emplace_back(topics.effectState, effect.toUtf8());
    // Brightness is added only when the state holds a number for it, so a state without one leaves
    // the last retained brightness in place.
    if (state["brightness"].isDouble())
        messages.emplace_back(topics.brightnessState, QByteArray::number(state["brightness"].toInt()));
    return messages;
}

}  // namespace glint
