/*
 * Defines the one shell record, zero or default in each member.
 */
#include "shell/shell_state.h"

ShellState gShellState;
