#pragma once

#include <QWidget>

#include "window/form1.h"

namespace glint {

// Image1: the grey panel with 16 x 16 unlit LEDs, columns labelled 1-16 from the left and rows
// 1-16 from the bottom.
class PanelWidget : public QWidget {
    Q_OBJECT
public:
    explicit PanelWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Image2: the 256 lit-LED cells, each drawn exactly over its unlit LED of the panel.
class GridWidget : public QWidget {
    Q_OBJECT
public:
    GridWidget(const Form1& form, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Form1& form_;
};

// Image3: transparent, on top of the grid; reports pointer moves and button releases.
class CaptureWidget : public QWidget {
    Q_OBJECT
public:
    explicit CaptureWidget(QWidget* parent = nullptr);

signals:
    void moved(QPointF position);
    void released();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Draws one LED of a 16 x 16 pixel cell.
void paintLed(QPainter& painter, const QRectF& cell, bool lit);

}  // namespace glint
