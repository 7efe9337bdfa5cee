/*
 * Paints small vector pictures with a QPainter: LEDs, arrows, turn and mirror marks, a speed dial,
 * step triangles, and signs for files, help, a clock, digits and slides. Most drawings use
 * coordinates from about 0 to 21 around a centre near (10.5, 10.5). The mirrored variants reuse
 * one drawing through x → 21 − x, a mirror about x = 10.5. Shared helpers build the pieces: led
 * blends an unlit and a lit palette by a glow fraction, arrowHead and arrow draw pointed strokes,
 * and onCircle places points by angle. Functions that change the transform wrap it in save and
 * restore, and the rest leave the pen and brush they last set.
 */
#include "window/view/pictureart.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace glint::art {
namespace {

QPointF unit(QPointF d) {
    const qreal len = std::hypot(d.x(), d.y());
    // A zero vector gives east (1, 0), so an arrow whose ends coincide still gets a head instead
    // of a division by zero.
    return len > 0 ? d / len : QPointF(1, 0);
}

QPen inkPen(qreal width = 1.2) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A screen point on the circle around c at `degrees` measured clockwise from "east".
QPointF onCircle(QPointF c, qreal r, qreal degrees) {
    const qreal a = qDegreesToRadians(degrees);
    // Screen y grows downward, so a growing angle turns clockwise: 90 degrees is straight below c
    // and 270 straight above.
    return c + QPointF(r * std::cos(a), r * std::sin(a));
}

// A white-ringed disc of radius 4.6, green with a plus sign or red with a minus sign; framePicture
// puts it in a corner.
void badge(QPainter& p, QPointF c, bool plus) {
    p.setPen(QPen(Qt::white, 1.0));
    p.setBrush(plus ? kGreen : kRed);
    p.drawEllipse(c, 4.6, 4.6);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c - QPointF(2.6, 0), c + QPointF(2.6, 0));
    if (plus) p.drawLine(c - QPointF(0, 2.6), c + QPointF(0, 2.6));
}

}  // namespace

// true is full glow and false no glow.
void led(QPainter& p, QPointF c, qreal r, bool lit) { led(p, c, r, lit ? 1.0 : 0.0); }

void led(QPainter& p, QPointF c, qreal r, qreal glow) {
    // Glow is clamped, so any value outside 0..1 gives the fully unlit or fully lit look.
    glow = std::clamp(glow, 0.0, 1.0);
    const auto mix = [glow](const QColor& unlit, const QColor& lit) {
        const auto channel = [glow](int a, int b) {
            // Each channel is blended linearly and rounded. With glow 0.5, red 146 and 255 give
            // 200.5, which rounds to 201.
            return static_cast<int>(std::lround(a + (b - a) * glow));
        };
        return QColor(channel(unlit.red(), lit.red()), channel(unlit.green(), lit.green()),
                      channel(unlit.blue(), lit.blue()), channel(unlit.alpha(), lit.alpha()));
    };
    // The gradient stops move with the glow as well. At glow 0.5 the second stop sits at 0.275 and
    // the third at 0.75.
    const auto at = [glow](qreal unlit, qreal lit) { return unlit + (lit - unlit) * glow; };
    p.save();
    // The focal point sits up and to the left of the centre, so the light seems to fall from the
    // top left. The white highlight below is offset the same way.
    QRadialGradient g(c, r, c - QPointF(r * 0.35, r * 0.4));
    g.setColorAt(0.0, mix(QColor(146, 66, 60), QColor(255, 238, 226)));
    g.setColorAt(at(0.3, 0.25), mix(QColor(108, 30, 26), QColor(255, 100, 76)));
    g.setColorAt(at(0.8, 0.7), mix(QColor(66, 12, 10), QColor(230, 28, 18)));
    g.setColorAt(1.0, mix(QColor(46, 8, 6), QColor(160, 12, 6)));
    p.setPen(QPen(mix(QColor(30, 8, 8), QColor(120, 14, 8)), r * 0.14));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(mix(QColor(255, 255, 255, 60), QColor(255, 255, 255, 170)));
    p.drawEllipse(c - QPointF(r * 0.33, r * 0.38), r * 0.26, r * 0.2);
    p.restore();
}

void arrowHead(QPainter& p, QPointF tip, QPointF direction, qreal size, const QColor& color) {
    const QPointF u = unit(direction), n(-u.y(), u.x());
    // n is u turned a quarter. The two back corners lie size behind the tip and 0.72 · size to
    // either side, so the head is 1.44 · size wide.
    const QPolygonF head{tip, tip - u * size + n * size * 0.72, tip - u * size - n * size * 0.72};
    p.setPen(QPen(color, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    p.drawPolygon(head);
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, qreal width) {
    // The head length grows with the line width: width 2 gives 5. The shaft stops 0.8 of a head
    // short of the tip, so its flat end stays under the head.
    const qreal head = 3.0 + width;
    const QPointF u = unit(to - from);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to - u * head * 0.8);
    arrowHead(p, to, u, head, color);
}

void turnArrow(QPainter& p, bool clockwise) {
    p.save();
    if (!clockwise) {  // the mirror image of a clockwise turn turns the other way
        p.translate(21, 0);
        p.scale(-1, 1);
    }
    // Over the top from the left to the right, the head pointing down on the right.
    const QPointF c(10.5, 11);
    // The angles follow onCircle, clockwise from east. 145 is below and left of the centre, and
    // 385 is 25 degrees past east, just below it on the right, so the arc goes up over the top.
    const qreal r = 7.2, start = 145, end = 385, headDeg = 36;
    QPainterPath path(onCircle(c, r, start));
    // Straight pieces every 5 degrees stand in for the arc, from 150 up to the last step not past
    // end − headDeg (345 here). The head covers the rest.
    for (qreal a = start + 5; a <= end - headDeg; a += 5) path.lineTo(onCircle(c, r, a));
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    const QPointF tip = onCircle(c, r, end);
    const QPointF back = onCircle(c, r, end - headDeg);
    // The head points along the chord from 36 degrees back to the tip, close to the circle's
    // tangent there.
    arrowHead(p, tip, tip - back, 4.8, kInk);
    // The picture being turned: a small lit square with one corner marked.
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(8.5, 9, 4, 4));
    p.setBrush(kInk);
    p.drawRect(QRectF(8.5, 9, 2, 2));
    p.restore();
}

void mirror(QPainter& p, bool verticalAxis) {
    p.save();
    if (!verticalAxis) {  // the same picture turned a quarter: axis across, shapes above and below
        p.translate(21, 0);
        // Translating and then rotating by 90 maps (x, y) to (21 − y, x). The vertical axis at x =
        // 10.5 becomes a horizontal one at y = 10.5.
        p.rotate(90);
    }
    p.setPen(QPen(kBlue, 1.2, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 19.5));
    // The same triangle and its mirror image: the left one is filled with ink and the right one
    // with paper.
    const QPolygonF left{QPointF(8.5, 5), QPointF(8.5, 16.5), QPointF(2, 16.5)};
    const QPolygonF right{QPointF(12.5, 5), QPointF(12.5, 16.5), QPointF(19, 16.5)};
    p.setPen(inkPen(1.1));
    p.setBrush(kInk);
    p.drawPolygon(left);
    p.setBrush(kPaper);
    p.drawPolygon(right);
    p.restore();
}

void speedDial(QPainter& p, qreal position, int chevrons) {
    const QPointF c(10.5, 10.5);
    const qreal r = 8;
    // The scale runs from green (slow) on the left to red (fast) on the right.
    QLinearGradient g(QPointF(c.x() - r, 0), QPointF(c.x() + r, 0));
    g.setColorAt(0.0, kGreen);
    g.setColorAt(0.5, QColor(232, 180, 20));
    g.setColorAt(1.0, kRed);
    p.setPen(QPen(QBrush(g), 2.6, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree, counted counter-clockwise from east, so 0 to 180 · 16
    // is the upper half circle.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Position 0 puts the needle at the left end (180 degrees) and 1 at the right end (360),
    // passing straight up at 0.5. Values outside 0..1 are not clamped.
    p.drawLine(c, onCircle(c, r - 1.2, 180 + 180 * position));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(c, 1.8, 1.8);
    // Chevrons below the hub, pointing the way the button moves the needle.
    const int n = std::abs(chevrons);
    // The sign of chevrons gives their direction and its absolute value their count; 0 draws none.
    const qreal dir = chevrons < 0 ? -1 : 1, pitch = 3.6;
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < n; ++i) {
        // The chevrons are centred on x = 10.5, 3.6 apart. With 3 chevrons they sit at 6.9, 10.5
        // and 14.1.
        const qreal x = 10.5 + (i - (n - 1) / 2.0) * pitch;
        // dir flips the point of each chevron: positive points right and negative points left.
        p.drawPolyline(QPolygonF{QPointF(x - dir * 1.4, 14.6), QPointF(x + dir * 1.4, 16.9),
                                 QPointF(x - dir * 1.4, 19.2)});
    }
}

void stepTriangle(QPainter& p, bool forward, bool toEnd, const QColor& color) {
    p.save();
    if (!forward) {
        p.translate(21, 0);
        p.scale(-1, 1);
    }
    // With an end bar, the triangle moves 1.5 to the left, so its tip is at 13.5 and the bar
    // starts 1 unit past it.
    const qreal shift = toEnd ? -1.5 : 0;
    const QPolygonF t{QPointF(6.5 + shift, 4.5), QPointF(15 + shift, 10.5), QPointF(6.5 + shift, 16.5)};
    p.setPen(QPen(color.darker(130), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(color);
    p.drawPolygon(t);
    if (toEnd) p.drawRect(QRectF(14.5, 4.5, 2.4, 12));
    p.restore();
}

void monitor(QPainter& p, bool bright) {
    p.setPen(inkPen(1.1));
    p.setBrush(QColor(86, 90, 100));
    p.drawRoundedRect(QRectF(1.5, 2, 18, 13.5), 1.6, 1.6);
    // A vertical gradient fills the screen area. bright chooses a lit red and adds a pale glare
    // triangle in the top-left corner.
    QLinearGradient g(QPointF(0, 4), QPointF(0, 13));
    g.setColorAt(0, bright ? QColor(255, 96, 70) : QColor(84, 18, 14));
    g.setColorAt(1, bright ? QColor(214, 18, 10) : QColor(40, 6, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(3.5, 4, 14, 9.5));
    if (bright) {
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawPolygon(QPolygonF{QPointF(3.5, 4), QPointF(11, 4), QPointF(3.5, 9)});
    }
    p.setPen(inkPen(1.0));
    p.setBrush(QColor(86, 90, 100));
    p.drawRect(QRectF(8.5, 15.5, 4, 2));
    p.drawRoundedRect(QRectF(5, 17.5, 11, 2), 0.8, 0.8);
}

void plug(QPainter& p, bool crossedOut) {
    QPainterPath cable(QPointF(5.5, 11.5));
    cable.cubicTo(QPointF(1.5, 11.5), QPointF(4, 18), QPointF(1, 19.5));
    p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);
    p.setPen(QPen(QColor(150, 150, 156), 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(14, 9), QPointF(19, 9));
    p.drawLine(QPointF(14, 14), QPointF(19, 14));
    QLinearGradient g(QPointF(0, 7), QPointF(0, 16));
    g.setColorAt(0, QColor(90, 96, 108));
    g.setColorAt(1, QColor(40, 44, 52));
    p.setPen(inkPen(1.0));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(5, 7, 9.5, 9), 1.8, 1.8);
    if (crossedOut) {
        // The wide white strokes under the red ones leave a white edge around the cross, so it
        // stands out against the dark plug.
        p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(18, 18));
        p.drawLine(QPointF(18, 3), QPointF(3, 18));
        p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(18, 18));
        p.drawLine(QPointF(18, 3), QPointF(3, 18));
    }
}

void page(QPainter& p, QRectF r) {
    const qreal fold = 4;
    // The top-right corner is cut off by fold units, and the cut is filled below as a grey
    // dog-ear.
    const QPolygonF outline{r.topLeft(), QPointF(r.right() - fold, r.top()),
                            QPointF(r.right(), r.top() + fold), r.bottomRight(), r.bottomLeft()};
    p.setPen(inkPen(1.0));
    p.setBrush(kPaper);
    p.drawPolygon(outline);
    p.setBrush(QColor(214, 214, 220));
    p.drawPolygon(QPolygonF{QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                            QPointF(r.right(), r.top() + fold)});
}

void folder(QPainter& p) {
    p.setPen(inkPen(1.0));
    p.setBrush(QColor(222, 172, 56));
    p.drawPolygon(QPolygonF{QPointF(2, 5), QPointF(7.5, 5), QPointF(9, 6.8), QPointF(17, 6.8),
                            QPointF(17, 17.5), QPointF(2, 17.5)});
    p.setBrush(QColor(252, 210, 100));
    p.drawPolygon(QPolygonF{QPointF(4.5, 9.5), QPointF(19.5, 9.5), QPointF(17, 17.5), QPointF(2, 17.5)});
    arrow(p, QPointF(12, 16), QPointF(12, 1.5), kBlue, 2.0);
}

void floppy(QPainter& p) {
    p.setPen(inkPen(1.0));
    p.setBrush(QColor(50, 86, 170));
    p.drawPolygon(QPolygonF{QPointF(2.5, 2.5), QPointF(16, 2.5), QPointF(18.5, 5), QPointF(18.5, 18.5),
                            QPointF(2.5, 18.5)});
    p.setBrush(QColor(206, 210, 218));
    p.drawRect(QRectF(6, 2.5, 9, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 86, 170));
    p.drawRect(QRectF(12, 3.5, 2, 4));
    p.setPen(inkPen(0.8));
    p.setBrush(kPaper);
    p.drawRect(QRectF(5, 11, 11, 7.5));
    p.setPen(QPen(QColor(150, 150, 160), 0.8));
    p.drawLine(QPointF(6.5, 13.5), QPointF(14.5, 13.5));
    p.drawLine(QPointF(6.5, 16), QPointF(14.5, 16));
}

void clipboard(QPainter& p) {
    p.setPen(inkPen(1.0));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(2.5, 3, 12.5, 16), 1.2, 1.2);
    p.setBrush(QColor(170, 172, 180));
    p.drawRoundedRect(QRectF(5.5, 1.5, 6.5, 3.5), 1, 1);
    page(p, QRectF(8.5, 8, 10, 11.5));
}

void questionMark(QPainter& p) {
    QRadialGradient g(QPointF(10.5, 10.5), 9, QPointF(8, 7));
    g.setColorAt(0, kBlue.lighter(150));
    g.setColorAt(1, kBlue.darker(115));
    p.setPen(QPen(kBlue.darker(150), 1.0));
    p.setBrush(g);
    p.drawEllipse(QPointF(10.5, 10.5), 8.7, 8.7);
    QFont f;
    // Several families let the font fall back to whichever one is installed.
    f.setFamilies({"DejaVu Sans", "Liberation Sans", "Nimbus Sans"});
    f.setPixelSize(14);
    f.setBold(true);
    QPainterPath q;
    q.addText(0, 0, f, QStringLiteral("?"));
    p.save();
    // The glyph path is moved so that the centre of its bounding box lands at (10.5, 10.6),
    // whatever the font's metrics.
    p.translate(QPointF(10.5, 10.6) - q.boundingRect().center());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(q);
    p.restore();
}

void clockFace(QPainter& p, qreal cx) {
    const QPointF c(cx, 10.5);
    p.setPen(inkPen(1.3));
    p.setBrush(kPaper);
    p.drawEllipse(c, 8.7, 8.7);
    for (int i = 0; i < 12; ++i) {
        // Twelve ticks at 30-degree steps. Every third one, at 0, 90, 180 and 270 degrees, is
        // shorter on the inside and thicker.
        const bool major = i % 3 == 0;
        p.setPen(QPen(kInk, major ? 1.3 : 0.7, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(onCircle(c, major ? 5.4 : 6.4, i * 30), onCircle(c, 7.6, i * 30));
    }
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, onCircle(c, 4.0, 210));  // hour hand at ten
    p.drawLine(c, onCircle(c, 6.2, 300));  // minute hand at ten past
    p.setPen(QPen(kRed, 0.9, Qt::SolidLine, Qt::RoundCap));
    // A thin red hand pointing straight down, since 90 degrees lies below the centre in onCircle.
    p.drawLine(c, onCircle(c, 6.6, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(c, 1.1, 1.1);
}

void ledDigits(QPainter& p, qreal cx) {
    // "12:34" in a 3 x 5 dot font, one blank column between the signs.
    static const char* const rows[5] = {".X..XXX...XXX.X.X", "XX....X.X...X.X.X", ".X..XXX...XXX.XXX",
                                        ".X..X...X...X...X", "XXX.XXX...XXX...X"};
    // Each row holds 17 characters: 'X' lights a dot, and any other character leaves it dim.
    const int columns = 17;
    // x0 centres the columns on cx, and the dot centres span 16 · 2.25 = 36 units.
    const qreal pitch = 2.25, x0 = cx - (columns - 1) * pitch / 2, y0 = 6;
    p.setPen(inkPen(1.0));
    p.setBrush(QColor(34, 12, 10));
    // The dark panel reaches 2.8 beyond the outer dot centres on every side.
    p.drawRoundedRect(QRectF(x0 - 2.8, y0 - 2.8, (columns - 1) * pitch + 5.6, 4 * pitch + 5.6), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 5; ++r)
        for (int col = 0; col < columns; ++col) {
            const bool lit = rows[r][col] == 'X';
            p.setBrush(lit ? QColor(255, 64, 44) : QColor(84, 24, 20));
            p.drawEllipse(QPointF(x0 + col * pitch, y0 + r * pitch), lit ? 1.0 : 0.75, lit ? 1.0 : 0.75);
        }
}

void sparkle(QPainter& p, qreal cx, int columns, qreal pitch) {
    const qreal x0 = cx - (columns - 1) * pitch / 2;
    const int rows = 4;
    const qreal y0 = 10.5 - (rows - 1) * pitch / 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // A fixed arithmetic pattern picks the lit LEDs, so every paint gives the same
            // picture. In row 0 it lights columns 0, 3, 6 and so on.
            const bool lit = (c * 5 + r * 3 + (c * r) % 4) % 3 == 0;
            // A radius of 0.38 of the pitch leaves a gap between neighbouring LEDs.
            led(p, QPointF(x0 + c * pitch, y0 + r * pitch), pitch * 0.38, lit);
        }
}

void slides(QPainter& p) {
    p.setPen(inkPen(1.0));
    p.setBrush(QColor(214, 218, 226));
    p.drawRect(QRectF(1.5, 1.5, 14, 10.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7.5, 6, 15, 11.5));
    p.setPen(QPen(kGreen.darker(130), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF{QPointF(13, 8.5), QPointF(18.5, 11.75), QPointF(13, 15)});
}

void framePicture(QPainter& p, bool add) {
    p.setPen(inkPen(1.0));
    p.setBrush(QColor(60, 20, 18));
    p.drawRect(QRectF(2.5, 2.5, 13, 13));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) led(p, QPointF(5.5 + 3.5 * c, 5.5 + 3.5 * r), 1.35, (r + c) % 2 == 0);
    badge(p, QPointF(15, 15), add);
}

}  // namespace glint::art
