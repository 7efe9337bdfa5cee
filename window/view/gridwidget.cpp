#include "window/view/gridwidget.h"

#include <QKeyEvent>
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
    const CellBits grid = form_.grid();
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            if (grid[static_cast<std::size_t>(cellIndex(row, column))])
                paintLed(p, QRectF(kCell * column, kCell * row, kCell, kCell), true);
}

CaptureWidget::CaptureWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    // Reached with Tab, so that a click on the grid leaves Space to the window (Start/Stop).
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("LED grid"));
}

bool CaptureWidget::cursorShown() const { return hasFocus(); }

namespace {

bool isGridKey(const QKeyEvent* key) {
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool CaptureWidget::event(QEvent* event) {
    // The grid's own keys win over the window's shortcuts (Space is Start/Stop elsewhere).
    if (event->type() == QEvent::ShortcutOverride && isGridKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CaptureWidget::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position(), event->buttons() != Qt::NoButton);
}

void CaptureWidget::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position(), event->button() == Qt::RightButton);
}

void CaptureWidget::mouseReleaseEvent(QMouseEvent* event) { emit released(event->position()); }

void CaptureWidget::keyPressEvent(QKeyEvent* event) {
    if (!isGridKey(event)) return QWidget::keyPressEvent(event);
    int row = cursor_ / kSide, column = cursor_ % kSide;
    switch (event->key()) {
        case Qt::Key_Left:
            column = std::max(column - 1, 0);
            break;
        case Qt::Key_Right:
            column = std::min(column + 1, kSide - 1);
            break;
        case Qt::Key_Up:
            row = std::max(row - 1, 0);
            break;
        case Qt::Key_Down:
            row = std::min(row + 1, kSide - 1);
            break;
        default:  // Space, Return, Enter: the mouse's move to the cell and a click's release
            emit moved(QPointF(kCell * column + kCell / 2.0, kCell * row + kCell / 2.0), false);
            emit keyToggled();
            break;
    }
    cursor_ = cellIndex(row, column);
    update();
}

void CaptureWidget::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void CaptureWidget::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void CaptureWidget::paintEvent(QPaintEvent*) {
    if (!cursorShown()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int row = cursor_ / kSide, column = cursor_ % kSide;
    const QRectF cell(kCell * column, kCell * row, kCell, kCell);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255), 2.0));
    p.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 3, 3);
    p.setPen(QPen(QColor(20, 90, 220), 1.0));
    p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
}

}  // namespace glint
