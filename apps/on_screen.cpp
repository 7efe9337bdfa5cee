/*
 * whenOnScreen creates a helper, owned by the window, that watches the window's native handle for
 * an Expose event. It runs the callback once, on a later turn of the event loop, or after 1000 ms
 * whatever happens.
 */
#include "apps/on_screen.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace glint {
namespace {

class WhenOnScreen : public QObject {
public:
    WhenOnScreen(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then)) {
        // windowHandle() is dereferenced without a check, so the window must already have a native
        // handle.
        window.windowHandle()->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this] { run(); });
        if (window.windowHandle()->isExposed()) QTimer::singleShot(0, this, [this] { run(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, this, [this] { run(); });
        return false;
    }

private:
    void run() {
        // Up to three triggers may fire; the first one empties then_, and the others return here.
        if (!then_) return;
        // then_ is moved out and cleared before the call, so a callback that re-enters the event
        // loop cannot run it twice. deleteLater waits for the loop, so `this` stays valid
        // meanwhile.
        const std::function<void()> f = std::move(then_);
        then_ = nullptr;
        deleteLater();
        f();
    }
    static constexpr int kLongestWaitMs = 1000;
    std::function<void()> then_;
};

}  // namespace

void whenOnScreen(QWidget& window, std::function<void()> then) { new WhenOnScreen(window, std::move(then)); }

}  // namespace glint
