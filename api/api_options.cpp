/*
 * Turns the command line's API and MQTT options into ApiOptions: parseListenAddress reads --api's
 * [ADDRESS:]PORT, and ApiCommandLine declares the five options, adds them to a parser and checks
 * their values. addTo has to run before the parser processes the arguments, and apply after it.
 * apply stops at the first wrong value with the reason in `error`, and whatever it had already set
 * in `options` stays set.
 */
#include "api/api_options.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace glint {

bool parseListenAddress(const QString& text, ApiSettings& settings, std::string& error) {
    // The address part is optional: a bracketed IPv6 address, dotted digits or localhost, then a
    // colon. The port is one to five digits, so "[::1]:8080" captures "[::1]" and "8080", while
    // "8080" alone leaves capture 1 empty.
    static const QRegularExpression form(R"(^(?:(\[[0-9A-Fa-f:.]+\]|[0-9.]+|localhost):)?(\d{1,5})$)");
    const QRegularExpressionMatch match = form.match(text.trimmed());
    bool ok = false;
    // ok stays false when nothing matched, so a malformed text and a matched but too-large port
    // such as 99999 get the same message.
    const int port = match.hasMatch() ? match.captured(2).toInt(&ok) : 0;
    if (!ok || port < 1 || port > 65535) {
        error = "--api " + text.toStdString() + ": give [ADDRESS:]PORT, e.g. 8080 or 0.0.0.0:8080";
        return false;
    }
    QString host = match.captured(1);
    // QHostAddress takes the address without its brackets: "[::1]" becomes "::1".
    if (host.startsWith('[')) host = host.mid(1, host.size() - 2);
    QHostAddress address(QHostAddress::LocalHost);
    if (!host.isEmpty() && host != "localhost" && !address.setAddress(host)) {
        error = "--api " + text.toStdString() + ": " + host.toStdString() + " is not an IP address";
        return false;
    }
    // settings is written only after both checks pass, so a failure leaves it as it was.
    settings.address = address;
    settings.port = static_cast<quint16>(port);
    return true;
}

ApiCommandLine::ApiCommandLine()
    : api_("api",
           "Serve the control API and the web remote on [ADDRESS:]PORT (127.0.0.1 without an address; any "
           "other address needs --api-token-file).",
           "address"),
      tokenFile_("api-token-file", "The token that API requests must carry, the first line of FILE.", "file"),
      library_("library", "The folder whose animations, playlists and pictures the API and MQTT may play.",
               "folder"),
      mqtt_("mqtt", "Publish to the MQTT broker at HOST[:PORT] for Home Assistant.", "broker"),
      mqttName_("mqtt-name", "The matrix's name in Home Assistant and in its MQTT topics.", "name") {}

void ApiCommandLine::addTo(QCommandLineParser& parser) const {
    parser.addOptions({api_, tokenFile_, library_, mqtt_, mqttName_});
}

bool ApiCommandLine::apply(const QCommandLineParser& parser, ApiOptions& options, std::string& error) const {
    // The token file is read only together with --api; without --api it is an error, not ignored.
    if (parser.isSet(api_)) {
        ApiSettings settings;
        if (!parseListenAddress(parser.value(api_), settings, error)) return false;
        if (parser.isSet(tokenFile_)) {
            settings.token = readTokenFile(parser.value(tokenFile_), error);
            // readTokenFile returns empty with `error` set when it fails, so an empty token is the
            // failure signal here.
            if (settings.token.isEmpty()) return false;
        }
        options.api = settings;
    } else if (parser.isSet(tokenFile_)) {
        error = "--api-token-file goes with --api";
        return false;
    }
    if (parser.isSet(library_)) {
        // The folder is stored as an absolute path, so the stored value does not depend on the
        // working directory later.
        const QFileInfo folder(parser.value(library_));
        if (!folder.isDir()) {
            error = "--library " + parser.value(library_).toStdString() + ": no such folder";
            return false;
        }
        options.library = folder.absoluteFilePath();
    }
    if (parser.isSet(mqtt_)) options.mqtt = parser.value(mqtt_);
    if (parser.isSet(mqttName_)) {
        // One to 64 letters, digits, - or _, since the name also goes into the MQTT topics.
        static const QRegularExpression name("^[A-Za-z0-9_-]{1,64}$");
        if (!name.match(parser.value(mqttName_)).hasMatch()) {
            error = "--mqtt-name: letters, digits, - and _ only";
            return false;
        }
        options.mqttName = parser.value(mqttName_);
    }
    return true;
}

}  // namespace glint
