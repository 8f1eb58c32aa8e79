// Temporary files (private folder, private files, removed at exit), the file
// writes that fill them, DeleteFileA, the compiled-in MIDI resources and the
// DirectMusic stand-in.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/audio_fixtures.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/win32.h"

namespace {

using namespace audio_fixtures;

// Lists the names in a folder without "." and "..", in whatever order readdir gives, so callers
// compare counts or a single name. A folder that can't be opened gives the same empty list as an
// empty one.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
  closedir(d);
  return names;
}

// Uses lstat, so a symbolic link would report its own mode and not its target's. A path that can't
// be read gives 0, which none of the expected modes equals.
mode_t Mode(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Trailing slashes go first, so "/a/b/" and "/a/b" both give "/a"; without that step the first
// would give "/a/b". The result has no slash at its end.
std::string Parent(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path.substr(0, path.rfind('/'));
}

// Points TMPDIR at a scratch folder for each test, so whatever the kit leaves behind can be found
// by listing root_.
class TempFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before setenv runs, since changing the environment may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv("TMPDIR")) oldTmp_ = old;
    setenv("TMPDIR", root_.path().c_str(), 1);
    // Forgets a folder made before this test, so the next GetTempPathA makes a new one under the
    // TMPDIR just set.
    KitRemoveTempFiles();
  }
  void TearDown() override {
    // Runs while root_ still exists; the scratch folder is a member and goes only after TearDown.
    KitRemoveTempFiles();
    if (oldTmp_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    }
  }
  std::string TempDir() {
    char buf[MAX_PATH];
    const DWORD n = GetTempPathA(MAX_PATH, buf);
    EXPECT_GT(n, 0u);
    // On success the returned length leaves out the terminator, unlike the size told for a buffer
    // that is too small.
    EXPECT_EQ(std::strlen(buf), n);
    return buf;
  }
  // The number 0 asks for a unique name and for the file itself to be created, so each call adds
  // one entry to the folder.
  std::string NewTempFile(const std::string& dir, const char* prefix = "Abc") {
    char path[MAX_PATH];
    EXPECT_NE(GetTempFileNameA(dir.c_str(), prefix, 0, path), 0u);
    return path;
  }

  ScratchDir root_;
  std::string oldTmp_;
};

TEST_F(TempFiles, FolderAndFilesArePrivateAndUnpredictable) {
  const std::string dir = TempDir();
  ASSERT_EQ(dir.back(), '/');
  EXPECT_EQ(Parent(dir), root_.path());
  EXPECT_EQ(Mode(dir), 0700u);
  struct stat st {};
  ASSERT_EQ(lstat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, getuid());

  const std::string a = NewTempFile(dir), b = NewTempFile(dir);
  EXPECT_NE(a, b);
  for (const std::string& f : {a, b}) {
    // Parent drops the slash that dir ends with, so it is put back before comparing.
    EXPECT_EQ(Parent(f) + "/", dir);
    EXPECT_EQ(f.substr(dir.size(), 3), "Abc");
    // At least six characters must follow the three of the prefix.
    EXPECT_GT(f.size(), dir.size() + 3 + 5) << "too little randomness in " << f;
    EXPECT_LT(f.size(), MAX_PATH);
    EXPECT_EQ(Mode(f), 0600u);
    ASSERT_EQ(lstat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
  }
  // A new run gets another folder.
  KitRemoveTempFiles();
  EXPECT_NE(TempDir(), dir);
}

TEST_F(TempFiles, BufferTooSmallWritesNothingAndTellsTheSize) {
  const std::string dir = TempDir();
  char small[4] = "xyz";
  // The size needed counts the terminator: for a folder path of 20 characters this gives 21, where
  // a call that succeeds gives 20.
  EXPECT_EQ(GetTempPathA(sizeof small, small), dir.size() + 1);
  EXPECT_STREQ(small, "xyz");
  EXPECT_EQ(GetTempPathA(0, nullptr), dir.size() + 1);
}

TEST_F(TempFiles, BadArgumentsMakeNoFile) {
  const std::string dir = TempDir();
  char path[MAX_PATH] = "old";
  // A prefix never leads out of the folder.
  ASSERT_NE(GetTempFileNameA(dir.c_str(), "../", 0, path), 0u);
  EXPECT_EQ(Parent(path) + "/", dir);
  ASSERT_NE(GetTempFileNameA(dir.c_str(), nullptr, 0, path), 0u);
  EXPECT_EQ(Parent(path) + "/", dir);
  // One file from the "../" prefix and one from the null prefix; the refused calls below must
  // leave the count at two.
  EXPECT_EQ(Entries(dir).size(), 2u);

  // Only the number 0 is served; another number is refused, and the name still in path from the
  // last success is cleared.
  EXPECT_EQ(GetTempFileNameA(dir.c_str(), "Abc", 5, path), 0u);
  EXPECT_EQ(path[0], '\0');
  EXPECT_EQ(GetTempFileNameA((dir + "missing/").c_str(), "Abc", 0, path), 0u);
  EXPECT_EQ(GetTempFileNameA(nullptr, "Abc", 0, path), 0u);
  EXPECT_EQ(Entries(dir).size(), 2u);
}

TEST_F(TempFiles, RemovedAtExitOnTheClosedWindowPath) {
  // The child runs as the game does: temporary files at start-up, then the
  // window closes, the pump fails and the program exits.
  EXPECT_EXIT(
      {
        KitEnd();
        if (KitInit() != 0) std::exit(3);
        const std::string d = TempDir();
        NewTempFile(d, "mid");
        NewTempFile(d, "MID");
        KitHeadlessRequestClose();
        if (ProcessMessage() == -1) std::exit(0);
        std::exit(4);
      },
      ::testing::ExitedWithCode(0), "");
  // The test body itself made no temporary folder, so an entry here could only have been left by
  // the child; the folder must go along with its two files.
  EXPECT_TRUE(Entries(root_.path()).empty());

  // A file the game deleted itself before the end is no trouble.
  EXPECT_EXIT(
      {
        const std::string d = TempDir();
        const std::string f = NewTempFile(d);
        if (!DeleteFileA(f.c_str())) std::exit(5);
        NewTempFile(d);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(Entries(root_.path()).empty());
}

TEST_F(TempFiles, WritingAFile) {
  const std::string f = NewTempFile(TempDir());
  HANDLE h = CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // Starts at a value no write here produces, so the check below proves that the count was stored.
  DWORD written = 99;
  EXPECT_TRUE(WriteFile(h, "MThd", 4, &written, nullptr));
  EXPECT_EQ(written, 4u);
  EXPECT_TRUE(WriteFile(h, "!", 1, nullptr, nullptr));
  EXPECT_TRUE(CloseHandle(h));
  // The second write goes on where the first stopped: four bytes and one make five.
  EXPECT_EQ(ReadBytes(f), (std::vector<unsigned char>{'M', 'T', 'h', 'd', '!'}));
  // Closed handles and handles never made are refused.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_FALSE(WriteFile(h, "x", 1, &written, nullptr));
  // The count was 4 from the first write; a refused write sets it to 0.
  EXPECT_EQ(written, 0u);
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(CloseHandle(nullptr));

  // Creating again empties the file.
  h = CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_TRUE(ReadBytes(f).empty());
}

TEST_F(TempFiles, CreateFileRefusesWhatTheGameNeverAsks) {
  const std::string target = root_ / "target", link = root_ / "link";
  ASSERT_TRUE(WriteBytes(target, {'k', 'e', 'e', 'p'}));
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  const struct {
    std::string path;
    DWORD access, creation;
  } cases[] = {
      {link, GENERIC_WRITE, CREATE_ALWAYS},  // never through a symbolic link
      {target, GENERIC_READ, CREATE_ALWAYS},
      {target, GENERIC_WRITE | GENERIC_READ, CREATE_ALWAYS},
      {target, GENERIC_WRITE, 3},  // open existing
      {root_ / "missing/file", GENERIC_WRITE, CREATE_ALWAYS},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CreateFileA(c.path.c_str(), c.access, 0, nullptr, c.creation, 0, nullptr), INVALID_HANDLE_VALUE)
        << c.path;
  EXPECT_EQ(CreateFileA(nullptr, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  // CREATE_ALWAYS empties a file it opens, so the unchanged content shows that no refused call,
  // the one through the link included, got as far as opening the target.
  EXPECT_EQ(ReadBytes(target), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
}

TEST_F(TempFiles, DeleteFileGoesThroughTheGamesPaths) {
  ASSERT_TRUE(WriteBytes(root_ / "01.dat", {1}));
  ASSERT_TRUE(WriteBytes(root_ / "01n.dat", {2}));
  mkdir((root_ / "folder").c_str(), 0700);
  // The game's separators and a name differing in case.
  EXPECT_TRUE(DeleteFileA((root_.path() + "\\01.DAT").c_str()));
  // The call above already removed this file under its other spelling, so there is nothing left to
  // delete.
  EXPECT_FALSE(DeleteFileA((root_ / "01.dat").c_str()));
  EXPECT_TRUE(DeleteFileA((root_ / "01n.dat").c_str()));
  EXPECT_FALSE(DeleteFileA((root_ / "folder").c_str()));
  EXPECT_FALSE(DeleteFileA(""));
  EXPECT_FALSE(DeleteFileA(nullptr));
  EXPECT_EQ(Entries(root_.path()), std::vector<std::string>{"folder"});
}

// ---- Resources ---------------------------------------------------------------------

TEST(MidiResources, NamesAndTypesCompareWithoutCase) {
  const HRSRC r = FindResourceA(nullptr, "DATA\\102.MID", "MIDI");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(FindResourceA(nullptr, "data\\102.mid", "midi"), r);
  // The whole name must match: a forward slash, a missing folder part or a missing last letter
  // each fail.
  for (const char* name : {"data/102.mid", "DATA\\500.MID", "102.MID", "DATA\\102.MI", ""})
    EXPECT_EQ(FindResourceA(nullptr, name, "MIDI"), nullptr) << name;
  EXPECT_EQ(FindResourceA(nullptr, "DATA\\102.MID", "WAVE"), nullptr);
  // Numbered names and types (MAKEINTRESOURCE) find nothing and are not read.
  EXPECT_EQ(FindResourceA(nullptr, reinterpret_cast<const char*>(102), "MIDI"), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, "DATA\\102.MID", reinterpret_cast<const char*>(10)), nullptr);
  EXPECT_EQ(FindResourceA(nullptr, nullptr, "MIDI"), nullptr);

  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_EQ(LockResource(nullptr), nullptr);
  // The address of a local variable is not something LoadResource returned, so it is refused and
  // not handed back as data.
  EXPECT_EQ(LockResource(reinterpret_cast<HGLOBAL>(&r)), nullptr);
}

TEST(MidiResources, TheTitleTuneIsAWellFormedMidiFile) {
  const HRSRC r = FindResourceA(nullptr, "DATA\\102.MID", "MIDI");
  ASSERT_NE(r, nullptr);
  const DWORD size = SizeofResource(nullptr, r);
  const auto* p = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, r)));
  ASSERT_NE(p, nullptr);
  // The smallest file with one track is 14 bytes of header, 8 of track header and 4 for a delta
  // time and the end-of-track event: 26. This also keeps the fixed offsets below in range.
  ASSERT_GT(size, 26u);
  const std::vector<unsigned char> bytes(p, p + size);
  EXPECT_EQ(std::memcmp(p, "MThd\0\0\0\6", 8), 0);
  EXPECT_EQ(std::memcmp(p + 14, "MTrk", 4), 0);
  // MIDI lengths are big-endian: bytes 00 00 01 2C give 300. The top byte is widened to DWORD
  // first, so its shift can't run into the sign bit of an int.
  const DWORD trackLen = static_cast<DWORD>(p[18]) << 24 | p[19] << 16 | p[20] << 8 | p[21];
  // The track data starts at 14 + 8 = 22 and must fill the rest, so nothing follows this one
  // track.
  EXPECT_EQ(trackLen, size - 22);
  // The end-of-track event has to be the last thing in the file.
  EXPECT_EQ(std::memcmp(p + size - 3, "\xFF\x2F\x00", 3), 0);
  FreeResource(LoadResource(nullptr, r));
}

TEST_F(TempFiles, TheResourceCopiedToATempFilePlaysThroughTheCommands) {
  // The title screen's fallback: resource -> temporary file -> open.
  KitEnd();
  const std::string f = NewTempFile(TempDir(), "mus");
  const HRSRC r = FindResourceA(nullptr, "data\\102.mid", "MIDI");
  ASSERT_NE(r, nullptr);
  HANDLE h = CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(h, LockResource(LoadResource(nullptr, r)), SizeofResource(nullptr, r), &written, nullptr));
  // Closed before the open command below reads the file by its path.
  ASSERT_TRUE(CloseHandle(h));
  // The path stands unquoted in a command whose words are split at spaces, so it must not contain
  // one.
  const std::string open = "open " + f + " type MPEGvideo alias music";
  EXPECT_EQ(mciSendStringA(open.c_str(), nullptr, 0, nullptr), 0u);
  EXPECT_EQ(mciSendStringA("play music repeat", nullptr, 0, nullptr), 0u);
  EXPECT_EQ(mciSendStringA("close music", nullptr, 0, nullptr), 0u);
  KitEnd();
}

// ---- DirectMusic stand-in ----------------------------------------------------------

TEST(DirectMusicStandIn, NothingIsMadeAndEveryStepSucceeds) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // A non-null start value, so the null check below proves that the call cleared it.
  void* loader = reinterpret_cast<void*>(1);
  // Success is reported although no object is made, so a caller has to test the pointer and not
  // just the result.
  EXPECT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                                         &loader)));
  EXPECT_EQ(loader, nullptr);
  // With nowhere to store the pointer the call fails, the one case here that does.
  EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                                      IID_IDirectMusicPerformance8, nullptr)));
  CoUninitialize();
}

}  // namespace
