#pragma once

#include "core/edition.h"

namespace glint {

// The whole life of one program: command line, single-instance lock, port, window, shut-down.
int runProgram(Edition edition, int argc, char** argv);

}  // namespace glint
