#pragma once

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>

#include "port/link.h"
#include "testing/fakes.h"
#include "testing/memory_port.h"
#include "window/form1.h"
#include "window/view/mainwindow.h"

namespace glint::viewtest {

// One QApplication for the whole test program, headless unless a platform was asked for.
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "view_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // The settings (recent files, the virtual matrix's place) go to a scratch folder, never to
        // the user's own.
        QStandardPaths::setTestModeEnabled(true);
        static QTemporaryDir settings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        QCoreApplication::setOrganizationName("glintboard-tests");
        QCoreApplication::setApplicationName("view_tests");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A started Form1 of one edition on a port that keeps its writes, with its window.
struct ViewHarness {
    explicit ViewHarness(Edition edition)
        : link(port, edition), form(edition, link, nullptr, dialogs, clock, random) {
        application();
        form.load();
        window = std::make_unique<MainWindow>(form);
    }

    template <class W = QWidget>
    W* widget(const std::string& name) const {
        return window->findChild<W*>(QString::fromStdString(name));
    }
    template <class W = QWidget>
    W* widget(Ctl id) const {
        return widget<W>(std::string(ctlName(id)));
    }

    fakes::MemoryPort port;
    PortLink link;
    fakes::ScriptedDialogs dialogs;
    fakes::SettableClock clock{TimeOfDay{12, 34, 56, 0}};
    fakes::ScriptedRandom random{0.5};
    Form1 form;
    std::unique_ptr<MainWindow> window;
};

// A widget drawn into an image at a device pixel ratio, on a transparent ground.
inline QImage render(QWidget* w, qreal ratio = 1.0) {
    QImage image(w->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    w->render(&image);
    return image;
}

}  // namespace glint::viewtest
