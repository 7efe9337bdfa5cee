#include "window/view/controlwidgets.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

#include "window/view/look.h"
#include "window/view/pictures.h"

namespace glint {
namespace {

constexpr int kCaptionLeft = 8;  // where the caption starts on the top border
constexpr int kLabelEdge = 2;    // sunken edge of a caption label
constexpr int kLabelPadding = 1;

// A rectangle of 1 px lines through the middle of the outermost pixels of `r`.
QRectF hairline(const QRect& r) { return QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5); }

}  // namespace

FrameBox::FrameBox(QWidget* parent) : QWidget(parent) {}

void FrameBox::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    setAccessibleName(caption.trimmed());
    update();
}

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics m(font());
    const int top = m.height() / 2;
    // The etched line: a dark line with a light one just inside and below it.
    const QRect box = rect().adjusted(0, top, -1, -1);
    p.setPen(look::kEtchShadow);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(look::kEtchLight);
    p.drawRect(box.adjusted(1, 1, 0, 0));
    if (caption_.isEmpty()) return;
    // The caption interrupts the top line.
    const int textWidth = m.horizontalAdvance(caption_);
    const QRect textRect(kCaptionLeft, 0, textWidth + 4, m.height());
    p.fillRect(textRect, palette().window());
    p.setPen(palette().windowText().color());
    p.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    // Reached with Tab; a click leaves the focus where it was, so Space stays Start/Stop.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::setPicture(Pic picture) {
    if (picture == picture_) return;
    picture_ = picture;
    update();
}

bool PictureButton::event(QEvent* event) {
    // Space clicks the focused button rather than running the window's Space shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QAbstractButton::event(event);
}

QSize PictureButton::sizeHint() const { return pictureSize(picture_) + QSize(4, 4); }

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown() || isChecked();
    const bool hover = underMouse() && isEnabled();
    const QColor face = palette().button().color();
    const QRectF outer = hairline(rect());

    QLinearGradient g(outer.topLeft(), outer.bottomLeft());
    if (down) {
        g.setColorAt(0, face.darker(118));
        g.setColorAt(1, face.darker(104));
    } else {
        g.setColorAt(0, hover ? face.lighter(112) : face.lighter(106));
        g.setColorAt(1, hover ? face.darker(102) : face.darker(108));
    }
    const bool keyboardFocus = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    const QColor border = keyboardFocus || hover ? palette().highlight().color().darker(hover ? 110 : 100)
                                                 : look::kEdgeDark.lighter(140);
    p.setPen(QPen(border, 1.0));
    p.setBrush(g);
    p.drawRoundedRect(outer, 2.5, 2.5);
    // A light inner rim on the raised face, none when pressed.
    if (!down) {
        p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), 1.8, 1.8);
    }
    if (keyboardFocus) {
        p.setPen(QPen(palette().highlight().color(), 1.0));
        p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), 1.8, 1.8);
    }
    // The picture at its own size, centred, and one pixel down and right while pressed.
    const QSizeF size = pictureSize(picture_);
    QRectF target(QPointF(0, 0), size);
    target.moveCenter(QRectF(rect()).center() + (down ? QPointF(1, 1) : QPointF(0, 0)));
    if (!isEnabled()) p.setOpacity(0.4);
    drawPicture(p, target, picture_);
}

CaptionLabel::CaptionLabel(bool whiteBackground, QString widest, QWidget* parent)
    : QWidget(parent), white_(whiteBackground), widest_(std::move(widest)) {}

void CaptionLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text);
    fitFont();
    update();
}

int CaptionLabel::textWidth() const { return width() - 2 * (kLabelEdge + kLabelPadding); }

void CaptionLabel::resizeEvent(QResizeEvent*) { fitFont(); }

void CaptionLabel::fitFont() {
    // The font that fits the widest expected text is the one for any text no wider in it; only a
    // wider text needs a font of its own.
    if (widestFontWidth_ != textWidth()) {
        widestFont_ = labelFont({widest_}, textWidth());
        widestFontWidth_ = textWidth();
    }
    const QFont fitting = QFontMetricsF(widestFont_).horizontalAdvance(text_) <= textWidth()
                              ? widestFont_
                              : labelFont({widest_, text_}, textWidth());
    if (fitting != font()) setFont(fitting);
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, white_ ? QColor(Qt::white) : palette().window().color());
    // A sunken edge, two pixels deep.
    const auto edge = [&p](QRect e, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(e.topLeft(), e.topRight() - QPoint(1, 0));
        p.drawLine(e.topLeft(), e.bottomLeft() - QPoint(0, 1));
        p.setPen(bottomRight);
        p.drawLine(e.bottomLeft(), e.bottomRight());
        p.drawLine(e.topRight(), e.bottomRight());
    };
    edge(r, look::kEtchShadow, look::kEtchLight);
    edge(r.adjusted(1, 1, -1, -1), look::kEdgeDark, palette().button().color().lighter(104));
    p.setPen(white_ ? QColor(Qt::black) : palette().windowText().color());
    p.drawText(r.adjusted(kLabelEdge, kLabelEdge, -kLabelEdge, -kLabelEdge), Qt::AlignCenter, text_);
}

}  // namespace glint
