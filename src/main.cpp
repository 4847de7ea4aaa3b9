// The rubble program: the game in a window, or headless for tests, benchmarks and demos.
#include "game/GameProgram.h"

int main(int argc, char** argv) { return rubble::RunGameProgram(argc, argv); }
