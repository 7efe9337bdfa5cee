#pragma once

// A player over the window model, with fakes for the services, a networked panel that keeps what
// it is sent, and a log kept in memory; and the small files the tests play.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "animation/led_format.h"
#include "player/player.h"
#include "player/unattended_dialogs.h"
#include "port/backends.h"
#include "testing/fakes.h"

namespace glint::test {

// One application for the timers, file watches and text fonts of every test of the process, on
// the offscreen platform as in the player.
inline void ensureApp() {
    static int argc = 1;
    static char name[] = "player_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
}

// A networked panel whose trouble the test sets.
class FakePanel : public FrameOutput {
public:
    void send(const PixelFrame& pixels) override {
        std::lock_guard lock(mutex_);
        frames_.push_back(pixels);
    }
    [[nodiscard]] std::string description() const override { return "ddp:panel.test"; }
    [[nodiscard]] std::string problem() const override {
        std::lock_guard lock(mutex_);
        return problem_;
    }
    [[nodiscard]] DarkFrameAct darkFrameAct() const override { return {}; }
    void setProblem(std::string problem) {
        std::lock_guard lock(mutex_);
        problem_ = std::move(problem);
    }

private:
    mutable std::mutex mutex_;
    std::vector<PixelFrame> frames_;
    std::string problem_;
};

// What a log has said, read back from memory.
class LogText {
public:
    LogText() : file_(::open_memstream(&buffer_, &size_)) {}
    ~LogText() {
        std::fclose(file_);
        std::free(buffer_);
    }
    LogText(const LogText&) = delete;
    LogText& operator=(const LogText&) = delete;
    std::FILE* file() { return file_; }
    std::string text() {
        std::fflush(file_);
        return {buffer_, size_};
    }
    int count(const std::string& part) {
        const std::string all = text();
        int n = 0;
        for (std::size_t at = all.find(part); at != std::string::npos; at = all.find(part, at + 1)) ++n;
        return n;
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

struct AppFirst {
    AppFirst() { ensureApp(); }
};

struct PlayerRig : AppFirst {
    explicit PlayerRig(const Player::Settings& settings = {}) : player(form, &feed, log, settings) {
        form.setFrameFeed(&feed);
        form.load();
    }
    static std::vector<std::unique_ptr<FrameOutput>> panelOf(FakePanel*& panel) {
        std::vector<std::unique_ptr<FrameOutput>> outputs;
        auto owned = std::make_unique<FakePanel>();
        panel = owned.get();
        outputs.push_back(std::move(owned));
        return outputs;
    }
    [[nodiscard]] const WindowState& s() const { return form.state(); }
    [[nodiscard]] bool dark() const {
        const auto& store = s().doc.frameStore();
        return s().lptOutputOn == 0 && s().run.animationOn == 0 && s().doc.frameCount() == 1 &&
               std::all_of(store.begin(), store.end(), [](std::uint8_t c) { return c == 0; });
    }

    NullPort port;
    PortLink link{port, Edition::Full};
    FakePanel* panel = nullptr;
    FrameFeed feed{panelOf(panel)};
    fakes::SettableClock clock{TimeOfDay{12, 34, 56, 0}};
    fakes::ScriptedRandom random{0.01};
    LogText logText;
    Log log{"glintboard-player", logText.file(), false};
    UnattendedDialogs dialogs{log};
    Form1 form{Edition::Full, link, nullptr, dialogs, clock, random};
    Player player;
};

// A scratch folder for a test's files, removed at its end.
class Files {
public:
    Files() {
        char pattern[] = "/tmp/glint-player-XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    ~Files() { std::filesystem::remove_all(dir_); }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    [[nodiscard]] std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // An animation whose frame f lights the cells of frames[f].
    std::string led(const std::string& name, const std::vector<std::vector<int>>& frames) const {
        std::vector<std::uint8_t> cells;
        for (const auto& lit : frames) {
            std::vector<std::uint8_t> frame(kCells, 0);
            for (int cell : lit) frame[static_cast<std::size_t>(cell)] = 1;
            cells.insert(cells.end(), frame.begin(), frame.end());
        }
        std::string text;
        appendLedLines(text, cells.data(), cells.size());
        return write(name, text);
    }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << text;
        return path(name);
    }
    std::string folder(const std::string& name) const {
        std::filesystem::create_directory(path(name));
        return path(name);
    }
    [[nodiscard]] const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

}  // namespace glint::test
