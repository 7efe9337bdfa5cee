#include "api/api_service.h"

#include "core/frames.h"

namespace glint {

ApiService::ApiService(Form1& form, DialogTap& tap, FrameFeed* feed, const ApiOptions& options)
    : form_(form), options_(options), control_(form, tap, feed, Library(options.library)) {}

ApiService::~ApiService() {
    // The bridge first: its last word, that the matrix goes offline, needs nothing else.
    mqtt_.reset();
    // The model publishes on without the service, as before it came.
    if (listening_) form_.setFramePublisher(before_);
}

bool ApiService::start(std::string& error) {
    if (!options_.api && !options_.mqtt) return true;  // nothing asked: nothing runs
    if (options_.api) {
        server_ = std::make_unique<ApiServer>(control_, *options_.api);
        if (!server_->start(error)) return false;
    }
    if (options_.mqtt) {
        mqtt_ = std::make_unique<MqttBridge>(control_, options_.mqttName);
        if (!mqtt_->start(*options_.mqtt, error)) return false;
    }
    // In front of the publisher the program has: every frame the model publishes.
    before_ = form_.framePublisher();
    listening_ = true;
    form_.setFramePublisher([this](const FrameBytes& frame) {
        if (before_) before_(frame);
        published(frame);
    });
    // The outputs' health changes without an event of the model.
    QObject::connect(&stateCheck_, &QTimer::timeout, [this] { checkState(); });
    stateCheck_.start(1000);
    published(currentFrameBytes(form_.state()));
    return true;
}

void ApiService::published(const FrameBytes& frame) {
    const QByteArray words = frameWords(frame);
    if (words != frame_) {
        frame_ = words;
        if (server_) server_->live().frameChanged(words);
    }
    checkState();
}

void ApiService::checkState() {
    const QJsonObject state = control_.state();
    if (state == state_) return;
    state_ = state;
    if (server_) server_->live().stateChanged(state);
    if (mqtt_) mqtt_->stateChanged(state);
}

}  // namespace glint
