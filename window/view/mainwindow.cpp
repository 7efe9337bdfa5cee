#include "window/view/mainwindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "window/layout.h"
#include "window/view/gridwidget.h"
#include "window/view/pictures.h"

namespace glint {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

MainWindow::MainWindow(Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName("Form1");
    setWindowIcon(windowIcon());
    setFixedSize(kClientWidth, kClientHeight);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont f = font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    build();
    refresh();
}

void MainWindow::build() {
    const Controls& controls = form_.controls();
    for (const Control& c : controls.all()) {
        const QString name = qs(c.name);
        QWidget* parentWidget = c.parent.empty() ? this : widgets_.value(qs(c.parent), this);
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlKind::Frame: {
            auto* box = new QGroupBox(qs(c.caption), parentWidget);
            w = box;
            break;
        }
        case ControlKind::Button: {
            auto* b = new QToolButton(parentWidget);
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            connect(b, &QToolButton::clicked, this, [this, n = c.name] {
                form_.click(n);
                refresh();
            });
            w = b;
            break;
        }
        case ControlKind::Label: {
            auto* l = new QLabel(parentWidget);
            l->setAlignment(Qt::AlignCenter);
            l->setFrameShape(QFrame::Box);
            l->setAutoFillBackground(true);
            QPalette pal = l->palette();
            if (form_.edition() == Edition::Full) pal.setColor(QPalette::Window, Qt::white);
            l->setPalette(pal);
            QFont lf = l->font();
            lf.setPointSize(12);
            lf.setBold(true);
            l->setFont(lf);
            w = l;
            break;
        }
        case ControlKind::Picture:
            if (c.picture == Pic::Panel) {
                w = new PanelWidget(parentWidget);
            } else {
                w = new QWidget(parentWidget);  // picture holders are never shown
            }
            break;
        case ControlKind::Grid:
            grid_ = new GridWidget(form_, parentWidget);
            w = grid_;
            break;
        case ControlKind::Capture: {
            auto* cap = new CaptureWidget(parentWidget);
            connect(cap, &CaptureWidget::moved, this, [this](QPointF pos) {
                // Layout units are 15 to the logical pixel.
                form_.gridMouseMove(static_cast<float>(pos.x() * 15.0), static_cast<float>(pos.y() * 15.0));
                refresh();
            });
            connect(cap, &CaptureWidget::released, this, [this] {
                form_.gridMouseUp();
                refresh();
            });
            w = cap;
            break;
        }
        case ControlKind::Timer: {
            auto* t = new QTimer(this);
            t->setObjectName(name);
            t->setTimerType(Qt::PreciseTimer);
            connect(t, &QTimer::timeout, this, [this, n = c.name] {
                form_.timerTick(n);
                refresh();
            });
            timers_.insert(name, t);
            timerStarts_.insert(name, 0);
            continue;
        }
        }
        w->setObjectName(name);
        w->setGeometry(c.x, c.y, c.width, c.height);
        widgets_.insert(name, w);
    }
    // Layers of the grid: background, lit cells, then the capture area on top.
    if (auto* cap = widgets_.value("Image3")) cap->raise();
}

void MainWindow::refresh() {
    const Controls& controls = form_.controls();
    setWindowTitle(qs(form_.state().windowCaption));
    for (const Control& c : controls.all()) {
        QWidget* w = widgets_.value(qs(c.name));
        if (!w) continue;
        switch (c.kind) {
        case ControlKind::Button: {
            auto* b = static_cast<QToolButton*>(w);
            b->setToolTip(qs(c.toolTip));
            b->setAccessibleName(c.toolTip.empty() ? QStringLiteral("About") : qs(c.toolTip));
            if (b->property("pic").toInt() != static_cast<int>(c.picture) || b->icon().isNull()) {
                b->setIcon(pictureIcon(c.picture));
                b->setIconSize(pictureSize(c.picture));
                b->setProperty("pic", static_cast<int>(c.picture));
            }
            b->setVisible(c.visible);
            break;
        }
        case ControlKind::Label:
            static_cast<QLabel*>(w)->setText(qs(c.caption));
            w->setVisible(c.visible);
            break;
        case ControlKind::Frame:
            static_cast<QGroupBox*>(w)->setTitle(qs(c.caption));
            w->setVisible(c.visible);
            break;
        case ControlKind::Picture:
            w->setVisible(c.visible);
            break;
        default:
            break;
        }
    }
    if (grid_) grid_->update();
    applyTimers();
}

void MainWindow::applyTimers() {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        const Control& c = form_.controls()[it.key().toStdString()];
        QTimer* t = it.value();
        if (!c.enabled) {
            t->stop();
            continue;
        }
        if (!t->isActive() || timerStarts_.value(it.key()) != c.starts) {
            t->start(c.interval);
            timerStarts_[it.key()] = c.starts;
        }
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    form_.unload();
    event->accept();
}

}  // namespace glint
