#include "window/view/pictures.h"

#include <QIconEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace glint {
namespace {

const QColor kLitRed(255, 40, 30);
const QColor kUnlitRed(90, 18, 16);
const QColor kInk(40, 40, 48);
const QColor kBlue(30, 90, 200);
const QColor kGreen(20, 150, 60);

// Every picture is drawn on a design grid of 21 x 21 units (45 x 21 for the wide ones), scaled
// to the target rectangle.
void drawLed(QPainter& p, QPointF c, qreal r, bool lit) {
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
    if (lit) {
        g.setColorAt(0, QColor(255, 220, 200));
        g.setColorAt(0.35, kLitRed);
        g.setColorAt(1, QColor(170, 10, 5));
    } else {
        g.setColorAt(0, QColor(150, 60, 55));
        g.setColorAt(0.5, kUnlitRed);
        g.setColorAt(1, QColor(50, 8, 6));
    }
    p.setPen(QPen(QColor(30, 10, 10), r * 0.12));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void arrow(QPainter& p, QPointF from, QPointF to, QColor color = kInk) {
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    if (len <= 0) return;
    const QPointF u = d / len, n(-u.y(), u.x());
    QPolygonF head;
    head << to + u * 1.5 << to - u * 3.5 + n * 3.5 << to - u * 3.5 - n * 3.5;
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
}

void curvedArrow(QPainter& p, bool clockwise) {
    p.setPen(QPen(kInk, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF r(4, 4, 13, 13);
    p.drawArc(r, clockwise ? 200 * 16 : -20 * 16, clockwise ? -250 * 16 : 250 * 16);
    // head at the end of the arc
    QPolygonF head;
    if (clockwise)
        head << QPointF(3, 10) << QPointF(9, 10) << QPointF(6, 15);
    else
        head << QPointF(18, 10) << QPointF(12, 10) << QPointF(15, 15);
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
}

void mirror(QPainter& p, bool vertical) {
    p.setPen(QPen(kBlue, 1.2, Qt::DashLine));
    if (vertical)
        p.drawLine(QPointF(10.5, 2), QPointF(10.5, 19));
    else
        p.drawLine(QPointF(2, 10.5), QPointF(19, 10.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    QPolygonF a, b;
    if (vertical) {
        a << QPointF(9, 5) << QPointF(9, 16) << QPointF(2, 16);
        b << QPointF(12, 5) << QPointF(12, 16) << QPointF(19, 16);
        p.drawPolygon(a);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 1.2));
        p.drawPolygon(b);
    } else {
        a << QPointF(5, 9) << QPointF(16, 9) << QPointF(16, 2);
        b << QPointF(5, 12) << QPointF(16, 12) << QPointF(16, 19);
        p.drawPolygon(a);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 1.2));
        p.drawPolygon(b);
    }
}

void document(QPainter& p) {
    QPolygonF page;
    page << QPointF(4, 2) << QPointF(13, 2) << QPointF(17, 6) << QPointF(17, 19) << QPointF(4, 19);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) drawLed(p, QPointF(7.5 + 3 * i, 9 + 3 * j), 1.1, (i + j) % 2 == 0);
}

void monitor(QPainter& p, bool bright) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(2, 3, 17, 12), 1.5, 1.5);
    p.setBrush(bright ? kLitRed : QColor(70, 12, 10));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(4, 5, 13, 8));
    p.setBrush(QColor(70, 70, 80));
    p.drawRect(QRectF(9, 15, 3, 2));
    p.drawRect(QRectF(6, 17, 9, 1.5));
}

void plug(QPainter& p, bool crossed) {
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(200, 200, 205));
    p.drawRoundedRect(QRectF(5, 7, 9, 8), 1.5, 1.5);
    p.drawLine(QPointF(14, 9), QPointF(18, 9));
    p.drawLine(QPointF(14, 13), QPointF(18, 13));
    QPainterPath cable;
    cable.moveTo(5, 11);
    cable.cubicTo(2, 11, 3, 17, 1, 19);
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);
    if (crossed) {
        p.setPen(QPen(QColor(220, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(18, 18));
        p.drawLine(QPointF(18, 3), QPointF(3, 18));
    }
}

void speedMark(QPainter& p, bool faster, bool toEnd) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    QPolygonF t;
    if (faster)
        t << QPointF(6, 5) << QPointF(15, 10.5) << QPointF(6, 16);
    else
        t << QPointF(15, 5) << QPointF(6, 10.5) << QPointF(15, 16);
    p.drawPolygon(t);
    if (toEnd) {
        const qreal x = faster ? 16 : 3;
        p.drawRect(QRectF(x, 5, 2, 11));
    }
}

void frameStep(QPainter& p, bool forward, bool toEnd) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    QPolygonF t;
    if (forward)
        t << QPointF(6, 5) << QPointF(14, 10.5) << QPointF(6, 16);
    else
        t << QPointF(15, 5) << QPointF(7, 10.5) << QPointF(15, 16);
    p.drawPolygon(t);
    if (toEnd) p.drawRect(QRectF(forward ? 15 : 4, 5, 2, 11));
}

void clockFace(QPainter& p, qreal cx) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(cx, 10.5), 8, 8);
    p.setPen(QPen(kLitRed, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, 10.5), QPointF(cx, 4.5));
    p.drawLine(QPointF(cx, 10.5), QPointF(cx + 4, 12.5));
}

void digits(QPainter& p, qreal x0) {
    // "12:34" in little LED dots
    static const char* rows[5] = {"X.XX.X.XX.X.X", "X..X...X.XX.X", "X.XX.X.XX.XXX", "X.X.....X...X", "X.XX.X.XX...X"};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 13; ++c)
            if (rows[r][c] == 'X') drawLed(p, QPointF(x0 + c * 2.6, 5 + r * 2.8), 1.1, true);
}

void draw(QPainter& p, Pic pic, qreal w) {
    switch (pic) {
    case Pic::None:
    case Pic::Panel:
        return;
    case Pic::LedLit:
        drawLed(p, QPointF(10.5, 10.5), 7.5, true);
        return;
    case Pic::LedUnlit:
        drawLed(p, QPointF(10.5, 10.5), 7.5, false);
        return;
    case Pic::Play45:
    case Pic::Play21: {
        const qreal cx = w / 2;
        QPolygonF t;
        t << QPointF(cx - 5, 3) << QPointF(cx + 7, 10.5) << QPointF(cx - 5, 18);
        p.setPen(QPen(QColor(10, 90, 30), 1));
        p.setBrush(kGreen);
        p.drawPolygon(t);
        return;
    }
    case Pic::StopSquare:
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(210, 20, 20));
        p.drawRect(QRectF(w / 2 - 7, 3.5, 14, 14));
        return;
    case Pic::PlugOn:
        plug(p, false);
        return;
    case Pic::PlugOff:
        plug(p, true);
        return;
    case Pic::MonitorOn:
        monitor(p, true);
        return;
    case Pic::MonitorOff:
        monitor(p, false);
        return;
    case Pic::MinSpeed:
        speedMark(p, false, true);
        return;
    case Pic::ReduceSpeed:
        speedMark(p, false, false);
        return;
    case Pic::EnlargeSpeed:
        speedMark(p, true, false);
        return;
    case Pic::MaxSpeed:
        speedMark(p, true, true);
        return;
    case Pic::VerticalFlip:
        mirror(p, true);
        return;
    case Pic::HorizontalFlip:
        mirror(p, false);
        return;
    case Pic::Up:
        arrow(p, QPointF(10.5, 18), QPointF(10.5, 4));
        return;
    case Pic::Down:
        arrow(p, QPointF(10.5, 3), QPointF(10.5, 17));
        return;
    case Pic::Left:
        arrow(p, QPointF(18, 10.5), QPointF(4, 10.5));
        return;
    case Pic::Right:
        arrow(p, QPointF(3, 10.5), QPointF(17, 10.5));
        return;
    case Pic::RotateLeft:
        curvedArrow(p, false);
        return;
    case Pic::RotateRight:
        curvedArrow(p, true);
        return;
    case Pic::Invert:
        drawLed(p, QPointF(6.5, 10.5), 4.5, true);
        drawLed(p, QPointF(14.5, 10.5), 4.5, false);
        return;
    case Pic::Copy:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 10, 12));
        p.drawRect(QRectF(8, 7, 10, 12));
        return;
    case Pic::Paste:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(190, 150, 90));
        p.drawRoundedRect(QRectF(3, 3, 13, 16), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 8, 10, 11));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(6.5, 1.5, 6, 3));
        return;
    case Pic::LoadFile:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(2, 7, 17, 11));
        p.drawRect(QRectF(2, 5, 7, 2));
        arrow(p, QPointF(10.5, 16), QPointF(10.5, 8), kBlue);
        return;
    case Pic::NewFile:
        document(p);
        return;
    case Pic::SaveFile:
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(60, 80, 150));
        p.drawRect(QRectF(3, 3, 15, 15));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 9, 6));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(6, 12, 9, 6));
        return;
    case Pic::About: {
        p.setPen(QPen(kBlue, 1.2));
        p.setBrush(QColor(230, 238, 255));
        p.drawEllipse(QPointF(10.5, 10.5), 8, 8);
        QFont f("DejaVu Sans");
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kBlue);
        p.drawText(QRectF(0, 0, 21, 21), Qt::AlignCenter, "?");
        return;
    }
    case Pic::AddImage:
        p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, 4), QPointF(10.5, 17));
        p.drawLine(QPointF(4, 10.5), QPointF(17, 10.5));
        return;
    case Pic::DeleteImage:
        p.setPen(QPen(QColor(200, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 10.5), QPointF(17, 10.5));
        return;
    case Pic::FirstImage:
        frameStep(p, false, true);
        return;
    case Pic::PreviousImage:
        frameStep(p, false, false);
        return;
    case Pic::NextImage:
        frameStep(p, true, false);
        return;
    case Pic::LastImage:
        frameStep(p, true, true);
        return;
    case Pic::Randomize:
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                drawLed(p, QPointF(w / 2 - 6 + 4 * i, 4.5 + 4 * j), 1.5, ((i * 7 + j * 5) % 3) == 0);
        return;
    case Pic::DigitalWatch:
        digits(p, w / 2 - 15.6);
        return;
    case Pic::AnalogWatch:
        clockFace(p, w / 2);
        return;
    case Pic::Slideshow:
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(w / 2 - 9, 3, 12, 10));
        p.drawRect(QRectF(w / 2 - 5, 6, 12, 10));
        drawLed(p, QPointF(w / 2 + 1, 11), 2.5, true);
        return;
    case Pic::RndMinus:
    case Pic::RndPlus: {
        drawLed(p, QPointF(7, 7), 2, true);
        drawLed(p, QPointF(12, 13), 2, true);
        p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 5), QPointF(19, 5));
        if (pic == Pic::RndPlus) p.drawLine(QPointF(15.5, 1.5), QPointF(15.5, 8.5));
        return;
    }
    }
}

class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(Pic pic) : pic_(pic) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        if (mode == QIcon::Disabled) painter->setOpacity(0.4);
        drawPicture(*painter, rect, pic_);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QIconEngine* clone() const override { return new PictureEngine(pic_); }

private:
    Pic pic_;
};

}  // namespace

QSize pictureSize(Pic picture) {
    switch (picture) {
    case Pic::Play45:
    case Pic::DigitalWatch:
    case Pic::AnalogWatch:
        return {45, 21};
    case Pic::Randomize:
        return {37, 21};
    case Pic::Slideshow:
        return {24, 19};
    default:
        return {21, 21};
    }
}

void drawPicture(QPainter& painter, const QRectF& rect, Pic picture) {
    const QSize design = pictureSize(picture);
    const qreal w = design.width();
    const qreal h = design.height() < 21 ? 21 : design.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = std::min(rect.width() / w, rect.height() / h);
    painter.translate(rect.center().x() - w * scale / 2, rect.center().y() - h * scale / 2);
    painter.scale(scale, scale);
    draw(painter, picture, w);
    painter.restore();
}

QIcon pictureIcon(Pic picture) { return QIcon(new PictureEngine(picture)); }

QIcon windowIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size / 32.0;
        p.scale(s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 66));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);
        static const char* heart[6] = {".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."};
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                const bool lit = r < 6 && heart[r][c] == 'X';
                drawLed(p, QPointF(4.5 + c * 3.8, 4.5 + r * 3.8), 1.5, lit);
            }
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace glint
