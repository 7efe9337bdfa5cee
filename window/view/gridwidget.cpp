#include "window/view/gridwidget.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "window/onion.h"
#include "window/view/pictureart.h"

namespace glint {
namespace {

constexpr int kCell = 16;
constexpr int kMargin = 16;  // the panel's border around the LEDs, where the labels sit
constexpr qreal kLedRadius = 5.75;

}  // namespace

void paintLed(QPainter& p, const QRectF& cell, bool lit) {
    const QPointF c = cell.center();
    const qreal r = cell.width() * kLedRadius / kCell;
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

PanelWidget::PanelWidget(QWidget* parent) : QWidget(parent) {}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(178, 180, 184));
    g.setColorAt(1, QColor(150, 152, 158));
    p.setPen(QPen(QColor(96, 98, 104), 1.0));
    p.setBrush(g);
    p.drawRect(r);
    // The LED field sits a little deeper than the border with the labels.
    const QRectF field(kMargin - 1.5, kMargin - 1.5, 16 * kCell + 3, 16 * kCell + 3);
    p.setPen(QPen(QColor(110, 112, 118), 1.0));
    p.setBrush(QColor(128, 130, 136));
    p.drawRect(field);

    QFont f;
    f.setFamilies({"DejaVu Sans", "Liberation Sans", "Nimbus Sans"});
    f.setPixelSize(8);
    p.setFont(f);
    p.setPen(QColor(34, 36, 40));
    const int far = kMargin + 16 * kCell;  // first pixel beyond the LED field
    for (int i = 0; i < 16; ++i) {
        const QString column = QString::number(i + 1);
        const QString row = QString::number(16 - i);  // rows are counted from the bottom up
        const int at = kMargin + kCell * i;
        p.drawText(QRectF(at, 0, kCell, kMargin - 2), Qt::AlignCenter, column);
        p.drawText(QRectF(at, far + 2, kCell, height() - far - 2), Qt::AlignCenter, column);
        p.drawText(QRectF(0, at, kMargin - 2, kCell), Qt::AlignCenter, row);
        p.drawText(QRectF(far + 2, at, width() - far - 2, kCell), Qt::AlignCenter, row);
    }
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col)
            paintLed(p, QRectF(kMargin + kCell * col, kMargin + kCell * row, kCell, kCell), false);
}

GridWidget::GridWidget(const Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GridWidget::setOnionFrames(int frames) {
    onionFrames_ = std::clamp(frames, 0, kMaxOnionFrames);
    update();
}

void GridWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (onionFrames_ > 0) {
        // One frame back at a third of full strength, each further frame at half the one before.
        const auto depths = onionDepths(form_.state(), onionFrames_);
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                const int depth = depths[static_cast<std::size_t>(cellIndex(row, column))];
                if (depth == 0) continue;
                p.setOpacity(0.34 / (1 << (depth - 1)));
                paintLed(p, QRectF(kCell * column, kCell * row, kCell, kCell), true);
            }
        }
        p.setOpacity(1.0);
    }
    const auto& grid = form_.state().view.grid;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            if (grid[static_cast<std::size_t>(cellIndex(row, column))])
                paintLed(p, QRectF(kCell * column, kCell * row, kCell, kCell), true);
}

CaptureWidget::CaptureWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CaptureWidget::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position(), event->buttons() != Qt::NoButton);
}

void CaptureWidget::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position(), event->button() == Qt::RightButton);
}

void CaptureWidget::mouseReleaseEvent(QMouseEvent* event) { emit released(event->position()); }

}  // namespace glint
