#include "window/view/virtualmatrix.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "window/view/pictureart.h"

namespace glint {
namespace {

constexpr int kCell = 24;
constexpr int kMargin = 12;
constexpr int kCaption = 28;

}  // namespace

VirtualMatrixWindow::VirtualMatrixWindow(BoardView& board, QWidget* parent) : QWidget(parent), board_(board) {
    setObjectName("VirtualMatrix");
    setWindowTitle("Virtual matrix");
    setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window still ends the program
    setFixedSize(2 * kMargin + kSide * kCell, 2 * kMargin + kSide * kCell + kCaption);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(33);
    connect(&timer_, &QTimer::timeout, this, &VirtualMatrixWindow::refresh);
    timer_.start();
    refresh();
}

double VirtualMatrixWindow::glowOf(float share) {
    return std::clamp(static_cast<double>(share) * kSide, 0.0, 1.0);
}

void VirtualMatrixWindow::refresh() {
    shot_ = board_.snapshot();
    update();
}

void VirtualMatrixWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(30, 30, 32));
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const QRectF cell(kMargin + kCell * column, kMargin + kCell * row, kCell, kCell);
            // The same LED as on the main window's grid, lit as brightly as the board lights it.
            art::led(p, cell.center(), cell.width() * 0.36,
                     glowOf(shot_.brightness[static_cast<std::size_t>(cellIndex(row, column))]));
        }
    }
    const QString rate =
        shot_.passesPerSecond > 0
            ? QString("Refresh rate: %1 Hz").arg(QLocale().toString(shot_.passesPerSecond, 'f', 1))
            : QString("Refresh rate: not scanning");
    p.setPen(QColor(220, 220, 220));
    p.drawText(QRect(kMargin, kMargin + kSide * kCell, kSide * kCell, kCaption), Qt::AlignCenter, rate);
}

}  // namespace glint
