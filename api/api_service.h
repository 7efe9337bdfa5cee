#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "api/api_options.h"
#include "api/api_server.h"
#include "api/control.h"
#include "api/mqtt_bridge.h"

namespace glint {

// What a program starts for --api and --mqtt: the control over its window model, the HTTP server
// and the MQTT bridge, both told of every new frame and state.
class ApiService {
public:
    ApiService(Form1& form, DialogTap& tap, FrameFeed* feed, const ApiOptions& options);
    ~ApiService();
    ApiService(const ApiService&) = delete;
    ApiService& operator=(const ApiService&) = delete;

    // False, with `error`, when the server cannot listen or the broker's address is wrong.
    bool start(std::string& error);
    [[nodiscard]] ApiServer* server() { return server_.get(); }
    [[nodiscard]] RemoteControl& control() { return control_; }
    [[nodiscard]] MqttBridge* mqtt() { return mqtt_.get(); }

private:
    void published(const FrameBytes& frame);
    void checkState();

    Form1& form_;
    ApiOptions options_;
    RemoteControl control_;
    std::unique_ptr<ApiServer> server_;
    std::unique_ptr<MqttBridge> mqtt_;
    QByteArray frame_;
    QJsonObject state_;
    QTimer stateCheck_;
    std::function<void(const FrameBytes&)> before_;  // the publisher the service listens in front of
    bool listening_ = false;
};

}  // namespace glint
