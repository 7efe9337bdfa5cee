/*
 * Picks fonts for the matrix and turns text into one-bit glyphs. Each character is painted white
 * on black into its own image with smoothing and kerning off. Each image is then thresholded into
 * a row-major 0/1 ink array.
 */
#include "livetext/glyphs.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace glint {

QFont defaultTextFont() {
    QFont font = QFontDatabase::hasFamily(QStringLiteral("Terminus"))
                     ? QFont(QStringLiteral("Terminus"))
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The size is set in pixels rather than points, so it does not depend on the screen's
    // resolution.
    font.setPixelSize(12);
    return font;
}

QFont matrixFont(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    return font;
}

std::vector<Glyph> renderGlyphs(const QString& text, QFont font) {
    // This is applied again because callers may pass any font, and it keeps every painted pixel
    // black or white.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setKerning(false);
    const QFontMetrics metrics(font);
    // A height of at least 1 keeps the image and ink array non-empty even for odd metrics.
    const int height = std::max(1, metrics.height());
    std::vector<Glyph> glyphs;
    // toUcs4 makes a character outside the basic plane one glyph rather than two surrogate halves.
    for (char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        const int width = std::max(1, metrics.horizontalAdvance(character));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            p.setFont(font);
            p.setPen(Qt::white);
            // The baseline is drawn at the ascent, so the top of the font's line is row 0.
            p.drawText(0, metrics.ascent(), character);
        }
        Glyph g{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0)};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (qGray(image.pixel(x, y)) >= 128)
                    g.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)] = 1;
        glyphs.push_back(std::move(g));
    }
    return glyphs;
}

}  // namespace glint
