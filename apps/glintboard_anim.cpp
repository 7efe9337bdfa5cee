/*
 * Starts the shared program in its animation-only edition.
 */
#include "apps/program.h"

int main(int argc, char** argv) { return glint::runProgram(glint::Edition::AnimOnly, argc, argv); }
