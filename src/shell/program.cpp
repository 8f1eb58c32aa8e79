#include "shell/program.h"

// Start-up and the main loops arrive with the shell core.
int WinMain() { return 0; }
