/*
 * Picks the window's fonts: a bold sans set in pixels, and caption fonts found by shrinking until
 * every given text fits a width.
 */
#include "window/view/look.h"

#include <QFontMetricsF>
#include <algorithm>

namespace glint {

QFont windowFont() {
    QFont f;
    f.setFamilies({"Nimbus Sans", "Liberation Sans", "Arial", "DejaVu Sans"});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

QFont labelFont(const QStringList& texts, int width) {
    QFont f;
    f.setFamilies({"Nimbus Sans Narrow", "Liberation Sans Narrow", "Arial Narrow", "DejaVu Sans Condensed",
                   "DejaVu Sans"});
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    const auto fits = [&](const QFont& font) {
        const QFontMetricsF m(font);
        // Every text must fit, so an empty list fits at once and gives 16 px at full stretch.
        return std::ranges::all_of(texts, [&](const QString& t) { return m.horizontalAdvance(t) <= width; });
    };
    // Tries sizes 16 down to 9 px, and at each size stretches 100, 90 and 80 before dropping a
    // pixel. A text too wide at 16 px but fitting at 90% stretch gets 16 px at 90. If nothing
    // fits, 8 px at 80 is returned unchecked.
    for (int px = 16; px > 8; --px) {
        f.setPixelSize(px);
        for (int stretch : {100, 90, 80}) {
            f.setStretch(stretch);
            if (fits(f)) return f;
        }
    }
    f.setPixelSize(8);
    f.setStretch(80);
    return f;
}

}  // namespace glint
