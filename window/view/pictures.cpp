/*
 * Draws the button pictures as vector shapes on a small design grid and wraps them as icons that
 * scale cleanly. pictureSize gives each picture's grid extent. drawPicture fits that grid into the
 * target rectangle, keeping its aspect ratio and centring it, and then hands off to draw, which
 * picks a local helper or a shared art primitive for each Pic. PictureEngine goes back through
 * drawPicture for every size and pixel ratio it is asked for, so no bitmap is ever stretched. The
 * disabled mode is drawn at reduced opacity.
 */
#include "window/view/pictures.h"

#include <QIconEngine>
#include <QPainterPath>
#include <QPixmap>

#include "window/view/pictureart.h"

namespace glint {
namespace {

using namespace art;

// Draws the same LED twice, first clipped to the left half of the grid while lit and then to the
// right half while unlit, splitting at x = 10.5. save/restore drops the clip again so that later
// drawing is not cut off.
void halfLitLed(QPainter& p) {
    p.save();
    p.setClipRect(QRectF(0, 0, 10.5, 21));
    led(p, QPointF(10.5, 10.5), 7.5, true);
    p.setClipRect(QRectF(10.5, 0, 10.5, 21));
    led(p, QPointF(10.5, 10.5), 7.5, false);
    p.restore();
}

void newPage(QPainter& p) {
    page(p, QRectF(4, 2, 13, 17));
    // A little burst: something new.
    p.setPen(QPen(QColor(230, 170, 0), 1.3, Qt::SolidLine, Qt::RoundCap));
    // Four strokes cross at c, each running from c - d to c + d. Two are straight and two are
    // diagonal, and 2.1 on each axis gives the diagonals a half-length of about 2.97, close to the
    // 3 of the straight ones.
    const QPointF c(7, 6);
    for (int i = 0; i < 4; ++i) {
        const QPointF d = i == 0   ? QPointF(3, 0)
                          : i == 1 ? QPointF(0, 3)
                          : i == 2 ? QPointF(2.1, 2.1)
                                   : QPointF(2.1, -2.1);
        p.drawLine(c - d, c + d);
    }
}

// The second page is shifted by (5.5, 4.5) and painted after the first, so it covers the first
// page's lower right.
void copyPages(QPainter& p) {
    page(p, QRectF(2.5, 2, 10.5, 13));
    page(p, QRectF(8, 6.5, 10.5, 13));
}

// Four LEDs in a zigzag, lit, unlit, unlit, lit, next to a minus bar from x 13 to 20 at y 10.5.
// The plus adds a vertical bar from 7 to 14 at x 16.5, the midpoint of the minus bar, so the two
// cross at their centres.
void randomLevel(QPainter& p, bool plus) {
    led(p, QPointF(5, 6), 2, true);
    led(p, QPointF(10, 9.5), 2, false);
    led(p, QPointF(5, 13), 2, false);
    led(p, QPointF(10, 16.5), 2, true);
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(13, 10.5), QPointF(20, 10.5));
    if (plus) p.drawLine(QPointF(16.5, 7), QPointF(16.5, 14));
}

// The triangle spans x from cx - 5 to cx + 7 and y from 3.5 to 17.5 around the grid's middle row.
// For Play21, cx = 10.5 gives x from 5.5 to 17.5.
void play(QPainter& p, qreal cx) {
    const QPolygonF t{QPointF(cx - 5, 3.5), QPointF(cx + 7, 10.5), QPointF(cx - 5, 17.5)};
    p.setPen(QPen(kGreen.darker(140), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kGreen);
    p.drawPolygon(t);
}

void stop(QPainter& p, qreal cx) {
    p.setPen(QPen(kRed.darker(150), 1.0));
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(cx - 6.5, 4, 13, 13), 1.2, 1.2);
}

// Draws `pic` on its design grid: w x h units with the origin at the top-left corner.
void draw(QPainter& p, Pic pic, qreal w) {
    // Half the design width, used by pictures whose grid is wider than 21. For Play45, w = 45
    // gives cx = 22.5.
    const qreal cx = w / 2;
    switch (pic) {
        // Neither draws anything. None never reaches this point, because its 0 x 0 size makes
        // drawPicture return first. Panel does get a 21 x 21 grid but is left empty.
        case Pic::None:
        case Pic::Panel:
            return;
        case Pic::LedLit:
            return led(p, QPointF(10.5, 10.5), 7.5, true);
        case Pic::LedUnlit:
            return led(p, QPointF(10.5, 10.5), 7.5, false);
        case Pic::Play45:
        case Pic::Play21:
            return play(p, cx);
        case Pic::StopSquare:
            return stop(p, cx);
        case Pic::PlugOn:
            return plug(p, false);
        case Pic::PlugOff:
            return plug(p, true);
        case Pic::MonitorOn:
            return monitor(p, true);
        case Pic::MonitorOff:
            return monitor(p, false);
        case Pic::MinSpeed:
            return speedDial(p, 0.0, -2);
        case Pic::ReduceSpeed:
            return speedDial(p, 0.3, -1);
        case Pic::EnlargeSpeed:
            return speedDial(p, 0.7, 1);
        case Pic::MaxSpeed:
            return speedDial(p, 1.0, 2);
        case Pic::VerticalFlip:
            return mirror(p, true);
        case Pic::HorizontalFlip:
            return mirror(p, false);
        case Pic::Up:
            return arrow(p, QPointF(10.5, 18.5), QPointF(10.5, 2.5));
        case Pic::Down:
            return arrow(p, QPointF(10.5, 2.5), QPointF(10.5, 18.5));
        case Pic::Left:
            return arrow(p, QPointF(18.5, 10.5), QPointF(2.5, 10.5));
        case Pic::Right:
            return arrow(p, QPointF(2.5, 10.5), QPointF(18.5, 10.5));
        case Pic::RotateLeft:
            return turnArrow(p, false);
        case Pic::RotateRight:
            return turnArrow(p, true);
        case Pic::Invert:
            return halfLitLed(p);
        case Pic::Copy:
            return copyPages(p);
        case Pic::Paste:
            return clipboard(p);
        case Pic::LoadFile:
            return folder(p);
        case Pic::NewFile:
            return newPage(p);
        case Pic::SaveFile:
            return floppy(p);
        case Pic::About:
            return questionMark(p);
        case Pic::AddImage:
            return framePicture(p, true);
        case Pic::DeleteImage:
            return framePicture(p, false);
        // toEnd adds the bar at the tip, which marks the first and last image apart from the
        // previous and next ones.
        case Pic::FirstImage:
            return stepTriangle(p, false, true, kBlue);
        case Pic::PreviousImage:
            return stepTriangle(p, false, false, kBlue);
        case Pic::NextImage:
            return stepTriangle(p, true, false, kBlue);
        case Pic::LastImage:
            return stepTriangle(p, true, true, kBlue);
        case Pic::Randomize:
            return sparkle(p, cx, 8, 4.2);
        case Pic::DigitalWatch:
            return ledDigits(p, cx);
        case Pic::AnalogWatch:
            return clockFace(p, cx);
        case Pic::Slideshow:
            return slides(p);
        case Pic::RndMinus:
            return randomLevel(p, false);
        case Pic::RndPlus:
            return randomLevel(p, true);
    }
}

// An icon that draws its picture afresh at whatever size and pixel ratio it is asked for.
class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(Pic pic) : pic_(pic) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        // Only the disabled mode changes the look, fading the picture to 40% opacity. Every other
        // mode and both states draw the same picture.
        if (mode == QIcon::Disabled) painter->setOpacity(0.4);
        drawPicture(*painter, rect, pic_);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // The pixmap has size * scale device pixels, but setDevicePixelRatio lets it be painted in
        // logical coordinates. A 21 x 21 request at scale 2 gives a 42 x 42 pixmap that is painted
        // through a 21 x 21 rectangle.
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        // A new QPixmap's contents are undefined, so it is cleared to transparent before painting
        // to keep only the picture's own strokes.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    // The Pic is the engine's only state, so a clone needs nothing more.
    QIconEngine* clone() const override { return new PictureEngine(pic_); }

private:
    Pic pic_;
};

}  // namespace

// Design-grid extents. The wide pictures get 45 or 37 units across, and None gets an empty size,
// which makes drawPicture skip it.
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
        case Pic::None:
            return {0, 0};
        default:
            return {21, 21};
    }
}

void drawPicture(QPainter& painter, const QRectF& rect, Pic picture) {
    const QSize design = pictureSize(picture);
    if (design.isEmpty()) return;
    const qreal w = design.width(), h = design.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller of the two ratios keeps the aspect ratio. Play45 (45 x 21) in a 90 x 30
    // rectangle gives min(2, 1.43) = 1.43, which makes it about 64.3 wide with roughly 12.9 left
    // on each side.
    const qreal scale = std::min(rect.width() / w, rect.height() / h);
    // The translation comes before the scale, so the offset is in the painter's units and puts the
    // scaled grid's centre on the rectangle's centre.
    painter.translate(rect.center().x() - w * scale / 2, rect.center().y() - h * scale / 2);
    painter.scale(scale, scale);
    draw(painter, picture, w);
    painter.restore();
}

// QIcon takes ownership of the engine.
QIcon pictureIcon(Pic picture) { return QIcon(new PictureEngine(picture)); }

}  // namespace glint
