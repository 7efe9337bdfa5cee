#pragma once

#include <QTimer>
#include <QWidget>

#include "port/virtual_port.h"

namespace glint {

// "Virtual matrix": a window of its own that shows what the board would light, for machines
// without a matrix. Each LED glows with the share of recent time it was lit; a steadily scanned
// LED (lit one row time in sixteen) shows at full strength. Below the LEDs, the measured refresh
// rate. Repaints about 30 times a second. It can be resized (the LEDs scale with it), closed and
// shown again, and it keeps its place and size for the next run.
class VirtualMatrixWindow : public QWidget {
    Q_OBJECT
public:
    explicit VirtualMatrixWindow(BoardView& board, QWidget* parent = nullptr);

    // The glow of an LED lit for `share` of the time, 0..1.
    static double glowOf(float share);
    // Where the window goes when it is shown: its remembered place if that is still on a screen,
    // else beside `mainWindow` (right of it, or left when there is no room), always on the screen.
    void placeBeside(const QRect& mainWindow);
    // The place for a window of `size` beside `mainWindow` inside `screen`.
    static QPoint besidePosition(const QRect& mainWindow, const QSize& size, const QRect& screen);

signals:
    void shownChanged(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();

    BoardView& board_;
    BoardSnapshot shot_;
    QTimer timer_;
};

}  // namespace glint
