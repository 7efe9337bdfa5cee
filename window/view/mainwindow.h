#pragma once

#include <QHash>
#include <QTimer>
#include <QWidget>

#include "window/form1.h"

namespace glint {

class GridWidget;

// The Qt view of Form1: one widget per control of the table (objectName = control name), events
// forwarded to the model, and the table re-applied after each event. It keeps no state of its own.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Form1& form, QWidget* parent = nullptr);

    // Re-applies everything the model may have changed.
    void refresh();
    Form1& form() { return form_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void applyTimers();

    Form1& form_;
    QHash<QString, QWidget*> widgets_;
    QHash<QString, QTimer*> timers_;
    QHash<QString, unsigned> timerStarts_;
    GridWidget* grid_ = nullptr;
};

}  // namespace glint
