// The reference of startup_bench: the least a Qt Widgets program does to show a window. It prints
// the same line as the program does under startup_bench once its window is mapped, then ends.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "bench/startup_probe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(600, 480);
    window.show();
    glint::bench::reportWhenMapped(window);
    return QApplication::exec();
}
