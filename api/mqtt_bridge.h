#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "api/control.h"

struct mosquitto;

namespace glint {

// "HOST" or "HOST:PORT" ("[::1]:1883" for an IPv6 address); the port is 1883 when not given.
bool parseBroker(const QString& text, std::string& host, int& port, std::string& error);

// The topics of one matrix, all under glintboard/NAME/, and its Home Assistant discovery topics.
struct MqttTopics {
    explicit MqttTopics(const QString& name);
    QString availability, state, error;
    QString lightSet, lightState, brightnessSet, brightnessState, effectSet, effectState;
    QString textSet, textState;
    QString lightConfig, textConfig;
};

// What Home Assistant is told of the matrix: a light (on and off switch the output, brightness
// that of the networked panels, the effects the playlists of the library and the built-in effects)
// and a text entity for live text. Each topic with its retained payload.
std::vector<std::pair<QString, QByteArray>> discoveryMessages(const QString& name,
                                                              const QStringList& effects);

// The matrix's state as the retained messages of its state topics.
std::vector<std::pair<QString, QByteArray>> stateMessages(const MqttTopics& topics, const QJsonObject& state);

// The matrix on an MQTT broker for Home Assistant. The client's network loop runs on a thread of
// libmosquitto; what it receives is handed to the main thread, where each command runs through
// the same control as the HTTP requests, with the same gating. A refusal goes to the error topic,
// and the state is published again so that Home Assistant does not show what did not happen.
// The broker's will marks the matrix offline when the program ends without saying so.
class MqttBridge : public QObject {
public:
    MqttBridge(RemoteControl& control, QString name);
    ~MqttBridge() override;
    MqttBridge(const MqttBridge&) = delete;
    MqttBridge& operator=(const MqttBridge&) = delete;

    // Starts connecting to `broker` (and keeps trying while it is away); false with `error` when
    // its address is wrong or the client cannot be made.
    bool start(const QString& broker, std::string& error);
    // Publishes the state topics whose payload changed.
    void stateChanged(const QJsonObject& state);

private:
    void connected();
    void received(const QString& topic, const QByteArray& payload);
    [[nodiscard]] Reply command(const QString& topic, const QByteArray& payload);
    void publish(const QString& topic, const QByteArray& payload, bool retain);
    void publishState(bool all);

    RemoteControl& control_;
    QString name_;
    MqttTopics topics_;
    mosquitto* client_ = nullptr;
    QJsonObject state_;
    std::map<QString, QByteArray> published_;
};

}  // namespace glint
