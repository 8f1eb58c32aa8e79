// Program entry: the game reads no arguments.
#include "shell/program.h"

int main() { return WinMain(); }
