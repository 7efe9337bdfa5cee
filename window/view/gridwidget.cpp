#include "window/view/gridwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace glint {

void paintLed(QPainter& p, const QRectF& cell, bool lit) {
    const QPointF c = cell.center();
    const qreal r = cell.width() * 0.36;
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    if (lit) {
        g.setColorAt(0, QColor(255, 230, 210));
        g.setColorAt(0.3, QColor(255, 50, 35));
        g.setColorAt(1, QColor(180, 10, 5));
    } else {
        g.setColorAt(0, QColor(120, 45, 40));
        g.setColorAt(0.5, QColor(80, 16, 14));
        g.setColorAt(1, QColor(45, 8, 6));
    }
    p.setPen(QPen(QColor(25, 8, 8), cell.width() * 0.05));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

PanelWidget::PanelWidget(QWidget* parent) : QWidget(parent) {}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(168, 168, 172));
    p.setPen(QColor(110, 110, 115));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The grid's cell 0 sits 16 px right of and 16 px below the panel's corner.
    QFont f = font();
    f.setPixelSize(8);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    for (int i = 0; i < 16; ++i) {
        const QString col = QString::number(i + 1);
        const QString row = QString::number(16 - i);
        p.drawText(QRectF(16 + 16 * i, 2, 16, 13), Qt::AlignCenter, col);
        p.drawText(QRectF(16 + 16 * i, 273, 16, 13), Qt::AlignCenter, col);
        p.drawText(QRectF(1, 16 + 16 * i, 14, 16), Qt::AlignCenter, row);
        p.drawText(QRectF(273, 16 + 16 * i, 14, 16), Qt::AlignCenter, row);
    }
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) paintLed(p, QRectF(16 + 16 * c, 16 + 16 * r, 16, 16), false);
}

GridWidget::GridWidget(const Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GridWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& grid = form_.state().grid;
    for (int k = 0; k < 256; ++k)
        if (grid[static_cast<std::size_t>(k)]) paintLed(p, QRectF(16 * (k % 16), 16 * (k / 16), 16, 16), true);
}

CaptureWidget::CaptureWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CaptureWidget::mouseMoveEvent(QMouseEvent* event) { emit moved(event->position()); }

// The release acts on the cell of the last pointer move, whatever its own position.
void CaptureWidget::mouseReleaseEvent(QMouseEvent*) { emit released(); }

}  // namespace glint
