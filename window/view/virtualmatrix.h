#pragma once

#include <QTimer>
#include <QWidget>

#include "port/virtual_port.h"

namespace glint {

// "Virtual matrix": a window of its own that shows what the board would light, for machines
// without a matrix. Each LED glows with the share of recent time it was lit; a steadily scanned
// LED (lit one row time in sixteen) shows at full strength. Below the LEDs, the measured refresh
// rate. Repaints about 30 times a second.
class VirtualMatrixWindow : public QWidget {
    Q_OBJECT
public:
    explicit VirtualMatrixWindow(BoardView& board, QWidget* parent = nullptr);

    // The glow of an LED lit for `share` of the time, 0..1.
    static double glowOf(float share);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    BoardView& board_;
    BoardSnapshot shot_;
    QTimer timer_;
};

}  // namespace glint
