#pragma once

#include <QHash>
#include <QTimer>
#include <QWidget>

#include "window/form1.h"

namespace glint {

class ControlTimer;
class GridWidget;

// The Qt view of Form1: one widget per control of the table (objectName = control name,
// accessible name = tool tip), events forwarded to the model, and the whole table re-applied
// after each event. It keeps no state of its own beyond the widgets. Alone it is the whole window;
// inside an AppWindow it is the client area below the menu bar.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Form1& form, QWidget* parent = nullptr);

    // Re-applies everything the model may have changed: caption, visibility, pictures, tool tips,
    // label texts, the grid and the timers.
    void refresh();
    Form1& form() { return form_; }
    GridWidget* grid() const { return grid_; }

signals:
    // After every re-application of the table, so that menus can follow the buttons.
    void refreshed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QWidget* makeWidget(const Control& control, QWidget* parent);
    void forwardClick(Ctl name);

    Form1& form_;
    QHash<QString, QWidget*> widgets_;
    QHash<QString, ControlTimer*> timers_;
    ControlTimer* textTimer_ = nullptr;  // live text, which has no timer on the classic face
    GridWidget* grid_ = nullptr;
    QTimer recoveryTimer_;  // brings the recovery copy up to date a few seconds after a change
};

// The window flags of a fixed single border: minimise and close, no maximise.
Qt::WindowFlags fixedWindowFlags();

}  // namespace glint
