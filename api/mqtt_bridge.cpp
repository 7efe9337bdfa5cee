/*
 * Bridges the RemoteControl to an MQTT broker in the form Home Assistant discovers. start() makes
 * the libmosquitto client and its network thread; the connect and message callbacks run on that
 * thread and only queue connected() and received() onto the Qt thread, where all other work
 * happens. connected() subscribes, announces discovery and availability, and republishes the whole
 * state; commands go through command(), and state changes are published topic by topic, skipping
 * payloads already sent.
 */
#include "api/mqtt_bridge.h"

#include <mosquitto.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QMetaObject>

namespace glint {
namespace {

constexpr int kKeepAliveSeconds = 30;
constexpr int kMostPayload = 4096;
// Retained payloads of the availability topic; kOffline is also the will the broker publishes if
// the connection dies.
const QByteArray kOnline = "online";
const QByteArray kOffline = "offline";

void initLibrary() {
    // A function-local static runs mosquitto_lib_init() once, even when several bridges start.
    static const bool done = [] {
        mosquitto_lib_init();
        return true;
    }();
    (void)done;
}

// Gives the "error" field of a failed reply's JSON body, or an empty string when there is none.
QString errorOf(const Reply& reply) {
    const QJsonObject body = QJsonDocument::fromJson(reply.body).object();
    return body["error"].toString();
}

}  // namespace

MqttBridge::MqttBridge(RemoteControl& control, QString name)
    : control_(control), name_(std::move(name)), topics_(name_) {}

MqttBridge::~MqttBridge() {
    if (client_ == nullptr) return;
    // Said plainly at an orderly end; the will says it when the program dies.
    publish(topics_.availability, kOffline, true);
    mosquitto_disconnect(client_);
    // Passing false waits for the network thread to end after the disconnect instead of killing
    // it, so destroy() is reached with no callback still running.
    mosquitto_loop_stop(client_, false);
    mosquitto_destroy(client_);
}

bool MqttBridge::start(const QString& broker, std::string& error) {
    std::string host;
    int port = 0;
    if (!parseBroker(broker, host, port, error)) return false;
    initLibrary();
    // The process id makes the client id unique, so two instances on one host with the same name
    // do not push each other off the broker.
    const std::string id = "glintboard-" + name_.toStdString() + "-" + std::to_string(::getpid());
    client_ = mosquitto_new(id.c_str(), true, this);
    if (client_ == nullptr) {
        error = "--mqtt: the MQTT client could not be made";
        return false;
    }
    const QByteArray will = topics_.availability.toUtf8();
    // The will is set before connecting, as the broker takes it only at connect time.
    mosquitto_will_set(client_, will.constData(), static_cast<int>(kOffline.size()), kOffline.constData(), 1,
                       true);
    // Reconnects start after 1 second and back off exponentially to 30 seconds.
    mosquitto_reconnect_delay_set(client_, 1, 30, true);
    // These run on libmosquitto's thread: they only pass what came to the main thread.
    mosquitto_connect_callback_set(client_, [](mosquitto*, void* self, int result) {
        if (result != 0) return;
        auto* bridge = static_cast<MqttBridge*>(self);
        QMetaObject::invokeMethod(
            bridge, [bridge] { bridge->connected(); }, Qt::QueuedConnection);
    });
    mosquitto_message_callback_set(client_, [](mosquitto*, void* self, const mosquitto_message* message) {
        auto* bridge = static_cast<MqttBridge*>(self);
        const QString topic = QString::fromUtf8(message->topic);
        const QByteArray payload(static_cast<const char*>(message->payload), message->payloadlen);
        QMetaObject::invokeMethod(
            bridge, [bridge, topic, payload] { bridge->received(topic, payload); }, Qt::QueuedConnection);
    });
    // The broker may be away now: the loop keeps trying, and the program runs meanwhile.
    const int connecting = mosquitto_connect_async(client_, host.c_str(), port, kKeepAliveSeconds);
    // Only a lookup or socket failure is tolerated here; any other error, such as a bad argument,
    // fails start().
    if (connecting != MOSQ_ERR_SUCCESS && connecting != MOSQ_ERR_ERRNO && connecting != MOSQ_ERR_EAI) {
        error = "--mqtt " + broker.toStdString() + ": " + mosquitto_strerror(connecting);
        return false;
    }
    if (mosquitto_loop_start(client_) != MOSQ_ERR_SUCCESS) {
        error = "--mqtt: the MQTT client's thread could not be started";
        return false;
    }
    return true;
}

void MqttBridge::connected() {
    // The client is made with a clean session, so subscriptions are renewed on every connection;
    // each is at QoS 1.
    for (const QString& topic : {topics_.lightSet, topics_.brightnessSet, topics_.effectSet, topics_.textSet,
                                 QString("homeassistant/status")}) {
        const QByteArray name = topic.toUtf8();
        mosquitto_subscribe(client_, nullptr, name.constData(), 1);
    }
    for (const auto& [topic, payload] : discoveryMessages(name_, control_.effectChoices()))
        publish(topic, payload, true);
    publish(topics_.availability, kOnline, true);
    // Clearing published_ before publishState(true) makes the full state go out again after a
    // reconnect.
    published_.clear();
    publishState(true);
}

void MqttBridge::received(const QString& topic, const QByteArray& payload) {
    if (topic == "homeassistant/status") {
        // Home Assistant has (re)started: it learns of the matrix again.
        if (payload == kOnline) connected();
        return;
    }
    const Reply reply = command(topic, payload);
    // Errors are not retained, so a later subscriber never sees a stale one.
    if (!reply.ok()) publish(topics_.error, errorOf(reply).toUtf8(), false);
    // The full state is republished even after a failure, so a control that did not change snaps
    // back to the true value.
    publishState(true);
}

Reply MqttBridge::command(const QString& topic, const QByteArray& payload) {
    if (payload.size() > kMostPayload)
        return Reply::error(413, topic.toStdString() + ": the message is longer than 4096 bytes");
    if (topic == topics_.lightSet) {
        // The test is exact, so "on" or "ON\n" is refused.
        if (payload != "ON" && payload != "OFF")
            return Reply::error(400, topic.toStdString() + ": send ON or OFF");
        return control_.setOutput(payload == "ON");
    }
    if (topic == topics_.brightnessSet) {
        bool ok = false;
        // Whitespace around the number is allowed, so "128\n" works, while "12.5" and "300" are
        // refused.
        const int value = payload.trimmed().toInt(&ok);
        if (!ok || value < 0 || value > 255)
            return Reply::error(400, topic.toStdString() + ": send a whole number 0 to 255");
        return control_.setBrightness(value);
    }
    if (topic == topics_.effectSet) {
        const QString name = QString::fromUtf8(payload);
        // A name that is not a built-in effect is taken as a library file name.
        if (RemoteControl::effectNames().contains(name)) return control_.playEffect(name);
        return control_.playFile(name);
    }
    // showText() applies the same checks as the HTTP route, so a {file:…} token is refused here
    // too.
    if (topic == topics_.textSet) return control_.showText(QString::fromUtf8(payload));
    return Reply::error(404, topic.toStdString() + ": no such command");
}

void MqttBridge::stateChanged(const QJsonObject& state) {
    state_ = state;
    publishState(false);
}

void MqttBridge::publishState(bool all) {
    // A full publish rereads the state from the control and sends every topic, even unchanged
    // ones.
    if (all) state_ = control_.state();
    for (const auto& [topic, payload] : stateMessages(topics_, state_)) {
        auto kept = published_.find(topic);
        // For an update, topics whose payload equals the last one sent are skipped.
        if (!all && kept != published_.end() && kept->second == payload) continue;
        published_[topic] = payload;
        publish(topic, payload, true);
    }
}

void MqttBridge::publish(const QString& topic, const QByteArray& payload, bool retain) {
    // Without a client, because start() was never called or failed, publishing does nothing.
    if (client_ == nullptr) return;
    const QByteArray name = topic.toUtf8();
    mosquitto_publish(client_, nullptr, name.constData(), static_cast<int>(payload.size()),
                      payload.constData(), 1, retain);
}

}  // namespace glint
