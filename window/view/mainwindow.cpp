#include "window/view/mainwindow.h"

#include <QCloseEvent>
#include <QKeySequence>

#include "core/layout.h"
#include "window/view/controltimer.h"
#include "window/view/controlwidgets.h"
#include "window/view/gridwidget.h"
#include "window/view/look.h"
#include "window/view/pictures.h"

namespace glint {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The recovery copy is written this long after the last change.
constexpr int kRecoveryDelayMs = 3000;

// The widget of a control is named after it.
QString widgetName(Ctl id) { return QString::fromUtf8(ctlName(id)); }

// The widest text each label is expected to show, so that its font is chosen once for all of
// them: the fastest rate with a decimal ("20,8 Hz") and a two-digit frame counter.
QString widestText(Ctl label) {
    return label == Ctl::Label1 ? QStringLiteral("20,8 Hz") : QStringLiteral("50/50");
}

}  // namespace

MainWindow::MainWindow(Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName("Form1");
    setWindowIcon(glint::windowIcon());
    // A fixed single border: minimise and close, no maximise.
    if (parent == nullptr) setWindowFlags(fixedWindowFlags());
    setFixedSize(kClientWidth, kClientHeight);
    setFont(windowFont());
    setFocusPolicy(Qt::ClickFocus);
    build();
    recoveryTimer_.setSingleShot(true);
    recoveryTimer_.setInterval(kRecoveryDelayMs);
    connect(&recoveryTimer_, &QTimer::timeout, this, [this] { form_.updateRecovery(); });
    refresh();
}

void MainWindow::build() {
    textTimer_ = new ControlTimer("liveText", form_.state().run.timer(RunTimer::LiveText), this);
    connect(textTimer_, &QTimer::timeout, this, [this] {
        form_.tick(RunTimer::LiveText);
        refresh();
    });
    for (const Control& c : form_.controls().all()) {
        if (c.kind == ControlKind::Timer) {
            auto* t = new ControlTimer(c, this);
            connect(t, &QTimer::timeout, this, [this, n = c.id] {
                form_.timerTick(n);
                refresh();
            });
            timers_.insert(t->objectName(), t);
            continue;
        }
        QWidget* parent = c.parent ? widgets_.value(widgetName(*c.parent), this) : this;
        QWidget* w = makeWidget(c, parent);
        w->setObjectName(widgetName(c.id));
        w->setGeometry(c.x, c.y, c.width, c.height);
        widgets_.insert(w->objectName(), w);
    }
    // The layers of the grid: background, lit cells, and the capture area on top of both.
    if (QWidget* capture = widgets_.value("Image3")) capture->raise();
}

QWidget* MainWindow::makeWidget(const Control& c, QWidget* parent) {
    switch (c.kind) {
        case ControlKind::Frame:
            return new FrameBox(parent);
        case ControlKind::Button: {
            auto* b = new PictureButton(parent);
            connect(b, &QAbstractButton::clicked, this, [this, n = c.id] { forwardClick(n); });
            return b;
        }
        case ControlKind::Label:
            return new CaptionLabel(form_.edition() == Edition::Full, widestText(c.id), parent);
        case ControlKind::Grid:
            grid_ = new GridWidget(form_, parent);
            return grid_;
        case ControlKind::Capture: {
            auto* capture = new CaptureWidget(parent);
            connect(capture, &CaptureWidget::moved, this, [this](QPointF pos, bool held) {
                // The model counts in layout units, 15 to the pixel.
                form_.gridMouseMove(static_cast<float>(pos.x() * 15.0), static_cast<float>(pos.y() * 15.0),
                                    held);
                refresh();
            });
            connect(capture, &CaptureWidget::pressed, this, [this](QPointF pos, bool right) {
                form_.gridMousePress(static_cast<float>(pos.x() * 15.0), static_cast<float>(pos.y() * 15.0),
                                     right);
                refresh();
            });
            connect(capture, &CaptureWidget::keyToggled, this, [this] {
                form_.gridMouseUp();
                refresh();
            });
            connect(capture, &CaptureWidget::released, this, [this](QPointF pos) {
                form_.gridMouseRelease(static_cast<float>(pos.x() * 15.0),
                                       static_cast<float>(pos.y() * 15.0));
                refresh();
            });
            return capture;
        }
        case ControlKind::Picture:
        case ControlKind::Timer:
            break;
    }
    if (c.picture == Pic::Panel) return new PanelWidget(parent);
    // A picture holder: never shown, it only holds the picture that a button takes from it.
    auto* holder = new PictureButton(parent);
    holder->setEnabled(false);
    return holder;
}

void MainWindow::forwardClick(Ctl name) {
    form_.click(name);
    refresh();
}

void MainWindow::refresh() {
    setWindowTitle(qs(form_.titleWithModifiedMark()));
    setWindowModified(form_.isModified());
    if (form_.recoveryStale()) recoveryTimer_.start();
    textTimer_->apply(form_.state().run.timer(RunTimer::LiveText));
    for (const Control& c : form_.controls().all()) {
        if (c.kind == ControlKind::Timer) {
            if (ControlTimer* t = timers_.value(widgetName(c.id))) t->apply(c);
            continue;
        }
        QWidget* w = widgets_.value(widgetName(c.id));
        if (!w) continue;
        switch (c.kind) {
            case ControlKind::Button:
            case ControlKind::Picture:
                if (auto* b = qobject_cast<PictureButton*>(w)) b->setPicture(c.picture);
                w->setToolTip(qs(c.toolTip));
                // The about button has no tool tip; screen readers still need a name for it.
                w->setAccessibleName(c.toolTip.empty() && c.picture == Pic::About ? QStringLiteral("About")
                                                                                  : qs(c.toolTip));
                break;
            case ControlKind::Label:
                static_cast<CaptionLabel*>(w)->setText(qs(c.caption));
                break;
            case ControlKind::Frame:
                static_cast<FrameBox*>(w)->setCaption(qs(c.caption));
                break;
            case ControlKind::Grid:
                static_cast<GridWidget*>(w)->sync();  // only the cells that changed
                break;
            case ControlKind::Capture:
            case ControlKind::Timer:
                break;
        }
        if (w->isHidden() == c.visible) w->setVisible(c.visible);
    }
    emit refreshed();
}

Qt::WindowFlags fixedWindowFlags() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void MainWindow::showEvent(QShowEvent* event) {
    // The window itself takes the keyboard at first, so that no button or the grid catches the
    // window's keys (Space is Start/Stop) before the user moves there with Tab.
    if (window()->focusWidget() == nullptr) setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!form_.confirmClose()) {
        event->ignore();
        refresh();
        return;
    }
    form_.unload();
    event->accept();
}

}  // namespace glint
