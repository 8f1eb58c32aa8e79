// Whole-file reads and writes of the files beside the program (settings,
// save slots, the report), by game path (CP932, resolved by KitNativePath).
#pragma once

#include <cstddef>
#include <vector>

// The size of the file in bytes, or -1 when it does not exist or cannot be
// examined.
long long GameFileSize(const char* cp932Path);
// Whether anything (a file, a folder) exists under the name.
bool GameFileExists(const char* cp932Path);
// Reads the whole file into out; false when it cannot be opened or read.
bool ReadGameFile(const char* cp932Path, std::vector<unsigned char>& out);
// Writes size bytes as the whole file: into a temporary file beside it,
// flushed to the disk, then renamed over the old file, so that a crash or a
// full disk never leaves a damaged file behind. false when nothing was
// replaced (the old file, if any, is untouched).
bool WriteGameFile(const char* cp932Path, const void* data, size_t size);
// Renames a game file (replacing the target); false when it failed.
bool RenameGameFile(const char* fromCp932Path, const char* toCp932Path);
