/*
 * Paints the LED panel and the cell grid over it, and turns pointer and keyboard input on a
 * transparent top layer into signals. PanelWidget draws the labelled border plus the cached unlit
 * field image. GridWidget works out each cell's look from the form's grid and, with the onion skin
 * on, the onion depths. sync compares those looks with shown_, which paintEvent fills in, so only
 * changed cells are repainted. CaptureWidget keeps a cell cursor and claims its keys before the
 * window's shortcuts. It reports Space or Enter as a hover move to the cell's centre followed by
 * keyToggled.
 */
#include "window/view/gridwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "window/onion.h"

namespace glint {
namespace {

constexpr int kCell = kLedCell;

// Cell k sits at column k % kSide and row k / kSide, in the grid widget's own coordinates. For
// example, with kSide 16, k = 17 is row 1, column 1, at (kCell, kCell).
QRect cellRect(int k) { return {kCell * (k % kSide), kCell * (k / kSide), kCell, kCell}; }

// The device pixels per pixel that `p` paints with (the screen's, or a picture's that the widget
// is rendered into).
qreal ratioOf(const QPainter& p) { return p.deviceTransform().m11(); }

}  // namespace

PanelWidget::PanelWidget(QWidget* parent) : QWidget(parent) {}

void PanelWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect field(kLedMargin, kLedMargin, kSide * kCell, kSide * kCell);
    // Beneath changing cells of the grid only the field is painted again.
    if (!field.contains(event->rect())) paintPanelBorder(p, size());
    // The field image is fetched for the painter's own ratio, so the cached picture matches the
    // device pixels it is drawn onto.
    p.drawImage(field.topLeft(), ledField(CellLook::Unlit, ratioOf(p)));
}

GridWidget::GridWidget(const Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GridWidget::setOnionFrames(int frames) {
    // Requests outside 0..kMaxOnionFrames are clamped. sync then schedules only the cells whose
    // onion look changed.
    onionFrames_ = std::clamp(frames, 0, kMaxOnionFrames);
    sync();
}

std::array<CellLook, kCells> GridWidget::looks() const {
    std::array<CellLook, kCells> look{};
    const CellBits grid = form_.grid();
    // onionDepths is only consulted when the onion skin is on; otherwise every depth is zero, so
    // no cell gets an onion look.
    const auto depths =
        onionFrames_ > 0 ? onionDepths(form_.state(), onionFrames_) : std::array<int, kCells>{};
    for (std::size_t k = 0; k < look.size(); ++k) {
        // A lit cell of the current frame always shows as Lit. An unlit cell with depth d maps to
        // Onion1 + d - 1, so depth 2 gives Onion2; this relies on the onion looks being
        // consecutive in the enum.
        if (grid[k])
            look[k] = CellLook::Lit;
        else if (depths[k] > 0)
            look[k] = static_cast<CellLook>(static_cast<int>(CellLook::Onion1) + depths[k] - 1);
    }
    return look;
}

void GridWidget::sync() {
    const auto now = looks();
    QRegion changed;
    // The rectangles of all cells whose look differs from what they last painted are gathered;
    // when none differ, nothing is scheduled.
    for (int k = 0; k < kCells; ++k)
        if (now[static_cast<std::size_t>(k)] != shown_[static_cast<std::size_t>(k)]) changed += cellRect(k);
    if (!changed.isEmpty()) update(changed);
}

void GridWidget::paintEvent(QPaintEvent* event) {
    const auto now = looks();
    QPainter p(this);
    const qreal ratio = ratioOf(p);
    for (int k = 0; k < kCells; ++k) {
        const QRect cell = cellRect(k);
        // Only cells in the exposed region are drawn and recorded in shown_, so shown_ keeps
        // matching what is actually on screen.
        if (!event->region().intersects(cell)) continue;
        const auto look = now[static_cast<std::size_t>(k)];
        // The source rectangle is in the field image's device pixels: the cell's position and size
        // times the ratio. At ratio 2, the cell at (kCell, 0) is read from (2 * kCell, 0) with
        // side 2 * kCell.
        const QRectF source(QPointF(cell.topLeft()) * ratio, QSizeF(cell.size()) * ratio);
        p.drawImage(cell.topLeft(), ledField(look, ratio), source);
        shown_[static_cast<std::size_t>(k)] = look;
    }
}

CaptureWidget::CaptureWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // No background is painted for this layer, so the grid beneath stays visible through it.
    setAttribute(Qt::WA_NoSystemBackground);
    // Reached with Tab, so that a click on the grid leaves Space to the window (Start/Stop).
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("LED grid"));
}

// The cursor is drawn only while this widget has the keyboard focus.
bool CaptureWidget::cursorShown() const { return hasFocus(); }

namespace {

bool isGridKey(const QKeyEvent* key) {
    // Any modifier other than the keypad one rejects the key, so Shift or Ctrl with an arrow still
    // reaches the window. The keypad's Enter still counts as a grid key.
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
    // Arrow moves are clamped at the edges, so the cursor never leaves the grid; Left at column 0
    // stays at column 0.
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
            // Sends the cell's centre, e.g. (kCell * 3.5, kCell * 2.5) for row 2, column 3. No
            // button is reported held, so listeners treat it as a hover before the toggle.
            emit moved(QPointF(kCell * column + kCell / 2.0, kCell * row + kCell / 2.0), false);
            emit keyToggled();
            break;
    }
    cursor_ = cellIndex(row, column);
    // Repaints so the cursor ring follows the new cell.
    update();
}

void CaptureWidget::focusInEvent(QFocusEvent* event) {
    // Gaining or losing focus shows or hides the cursor, so the widget must be repainted.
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
    // Draws a white two-pixel ring inset by one pixel, under a thin blue ring on the cell's edge.
    p.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 3, 3);
    p.setPen(QPen(QColor(20, 90, 220), 1.0));
    p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
}

}  // namespace glint
