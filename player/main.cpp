// glintboard-player: the matrix without a display, by itself or on a schedule.
#include "player/player_program.h"

int main(int argc, char** argv) { return glint::runPlayer(argc, argv); }
