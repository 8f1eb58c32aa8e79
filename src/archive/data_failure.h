// The end of the program when the data set lacks a file the game cannot go
// on without, or holds one it cannot read: the player is told which file and
// what is wrong, and scripts see a failure, never a quiet success.
//
// Every such place calls EndProgramDataUnreadable; the exit goes through the
// C library's exit, so the exit handlers still write the settings and save
// the slot being played.
#pragma once

// Shows a message box naming the game path `file` (CP932, as the game spells
// it: "data\n.dat") and `problem` (CP932, a short phrase such as "ファイルが
// ありません"), writes the same line to standard error and ends the program
// with status 1. Returns only when a test has replaced the exit seam; the
// caller then abandons what it was doing and leaves its tables as they were.
void EndProgramDataUnreadable(const char* file, const char* problem);
