/*
 * Test doubles for the port, the dialogs, the clock and the random source. Each one records what
 * the window asked for or hands back an answer that the test set. Tests can then check register
 * writes, file requests and messages with no hardware and no user.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/services.h"
#include "port/port.h"

namespace glint::testing {

using Write = std::pair<int, int>;  // port, value

// Keeps every register write in memory, in order.
struct MemoryPort : Port {
    // Each write is stored as a pair of port and value, in the order the calls came.
    std::vector<Write> writes;
    void write(std::uint16_t port, std::uint8_t value) override { writes.emplace_back(port, value); }
};

struct ScriptedDialogs : Dialogs {
    // Each file dialog takes the front entry; a nullopt entry and an empty queue both read as
    // cancel.
    std::deque<std::optional<std::string>> answers;  // next file dialog results; empty = cancel
    std::vector<FileRequest> requests;
    struct Message {
        std::string title, text;
        MessageIcon icon;
    };
    std::vector<Message> messages;

    // The request is recorded before the answer is looked up, so cancelled dialogs are counted
    // too.
    std::optional<std::string> next(const FileRequest& r) {
        requests.push_back(r);
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> openFile(const FileRequest& r) override { return next(r); }
    std::optional<std::string> saveFile(const FileRequest& r) override { return next(r); }
    void message(const std::string& title, const std::string& text, MessageIcon icon) override {
        messages.push_back({title, text, icon});
    }
};

struct FixedClock : Clock {
    TimeOfDay time{12, 0, 0, 0};
    TimeOfDay now() override { return time; }
};

// Gives the same value on every call until a test changes it.
struct ConstantRandom : RandomSource {
    double value = 0.5;
    double next() override { return value; }
};

// The six writes of the full edition's register reset.
inline const std::vector<Write> kNulreg = {{890, 2}, {888, 0}, {890, 3}, {890, 1}, {888, 0}, {890, 3}};

}  // namespace glint::testing
