#include "window/view/ledfield.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <map>

#include "window/view/pictureart.h"

namespace glint {
namespace {

constexpr qreal kLedRadius = 5.75;
constexpr int kField = kSide * kLedCell;

void paintFieldGround(QPainter& p) {
    // The LED field sits a little deeper than the border with the labels.
    const QRectF field(kLedMargin - 1.5, kLedMargin - 1.5, kField + 3, kField + 3);
    p.setPen(QPen(QColor(110, 112, 118), 1.0));
    p.setBrush(QColor(128, 130, 136));
    p.drawRect(field);
}

QRectF cellRect(int row, int column) {
    return QRect(kLedMargin + kLedCell * column, kLedMargin + kLedCell * row, kLedCell, kLedCell);
}

QImage paintField(CellLook look, qreal ratio) {
    QImage image(QSize(kField, kField) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Painted where the panel paints it, so that every pixel comes out as it does on the panel.
    p.translate(-kLedMargin, -kLedMargin);
    paintFieldGround(p);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) paintLed(p, cellRect(row, column), false);
    if (look == CellLook::Unlit) return image;
    if (look != CellLook::Lit) {
        // One frame back at a third of full strength, each further frame at half the one before.
        const int depth = static_cast<int>(look) - static_cast<int>(CellLook::Onion1) + 1;
        p.setOpacity(0.34 / (1 << (depth - 1)));
    }
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) paintLed(p, cellRect(row, column), true);
    return image;
}

}  // namespace

void paintLed(QPainter& p, const QRectF& cell, bool lit) {
    const QPointF c = cell.center();
    const qreal r = cell.width() * kLedRadius / kLedCell;
    if (lit) {  // a soft glow around a lit LED, inside its own cell
        QRadialGradient glow(c, r * 1.38);
        glow.setColorAt(0.6, QColor(255, 40, 20, 150));
        glow.setColorAt(1.0, QColor(255, 40, 20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, r * 1.38, r * 1.38);
    }
    art::led(p, c, r, lit);
}

void paintPanelBorder(QPainter& p, QSize size) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(178, 180, 184));
    g.setColorAt(1, QColor(150, 152, 158));
    p.setPen(QPen(QColor(96, 98, 104), 1.0));
    p.setBrush(g);
    p.drawRect(r);
    paintFieldGround(p);

    QFont f;
    f.setFamilies({"DejaVu Sans", "Liberation Sans", "Nimbus Sans"});
    f.setPixelSize(8);
    p.setFont(f);
    p.setPen(QColor(34, 36, 40));
    const int far = kLedMargin + kField;  // first pixel beyond the LED field
    for (int i = 0; i < kSide; ++i) {
        const QString column = QString::number(i + 1);
        const QString row = QString::number(kSide - i);  // rows are counted from the bottom up
        const int at = kLedMargin + kLedCell * i;
        p.drawText(QRectF(at, 0, kLedCell, kLedMargin - 2), Qt::AlignCenter, column);
        p.drawText(QRectF(at, far + 2, kLedCell, size.height() - far - 2), Qt::AlignCenter, column);
        p.drawText(QRectF(0, at, kLedMargin - 2, kLedCell), Qt::AlignCenter, row);
        p.drawText(QRectF(far + 2, at, size.width() - far - 2, kLedCell), Qt::AlignCenter, row);
    }
}

const QImage& ledField(CellLook look, qreal ratio) {
    // Pictures of the GUI thread, one set per ratio that a screen has used.
    static std::map<qreal, std::array<QImage, kCellLooks>> fields;
    QImage& field = fields[ratio][static_cast<std::size_t>(look)];
    if (field.isNull()) field = paintField(look, ratio);
    return field;
}

}  // namespace glint
