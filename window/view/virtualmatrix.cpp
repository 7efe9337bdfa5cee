/*
 * Shows the board's LED output in a window of its own. A timer runs only while the window is
 * shown; every 33 ms it takes a snapshot from the BoardView and schedules a repaint. paintEvent
 * draws each LED from that snapshot, and glowOf turns each LED's lit share into a brightness.
 * placeBeside acts only while the window is hidden: it restores the geometry that hideEvent saved,
 * or falls back to besidePosition.
 */
#include "window/view/virtualmatrix.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <algorithm>

#include "window/view/pictureart.h"

namespace glint {
namespace {

constexpr int kCell = 24;  // at the first size; the LEDs scale with the window
// Space kept clear around the LED field on every side, in pixels.
constexpr int kMargin = 12;
// Height of the strip below the LEDs that holds the refresh-rate caption.
constexpr int kCaption = 28;
constexpr int kGap = 16;  // between the main window and this one
// QSettings key under which hideEvent saves the geometry and placeBeside restores it.
const QString kGeometryKey = QStringLiteral("virtualMatrix/geometry");

}  // namespace

VirtualMatrixWindow::VirtualMatrixWindow(BoardView& board, QWidget* parent) : QWidget(parent), board_(board) {
    setObjectName("VirtualMatrix");
    setWindowTitle("Virtual matrix");
    setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window still ends the program
    // Opening size: kSide cells of kCell pixels each, a margin on every side and the caption strip
    // below.
    resize(2 * kMargin + kSide * kCell, 2 * kMargin + kSide * kCell + kCaption);
    // Resizing may shrink the LEDs to 8 pixels a cell, no further.
    setMinimumSize(2 * kMargin + kSide * 8, 2 * kMargin + kSide * 8 + kCaption);
    timer_.setTimerType(Qt::PreciseTimer);
    // 33 ms gives about 30 repaints a second; the timer is started only in showEvent.
    timer_.setInterval(33);
    connect(&timer_, &QTimer::timeout, this, &VirtualMatrixWindow::refresh);
    // Takes a first snapshot so a paint before the first tick already has data.
    refresh();
}

double VirtualMatrixWindow::glowOf(float share) {
    // A share of 1/kSide (one row time out of kSide while scanning) maps to full glow. Half of
    // that gives 0.5, and anything above it is capped at 1.
    return std::clamp(static_cast<double>(share) * kSide, 0.0, 1.0);
}

QPoint VirtualMatrixWindow::besidePosition(const QRect& mainWindow, const QSize& size, const QRect& screen) {
    // QRect::right() is the last pixel inside, so right()+1 is the first pixel past the main
    // window. Example: main window at x 1500, 400 wide (right 1899), this window 400 wide, screen
    // 0..1919. x starts at 1916, which overflows, so the next line moves it left to 1500-16-400 =
    // 1084.
    int x = mainWindow.right() + 1 + kGap;
    if (x + size.width() > screen.right() + 1) x = mainWindow.left() - kGap - size.width();
    // The upper bound is never below the lower one, as std::clamp requires, so a window wider than
    // the screen starts at the screen's left edge.
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    // Top edge lines up with the main window's and is kept on the screen the same way.
    const int y = std::clamp(mainWindow.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

void VirtualMatrixWindow::placeBeside(const QRect& mainWindow) {
    // A window already shown stays where it is.
    if (isVisible()) return;
    const QByteArray saved = QSettings().value(kGeometryKey).toByteArray();
    if (!saved.isEmpty() && restoreGeometry(saved)) {
        // A restored place is kept only if its centre lies on a present screen; otherwise
        // placement falls through to beside the main window.
        if (QGuiApplication::screenAt(geometry().center()) != nullptr) return;
    }
    QScreen* screen = QGuiApplication::screenAt(mainWindow.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // Falls back to the primary screen, and with no screen at all to a rect of the window's own
    // size at the origin.
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
    // frameGeometry() includes the window frame, so the frame also stays on the screen.
    move(besidePosition(mainWindow, frameGeometry().size(), area));
}

void VirtualMatrixWindow::showEvent(QShowEvent* event) {
    timer_.start();
    emit shownChanged(true);
    QWidget::showEvent(event);
}

void VirtualMatrixWindow::hideEvent(QHideEvent* event) {
    timer_.stop();
    // Saved on every hide, so the next run's placeBeside finds the latest place and size.
    QSettings().setValue(kGeometryKey, saveGeometry());
    emit shownChanged(false);
    QWidget::hideEvent(event);
}

void VirtualMatrixWindow::refresh() {
    // Keeps the board's latest state for the next paint; update() only schedules that paint.
    shot_ = board_.snapshot();
    update();
}

void VirtualMatrixWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(30, 30, 32));
    // The largest square field of LEDs that fits above the caption, centred.
    const double cell =
        std::max(1.0, std::min(width() - 2.0 * kMargin, height() - 2.0 * kMargin - kCaption) / kSide);
    // Example: a 400 x 440 window leaves 376 pixels across and 440-24-28 = 388 down, so cell =
    // 376/kSide. The field then starts at x 12 and is centred vertically in the 388 pixels above
    // the caption.
    const double left = (width() - cell * kSide) / 2.0;
    const double top = kMargin + (height() - 2.0 * kMargin - kCaption - cell * kSide) / 2.0;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            // Cells are laid out row by row from the field's top-left, and each LED's radius is
            // 0.36 of a cell.
            const QRectF led(left + cell * column, top + cell * row, cell, cell);
            // The same LED as on the main window's grid, lit as brightly as the board lights it.
            art::led(p, led.center(), led.width() * 0.36,
                     glowOf(shot_.brightness[static_cast<std::size_t>(cellIndex(row, column))]));
        }
    }
    // With no passes counted the caption says the board is not scanning; otherwise it shows the
    // rate in the user's locale with one decimal.
    const QString rate =
        shot_.passesPerSecond > 0
            ? QString("Refresh rate: %1 Hz").arg(QLocale().toString(shot_.passesPerSecond, 'f', 1))
            : QString("Refresh rate: not scanning");
    p.setPen(QColor(220, 220, 220));
    // The caption fills the strip directly under the LED field, whatever the window's size.
    p.drawText(QRectF(0, top + cell * kSide, width(), kCaption), Qt::AlignCenter, rate);
}

}  // namespace glint
