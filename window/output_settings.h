#pragma once

#include <functional>

#include "port/pixel_map.h"

namespace glint {

// The pixel mapping of the frame outputs as the Output dialog last left it (the defaults when it
// never did). Shared by both programs.
PixelMapping savedPixelMapping();
void savePixelMapping(const PixelMapping& mapping);

// Whether the window serves the control API and the web remote on 127.0.0.1, and on which port.
struct ApiSetting {
    bool on = false;
    int port = 8080;
    bool operator==(const ApiSetting&) const = default;
};
ApiSetting savedApiSetting();
// Keeps `setting` and tells the listener, when it differs from what was kept.
void saveApiSetting(const ApiSetting& setting);
// Who serves the API in this program, told when the Output dialog changes the setting.
void setApiSettingListener(std::function<void(const ApiSetting&)> listener);

}  // namespace glint
