#pragma once

#include <functional>

#include "core/edition.h"

namespace glint {

class Form1;
class SystemCalls;

// For test drivers: runs once the window is shown and the event loop has started.
struct ProgramHooks {
    std::function<void(Form1&)> started;
    // Runs just before the start-up questions (the recovery copy, the file named), which run
    // before the event loop.
    std::function<void()> beforeQuestions;
    // False: no guardian process, so that a test sees what the program's own shut-down does.
    bool guardian = true;
    // The system calls of the privileged start (opening the ports, giving privilege up); the
    // real ones when null.
    SystemCalls* systemCalls = nullptr;
};

// The whole life of one program: command line, single-instance lock, port, guardian, privilege,
// window, and the one shut-down that every way of ending goes through.
int runProgram(Edition edition, int argc, char** argv, const ProgramHooks& hooks = {});

}  // namespace glint
