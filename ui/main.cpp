// The program takes no arguments: only its own name is passed on.
#include "program.h"

int main(int argc, char** argv) { return gearspan::ui::RunProgram(argc > 0 ? argv[0] : "gearspan"); }
