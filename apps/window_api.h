#pragma once

#include <functional>
#include <memory>
#include <string>

#include "api/api_service.h"
#include "window/output_settings.h"

namespace glint {

// The control API and MQTT of the window, served on its model with the same gating as its buttons.
// The API listens as --api says, or else as the Output dialog's setting says (on 127.0.0.1); a
// change of that setting starts, moves or stops it while the window runs. Unsaved changes in the
// window keep requests that would drop them from running.
class WindowApi {
public:
    // `problem` is told what keeps the API from listening.
    WindowApi(Form1& form, DialogTap& tap, FrameFeed* feed, ApiOptions options,
              std::function<void(const std::string&)> problem);
    ~WindowApi();
    WindowApi(const WindowApi&) = delete;
    WindowApi& operator=(const WindowApi&) = delete;

    void settingChanged(const ApiSetting& setting);
    [[nodiscard]] ApiService* service() { return service_.get(); }

private:
    void restart();

    Form1& form_;
    DialogTap& tap_;
    FrameFeed* feed_;
    ApiOptions options_;
    std::function<void(const std::string&)> problem_;
    std::unique_ptr<ApiService> service_;
};

}  // namespace glint
