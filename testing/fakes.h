#pragma once

// Scripted stand-ins for the services the window model asks for, shared by the tests of every
// folder and by the benchmarks. Standard library only.

#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/services.h"

namespace glint::fakes {

// Counts the register resets the handlers ask for.
class CountingRegisters : public Registers {
public:
    void nulreg() override { ++nulregs; }
    int nulregs = 0;
};

// File dialogs answered from a script, in order; nullopt stands for Cancel, and with no answer left
// a dialog is cancelled. Every request and every message box is kept.
class ScriptedDialogs : public Dialogs {
public:
    struct Message {
        std::string title, text;
        MessageIcon icon = MessageIcon::None;
    };

    std::optional<std::string> openFile(const FileRequest& request) override {
        opened.push_back(request);
        return next();
    }
    std::optional<std::string> saveFile(const FileRequest& request) override {
        saved.push_back(request);
        return next();
    }
    void message(const std::string& title, const std::string& text, MessageIcon icon) override {
        messages.push_back({title, text, icon});
    }
    // Answered from saveChoices in order; with none left, Discard (what the window always did).
    SaveChoice askSaveChanges(const std::string& action) override {
        saveQuestions.push_back(action);
        if (saveChoices.empty()) return SaveChoice::Discard;
        const SaveChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }
    RecoveryChoice offerRecovery(const std::string& text) override {
        recoveryOffers.push_back(text);
        return recoveryChoice;
    }

    std::deque<std::optional<std::string>> answers;
    std::vector<FileRequest> opened, saved;
    std::vector<Message> messages;
    std::deque<SaveChoice> saveChoices;
    std::vector<std::string> saveQuestions;
    RecoveryChoice recoveryChoice = RecoveryChoice::Discard;
    std::vector<std::string> recoveryOffers;

private:
    std::optional<std::string> next() {
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

inline std::ostream& operator<<(std::ostream& os, const ScriptedDialogs::Message& m) {
    return os << m.title << ": " << m.text;
}

// Shows whatever time the test sets (midnight unless told) and counts how often it is read.
class SettableClock : public Clock {
public:
    SettableClock() = default;
    explicit SettableClock(TimeOfDay start) : time(start) {}

    TimeOfDay now() override {
        ++reads;
        return time;
    }
    void set(int hour, int minute, int second, int millisecond = 0) {
        time = {hour, minute, second, millisecond};
    }

    TimeOfDay time{};
    int reads = 0;
};

// Numbers from a script first; after it, `constant` when one is set, else a seeded generator.
// Counts every draw.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    // Every draw past the script gives `value`.
    explicit ScriptedRandom(double value) : constant(value) {}

    double next() override {
        ++draws;
        if (!script.empty()) {
            const double u = script.front();
            script.pop_front();
            return u;
        }
        if (constant) return *constant;
        return dist_(engine_);
    }
    void seed(std::uint64_t value) { engine_.seed(value); }

    std::deque<double> script;
    std::optional<double> constant;
    int draws = 0;

private:
    std::mt19937_64 engine_{12345};
    std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

}  // namespace glint::fakes
