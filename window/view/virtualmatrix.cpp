#include "window/view/virtualmatrix.h"

#include <QLocale>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace glint {
namespace {

constexpr int kCell = 24;
constexpr int kMargin = 12;
constexpr int kCaption = 28;

QColor mix(const QColor& dark, const QColor& lit, double t) {
    const auto channel = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(channel(dark.red(), lit.red()), channel(dark.green(), lit.green()),
                  channel(dark.blue(), lit.blue()));
}

void paintGlowingLed(QPainter& p, const QRectF& cell, double glow) {
    const QPointF c = cell.center();
    const qreal r = cell.width() * 0.38;
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
    g.setColorAt(0, mix(QColor(120, 45, 40), QColor(255, 230, 210), glow));
    g.setColorAt(0.4, mix(QColor(80, 16, 14), QColor(255, 50, 35), glow));
    g.setColorAt(1, mix(QColor(45, 8, 6), QColor(180, 10, 5), glow));
    p.setPen(QPen(QColor(25, 8, 8), cell.width() * 0.05));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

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
            paintGlowingLed(p, cell,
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
