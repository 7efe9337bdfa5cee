/*
 * Keeps the Output dialog's pixel mapping and API setting in QSettings under one organization and
 * application pair, with every value stored as text. A read falls back to a field's default when
 * its value is missing or does not parse. Saving the API setting calls a single process-wide
 * listener, set through setApiSettingListener, and only when the stored value changes.
 */
#include "window/output_settings.h"

#include <QSettings>

namespace glint {
namespace {

// A function-local static, so the listener exists on first use whatever the order of static
// initialisation; each set replaces the one before.
std::function<void(const ApiSetting&)>& apiListener() {
    static std::function<void(const ApiSetting&)> listener;
    return listener;
}

}  // namespace

PixelMapping savedPixelMapping() {
    const QSettings s("glintboard", "output");
    PixelMapping m;
    // A value edited by hand into something unreadable counts as not set.
    m.map = parseStripMap(s.value("map").toString().toStdString()).value_or(m.map);
    m.origin = parseStripOrigin(s.value("origin").toString().toStdString()).value_or(m.origin);
    m.color = parseRgb(s.value("color").toString().toStdString()).value_or(m.color);
    m.brightness = parseBrightness(s.value("brightness").toString().toStdString()).value_or(m.brightness);
    return m;
}

void savePixelMapping(const PixelMapping& m) {
    QSettings s("glintboard", "output");
    s.setValue("map", QString::fromStdString(nameOf(m.map)));
    s.setValue("origin", QString::fromStdString(nameOf(m.origin)));
    s.setValue("color", QString::fromStdString(nameOf(m.color)));
    s.setValue("brightness", QString::number(m.brightness));
}

ApiSetting savedApiSetting() {
    const QSettings s("glintboard", "output");
    ApiSetting setting;
    setting.on = s.value("api").toString() == "on";
    bool ok = false;
    const int port = s.value("apiPort").toString().toInt(&ok);
    // A non-number, 0 or anything above 65535 keeps the default port.
    if (ok && port >= 1 && port <= 65535) setting.port = port;
    return setting;
}

void saveApiSetting(const ApiSetting& setting) {
    // Compared before writing, because afterwards the saved value would always equal `setting` and
    // no change would be seen.
    const bool changed = !(setting == savedApiSetting());
    QSettings s("glintboard", "output");
    s.setValue("api", setting.on ? "on" : "off");
    s.setValue("apiPort", QString::number(setting.port));
    if (changed && apiListener()) apiListener()(setting);
}

void setApiSettingListener(std::function<void(const ApiSetting&)> listener) {
    apiListener() = std::move(listener);
}

}  // namespace glint
