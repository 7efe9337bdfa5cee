#include "window/output_settings.h"

#include <QSettings>

namespace glint {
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

}  // namespace glint
