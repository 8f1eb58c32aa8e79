// Shared fixture of the archive tests: a fresh temporary folder as the
// current directory, the archive layer reset around each test, and small
// helpers to write files and archives.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/archive_dir.h"
#include "archive/archive_encode.h"
#include "archive/archive_state.h"
#include "archive/file_read.h"

// Gives archive tests byte builders, raw file access and a fixture that isolates each test on disk
// and in the global archive layer. A test typically makes contents with Repetitive or Noise, wraps
// them in pack files and folders, and has PutArchive build and write the archive. ReadThrough then
// fetches a file through the layer for comparison. Paths are relative, so they depend on SetUp
// having moved into the temporary folder.
inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  if (!data.empty()) {
    ASSERT_EQ(std::fwrite(data.data(), 1, data.size(), f), data.size());
  }
  std::fclose(f);
}

// A file that cannot be opened gives an empty vector, the same result as an empty file.
inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::vector<uint8_t> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  int c;
  while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return out;
}

inline ArchivePackFile PackFile(const std::string& name, const std::vector<uint8_t>& data) {
  return ArchivePackFile{name, data, 0, 0};
}

inline ArchivePackFolder PackFolder(const std::string& name, std::vector<ArchivePackFile> files,
                                    std::vector<ArchivePackFolder> folders = {}) {
  return ArchivePackFolder{name, std::move(files), std::move(folders), 0, 0};
}

inline std::vector<uint8_t> BuildOrDie(const ArchivePackFolder& root, const ArchivePackOptions& options) {
  std::vector<uint8_t> out;
  std::string error;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. The test goes on after a failed build.
  EXPECT_TRUE(BuildArchive(root, options, &out, &error)) << error;
  return out;
}

// Bytes that pack well: a repeated text with a counter.
inline std::vector<uint8_t> Repetitive(size_t n, int seed) {
  std::vector<uint8_t> v;
  std::string line;
  for (size_t i = 0; v.size() < n; ++i) {
    // The seed is added after the modulo, so seed 3 cycles through rows 3 to 19.
    line = "row " + std::to_string(i % 17 + seed) + ": the quick brown fox\r\n";
    v.insert(v.end(), line.begin(), line.end());
  }
  // Whole lines are appended, so the last one can overshoot and is cut to exactly n bytes.
  v.resize(n);
  return v;
}

// Bytes that do not pack: a simple generator's output.
inline std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  // The + 1 gives seed 0 a nonzero start; from zero, the shifts and xors below would yield only
  // zeros.
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    v[i] = static_cast<uint8_t>(x >> 24);
  }
  return v;
}

class ArchiveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    // A writable array, since mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/garneo_archive_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    ResetLayer();
  }

  void TearDown() override {
    ResetLayer();
    // Leaves the folder before deleting it; otherwise the next getcwd in SetUp would fail.
    ASSERT_EQ(chdir(oldCwd_.c_str()), 0);
    std::string cmd = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  static void ResetLayer() {
    ChangeStreamFunction(nullptr);
    SetUseArchiveFlag(1);
    SetArchiveExtension("dat");
    SetArchiveKeyString(nullptr);
    SetArchivePriority(1);
    gArchiveState.lastArchivePrefixLength = 0;
    TerminateArchiveDir();
  }

  // Writes a file under the test folder, making its folders.
  void Put(const std::string& rel, const std::vector<uint8_t>& data) {
    for (size_t i = 0; i < rel.size(); ++i) {
      // For "a/b/c.dat" this makes "a", then "a/b". The result is ignored because a folder may
      // already exist.
      if (rel[i] == '/') mkdir(rel.substr(0, i).c_str(), 0755);
    }
    WriteFileBytes(rel, data);
  }

  void PutArchive(const std::string& rel, const ArchivePackFolder& root, const ArchivePackOptions& options = {}) {
    Put(rel, BuildOrDie(root, options));
  }

  // Reads a whole file through FileRead; empty with ok false when it cannot be opened.
  static std::vector<uint8_t> ReadThrough(const char* path, bool* ok = nullptr) {
    std::vector<uint8_t> out;
    int h = FileRead_open(path, 0);
    // ok reports only whether the open succeeded, which tells an empty file from one that could
    // not be opened.
    if (ok) *ok = h > 0;
    if (h <= 0) return out;
    uint8_t buf[1000];
    long long n;
    while ((n = FileRead_read(buf, sizeof buf, h)) > 0) out.insert(out.end(), buf, buf + n);
    FileRead_close(h);
    return out;
  }

  std::string oldCwd_;
  std::string dir_;
};
