#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>

#include "window/view/pictureart.h"
#include "window/view/pictures.h"

namespace glint {
namespace {

void drawWindowIcon(QPainter& p) {
    // A dark board with a lit heart on an 8 x 8 matrix.
    QLinearGradient g(QPointF(0, 0), QPointF(0, 32));
    g.setColorAt(0, QColor(86, 90, 100));
    g.setColorAt(1, QColor(44, 46, 54));
    p.setPen(QPen(QColor(24, 24, 28), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    static const char* const heart[8] = {"........", ".XX..XX.", "XXXXXXXX", "XXXXXXXX",
                                         ".XXXXXX.", "..XXXX..", "...XX...", "........"};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            art::led(p, QPointF(5.5 + c * 3.0, 5.5 + r * 3.0), 1.3, heart[r][c] == 'X');
}

// The window icon, painted at a size only when it is asked for, then kept.
class WindowIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 32.0, rect.height() / 32.0);
        drawWindowIcon(*painter);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
        const QSize pixels = size * scale;
        const QString key =
            QStringLiteral("glint-window-icon-%1x%2").arg(pixels.width()).arg(pixels.height());
        QPixmap pm;
        if (!QPixmapCache::find(key, &pm)) {
            pm = QPixmap(pixels);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), pixels), QIcon::Normal, QIcon::Off);
            p.end();
            QPixmapCache::insert(key, pm);
        }
        pm.setDevicePixelRatio(scale);
        return pm;
    }
    // The sizes that window lists and task bars show. A window system paints each of them when a
    // window is created, before it is mapped; larger ones come from the installed SVG icon.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
    }
    QIconEngine* clone() const override { return new WindowIconEngine; }
};

}  // namespace

QIcon windowIcon() { return QIcon(new WindowIconEngine); }

}  // namespace glint
