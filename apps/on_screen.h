#pragma once

#include <functional>

class QWidget;

namespace glint {

// Runs `then` from the event loop once `window` (shown) is first exposed on the screen, or after a
// second on a screen that never says so: what need not hold the window up waits for it.
void whenOnScreen(QWidget& window, std::function<void()> then);

}  // namespace glint
