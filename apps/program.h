#pragma once

#include <functional>

#include "core/edition.h"

namespace glint {

class MainWindow;

// The whole life of one program: command line, single-instance lock, port, window, shut-down.
// `shown`, when given, is called once the window is on screen (tests drive the program with it).
int runProgram(Edition edition, int argc, char** argv, const std::function<void(MainWindow&)>& shown = {});

}  // namespace glint
