// What the player is told about his files.
//
// The end of the program when the data set lacks a file the game cannot go
// on without, or holds one it cannot read: the player is told which file and
// what is wrong, and scripts see a failure, never a quiet success. Every such
// place calls EndProgramDataUnreadable; the exit goes through the C library's
// exit, so the exit handlers still write the settings and save the slot being
// played.
//
// The notices of his own files the game had to set right (the controls
// reset, a damaged save kept aside): ShowFileNotice, and play goes on.
#pragma once

// Shows a message box naming the game path `file` (CP932, as the game spells
// it: "data\n.dat") and `problem` (CP932, a short phrase such as
// kDataFileMissing), writes the same line to standard error and ends the program
// with status 1. Returns only when a test has replaced the exit seam; the
// caller then abandons what it was doing and leaves its tables as they were.
void EndProgramDataUnreadable(const char* file, const char* problem);

// The exit status of a data set the game cannot use.
constexpr int kDataUnreadableStatus = 1;

// The phrases for a file that is missing or cannot be opened, and for a
// data archive that cannot be read.
constexpr const char* kDataFileMissing = "ファイルがないか、開けません";
constexpr const char* kDataArchiveDamaged = "壊れているか、途中で切れています";

// A message box with the game's caption telling the player what the game did
// about one of his files; the program goes on.
void ShowFileNotice(const char* text);
