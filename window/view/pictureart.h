#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

// Drawing primitives of the button pictures, in the units of a 21 x 21 design grid. Everything
// is drawn with vector strokes and fills, so the pictures stay crisp at any scale.
namespace glint::art {

inline const QColor kInk(48, 52, 60);
inline const QColor kBlue(38, 104, 204);
inline const QColor kGreen(30, 150, 70);
inline const QColor kRed(214, 36, 28);
inline const QColor kPaper(252, 252, 250);

// One LED of radius r: a bright red dome when lit, a dark red one when unlit.
void led(QPainter& p, QPointF centre, qreal r, bool lit);
// The same LED lit to `glow`, from 0 (unlit) to 1 (fully lit).
void led(QPainter& p, QPointF centre, qreal r, qreal glow);
// A straight arrow with a filled head at `to`.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color = kInk, qreal width = 2.2);
// A filled arrow head whose tip is at `tip`, pointing along `direction`.
void arrowHead(QPainter& p, QPointF tip, QPointF direction, qreal size, const QColor& color);
// A three-quarter turn around the middle, clockwise on the screen or counter-clockwise.
void turnArrow(QPainter& p, bool clockwise);
// A mirror: dashed axis, a filled shape on one side and its outlined mirror image on the other.
void mirror(QPainter& p, bool verticalAxis);
// A speed dial whose needle stands at `position` (0 = slowest, 1 = fastest) with `chevrons`
// small chevrons below, pointing the way the button moves the needle (negative = slower).
void speedDial(QPainter& p, qreal position, int chevrons);
// A triangle pointing left or right, with a bar at its tip for "first" and "last".
void stepTriangle(QPainter& p, bool forward, bool toEnd, const QColor& color);
void monitor(QPainter& p, bool bright);
void plug(QPainter& p, bool crossedOut);
void page(QPainter& p, QRectF r);
void folder(QPainter& p);
void floppy(QPainter& p);
void clipboard(QPainter& p);
void questionMark(QPainter& p);
// A clock face centred at x = cx.
void clockFace(QPainter& p, qreal cx);
// "12:34" in little LEDs, centred at x = cx.
void ledDigits(QPainter& p, qreal cx);
// A loose field of lit and unlit LEDs, `columns` wide, centred at x = cx.
void sparkle(QPainter& p, qreal cx, int columns, qreal pitch);
void slides(QPainter& p);
// A small LED frame with a green plus badge (add) or a red minus badge (delete).
void framePicture(QPainter& p, bool add);

}  // namespace glint::art
