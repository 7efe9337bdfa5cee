/*
 * Serves the window's control API through an ApiService built from the current ApiOptions. The
 * --api option takes precedence; without it, a saved setting that is on gives a loopback port.
 * Each setting change rebuilds the service, and a start that fails drops it and reports the error.
 */
#include "apps/window_api.h"

namespace glint {
namespace {

ApiSettings loopback(int port) {
    // Only the port is set; every other field keeps its default.
    ApiSettings settings;
    settings.port = static_cast<quint16>(port);
    return settings;
}

}  // namespace

WindowApi::WindowApi(Form1& form, DialogTap& tap, FrameFeed* feed, ApiOptions options,
                     std::function<void(const std::string&)> problem)
    : form_(form), tap_(tap), feed_(feed), options_(std::move(options)), problem_(std::move(problem)) {
    if (!options_.api) {
        const ApiSetting saved = savedApiSetting();
        if (saved.on) options_.api = loopback(saved.port);
    }
    restart();
    // The listener is registered only after the first start.
    setApiSettingListener([this](const ApiSetting& setting) { settingChanged(setting); });
}

WindowApi::~WindowApi() {
    // The listener is cleared first, so a late setting change cannot reach a half-destroyed
    // object.
    setApiSettingListener({});
    service_.reset();
}

void WindowApi::settingChanged(const ApiSetting& setting) {
    if (setting.on)
        options_.api = loopback(setting.port);
    else
        options_.api.reset();
    restart();
}

void WindowApi::restart() {
    service_.reset();  // the old server stops listening before the new one starts
    service_ = std::make_unique<ApiService>(form_, tap_, feed_, options_);
    if (std::string error; !service_->start(error)) {
        // After a failed start, service() returns null.
        service_.reset();
        if (problem_) problem_(error);
    }
}

}  // namespace glint
