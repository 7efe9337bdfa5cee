#pragma once

#include <QWidget>
#include <array>

#include "window/form1.h"
#include "window/view/ledfield.h"

namespace glint {

// Image1: the grey panel with 16 x 16 unlit LEDs, columns labelled 1-16 from the left and rows
// 1-16 from the bottom. The LEDs are copied from the unlit LED field.
class PanelWidget : public QWidget {
    Q_OBJECT
public:
    explicit PanelWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Image2: the kCells LED cells over the panel's field, each showing its LED unlit or lit. With the
// onion skin on, the LEDs of up to three earlier frames show faintly where the current frame is
// unlit, fainter the further back; only here on the screen. Each cell is a copy of its cell of the
// LED field of its look, and only the cells whose look changed are painted again (with the field
// of the panel beneath them, copied too).
class GridWidget : public QWidget {
    Q_OBJECT
public:
    GridWidget(const Form1& form, QWidget* parent = nullptr);

    // 0 (off, the default) to 3 frames back.
    void setOnionFrames(int frames);
    [[nodiscard]] int onionFrames() const { return onionFrames_; }
    // Schedules the repaint of the cells whose look differs from what they show.
    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] std::array<CellLook, kCells> looks() const;

    const Form1& form_;
    int onionFrames_ = 0;
    std::array<CellLook, kCells> shown_{};  // what each cell showed when it was last painted
};

// Image3: transparent, on top of the grid; reports pointer moves, button presses and releases
// with the pointer's position (while a button is held, also beyond the widget's edges). It also
// takes the keyboard: a cell cursor, shown while the grid has the focus (reached with Tab), moves
// with the arrow keys, and Space or Enter toggle its cell by reporting a move to the cell's centre
// and a release, exactly as the mouse would.
class CaptureWidget : public QWidget {
    Q_OBJECT
public:
    explicit CaptureWidget(QWidget* parent = nullptr);
    // The cell the keyboard cursor stands on (cellIndex(row, column)), and whether it is shown.
    [[nodiscard]] int cursorCell() const { return cursor_; }
    [[nodiscard]] bool cursorShown() const;

signals:
    void moved(QPointF position, bool buttonHeld);
    void pressed(QPointF position, bool rightButton);
    void released(QPointF position);
    // Space or Enter on the cursor's cell: toggles it as a click does, painting by dragging or not.
    void keyToggled();

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int cursor_ = 0;
};

}  // namespace glint
