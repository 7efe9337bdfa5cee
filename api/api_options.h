#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <optional>
#include <string>

#include "api/api_server.h"

namespace glint {

// What the command line asks of the control API and MQTT.
struct ApiOptions {
    std::optional<ApiSettings> api;   // none: no API
    QString library;                  // the library folder; empty: none
    std::optional<QString> mqtt;      // the broker, HOST[:PORT]
    QString mqttName = "glintboard";  // the device's name in Home Assistant, and its topics
};

// "8080", "127.0.0.1:8080", "0.0.0.0:8080", "[::1]:8080" into `settings`; false with `error`.
bool parseListenAddress(const QString& text, ApiSettings& settings, std::string& error);

// The options --api, --api-token-file, --library, --mqtt and --mqtt-name of a program.
class ApiCommandLine {
public:
    ApiCommandLine();
    void addTo(QCommandLineParser& parser) const;
    // False, with `error`, when a value is wrong or the token file cannot be read.
    bool apply(const QCommandLineParser& parser, ApiOptions& options, std::string& error) const;

private:
    QCommandLineOption api_, tokenFile_, library_, mqtt_, mqttName_;
};

}  // namespace glint
