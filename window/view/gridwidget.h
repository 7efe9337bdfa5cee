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

// Image3: transparent, on top of the grid; reports pointer moves and button releases. It also
// takes the keyboard: a cell cursor, shown while the grid has the focus (reached with Tab), moves with the
// arrow keys, and Space or Enter toggle its cell by reporting a move to the cell's centre and a release,
// exactly as the mouse would.
class CaptureWidget : public QWidget {
    Q_OBJECT
public:
    explicit CaptureWidget(QWidget* parent = nullptr);
    // The cell the keyboard cursor stands on (row * 16 + column), and whether it is shown.
    [[nodiscard]] int cursorCell() const { return cursor_; }
    [[nodiscard]] bool cursorShown() const;

signals:
    void moved(QPointF position);
    void released();

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int cursor_ = 0;
};

// Draws one LED of a 16 x 16 pixel cell.
void paintLed(QPainter& painter, const QRectF& cell, bool lit);

}  // namespace glint
