// The two temporary music files: made at start-up, they receive the
// program's own copy of a tune when its file cannot be opened.
#pragma once

// Writes three random letters and a terminating zero into out.
void MakeTempPrefix(char* out);
// Makes a new empty file in the temporary folder and writes its path (at most
// 260 bytes) into path; 0, or -1 with path empty after a message box.
int CreateTempFile(char* path);
// Copies the program's "MIDI" resource of the given name into the file at
// gSoundState.tempMusicPath: 0; -2 when the file cannot be written; -3 when there is no
// such resource (the temporary file is then removed and its path emptied).
int ExtractMidiResource(const char* name);
