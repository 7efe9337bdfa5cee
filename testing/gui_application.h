#pragma once

#include <QGuiApplication>

namespace glint::test {

// One QGuiApplication for a test program whose code draws text (fonts need one), headless.
inline void needGuiApplication() {
    static int argc = 1;
    static char name[] = "glintboard_tests";
    static char* argv[] = {name, nullptr};
    static const QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace glint::test
