#pragma once

#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "port/backends.h"
#include "port/link.h"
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
        return new QApplication(argc, argv);
    }();
    return *app;
}

class FakeDialogs : public Dialogs {
public:
    std::optional<std::string> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const FileRequest&) override { return std::nullopt; }
    void message(const std::string& title, const std::string& text, MessageIcon) override {
        messages.emplace_back(title, text);
    }
    std::vector<std::pair<std::string, std::string>> messages;
};

class FixedClock : public Clock {
public:
    TimeOfDay now() override { return {12, 34, 56, 0}; }
};

class FixedRandom : public RandomSource {
public:
    double next() override { return 0.5; }
};

// A port that discards every write and counts them.
class CountingPort : public NullPort {
public:
    void write(std::uint16_t, std::uint8_t) override { ++writes; }
    int writes = 0;
};

// A started Form1 of one edition on a port that discards every write, with its window.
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

    CountingPort port;
    PortLink link;
    FakeDialogs dialogs;
    FixedClock clock;
    FixedRandom random;
    Form1 form;
    std::unique_ptr<MainWindow> window;
};

}  // namespace glint::viewtest
