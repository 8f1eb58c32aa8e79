// Finding a path's archive, loose-or-archive priority, path forms, the
// last-archive cache, archive streams and finds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_dir.h"
#include "archive/archive_encode.h"
#include "archive/file_read.h"
#include "archive_fixture.h"

namespace {

class ArchiveLookupTest : public ArchiveFolderTest {
 protected:
  void SetUp() override {
    ArchiveFolderTest::SetUp();
    SetArchiveKeyString("the key");
    options_.keyString = "the key";
  }

  // data.dat beside the data folder, holding the game's usual kinds of files.
  void PutDataArchive() {
    PutArchive("data.dat",
               PackFolder("", {PackFile("IMG3.PNG", Bytes("archive img3")), PackFile("e.dat", Repetitive(3000, 1)),
                               PackFile("extra.data", Noise(500, 2))},
                          {PackFolder("img_map", {PackFile("img_map1.PNG", Bytes("tile one")),
                                                  PackFile("img_map2.PNG", Bytes("tile two")),
                                                  PackFile("water1.PNG", Bytes("water"))})}),
               options_);
  }

  ArchivePackOptions options_;
};

TEST_F(ArchiveLookupTest, LooseFilesFirstShadowArchiveEntries) {
  PutDataArchive();
  Put("data/img3.png", Bytes("loose img3"));
  SetArchivePriority(1);
  EXPECT_EQ(ReadThrough("data\\img3.png"), Bytes("loose img3"));
  // Not loose: the archive serves it.
  EXPECT_EQ(ReadThrough("data\\e.dat"), Repetitive(3000, 1));
  EXPECT_EQ(ReadThrough("data\\img_map\\img_map2.PNG"), Bytes("tile two"));
  bool ok = true;
  ReadThrough("data\\nothing.png", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(ArchiveLookupTest, ArchiveFirstNeverFallsBackToTheLooseFile) {
  PutDataArchive();
  Put("data/img3.png", Bytes("loose img3"));
  Put("data/only_loose.txt", Bytes("loose"));
  SetArchivePriority(0);
  EXPECT_EQ(ReadThrough("data\\img3.png"), Bytes("archive img3"));
  EXPECT_EQ(ReadThrough("data\\extra.data"), Noise(500, 2));
  bool ok = true;
  ReadThrough("data\\only_loose.txt", &ok);
  EXPECT_FALSE(ok);
  // A folder with no archive anywhere above it: the loose file.
  Put("other/x.txt", Bytes("plain"));
  EXPECT_EQ(ReadThrough("other\\x.txt"), Bytes("plain"));
  EXPECT_EQ(ReadThrough("top.txt", &ok), std::vector<uint8_t>());
  EXPECT_FALSE(ok);
}

TEST_F(ArchiveLookupTest, ExtraDataComesFromTheArchiveAloneOrTheLooseFolderAlone) {
  // The start-up read: archive first, so an archive that exists must hold it.
  Put("data/extra.data", Bytes("loose blob"));
  SetArchivePriority(0);
  EXPECT_EQ(ReadThrough("data\\extra.data"), Bytes("loose blob"));  // no archive yet
  PutDataArchive();
  gArchiveState.lastArchivePrefixLength = 0;
  EXPECT_EQ(ReadThrough("data\\extra.data"), Noise(500, 2));
  EXPECT_EQ(FileRead_size("data\\extra.data"), 500);
}

TEST_F(ArchiveLookupTest, PathFormsCaseAndSeparators) {
  PutDataArchive();
  mkdir("data", 0755);
  mkdir("data/sub", 0755);
  const char* forms[] = {"data\\img3.PNG",   "data/img3.png",       "./data/img3.PNG",     "DATA\\Img3.png",
                         "data\\.\\img3.PNG", "data\\sub\\..\\img3.PNG", "data//img3.PNG", "data\\img_map\\..\\img3.png"};
  for (const char* f : forms) EXPECT_EQ(ReadThrough(f), Bytes("archive img3")) << f;
  // The archive file itself found without case, and an absolute path under
  // the game's folder.
  ASSERT_EQ(rename("data.dat", "DATA.DAT"), 0);
  TerminateArchiveDir();
  gArchiveState.lastArchivePrefixLength = 0;
  EXPECT_EQ(ReadThrough("data\\img_map\\IMG_MAP1.png"), Bytes("tile one"));
  std::string absolute = dir_ + "/data/img3.png";
  EXPECT_EQ(ReadThrough(absolute.c_str()), Bytes("archive img3"));
  // A path that names a folder of the archive opens nothing.
  bool ok = true;
  ReadThrough("data\\img_map", &ok);
  EXPECT_FALSE(ok);
  ReadThrough("data\\img_map\\missing\\x.png", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(ArchiveLookupTest, LooseFilesAreFoundWithoutCase) {
  Put("data/img_map/Img_Map7.png", Bytes("seven"));
  EXPECT_EQ(ReadThrough("DATA\\IMG_MAP\\img_map7.PNG"), Bytes("seven"));
  EXPECT_EQ(FileRead_size("data/img_map/IMG_MAP7.PNG"), 5);
  EXPECT_EQ(FileRead_size("data\\img_map\\none.png"), -1);
  // A folder is no file.
  bool ok = true;
  ReadThrough("data\\img_map", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(ArchiveLookupTest, AnOuterFolderArchiveServesEveryPathUnderIt) {
  PutArchive("pack.dat",
             PackFolder("", {}, {PackFolder("data", {PackFile("x.png", Bytes("outer x"))},
                                            {PackFolder("sub", {PackFile("y.png", Bytes("outer y"))})})}),
             options_);
  mkdir("pack", 0755);
  EXPECT_EQ(ReadThrough("pack\\data\\x.png"), Bytes("outer x"));
  EXPECT_EQ(ReadThrough("pack\\data\\sub\\Y.PNG"), Bytes("outer y"));
}

TEST_F(ArchiveLookupTest, NoArchiveIsTakenFromAboveTheGamesFolder) {
  // An archive named after the game's own folder lies in the folder above,
  // which the player may not control: it is never used.
  std::string game = dir_ + "/game";
  mkdir(game.c_str(), 0755);
  PutArchive("game.dat", PackFolder("", {}, {PackFolder("data", {PackFile("x.png", Bytes("intruder"))})}), options_);
  ASSERT_EQ(chdir(game.c_str()), 0);
  bool ok = true;
  ReadThrough("data\\x.png", &ok);
  EXPECT_FALSE(ok);
  ReadThrough("..\\game\\data\\x.png", &ok);
  EXPECT_FALSE(ok);
  std::string absolute = game + "/data/x.png";
  ReadThrough(absolute.c_str(), &ok);
  EXPECT_FALSE(ok);
  SetArchivePriority(0);
  ReadThrough("data\\x.png", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(ArchiveLookupTest, TheExtensionSettingNamesTheCandidates) {
  PutArchive("data.DXA", PackFolder("", {PackFile("x.txt", Bytes("dxa"))}), options_);
  PutArchive("data.pak", PackFolder("", {PackFile("x.txt", Bytes("pak"))}), options_);
  SetArchiveExtension("pak");
  EXPECT_EQ(ReadThrough("data\\x.txt"), Bytes("pak"));
  for (std::string ext : {std::string(), std::string(64, 'e')}) {
    SetArchiveExtension(ext.c_str());
    EXPECT_EQ(gArchiveState.archiveExtension[0], '\0');
    gArchiveState.lastArchivePrefixLength = 0;
    EXPECT_EQ(ReadThrough("data\\x.txt"), Bytes("dxa"));
  }
  SetArchiveExtension(std::string(63, 'e').c_str());
  EXPECT_EQ(std::strlen(gArchiveState.archiveExtension), 63u);
}

TEST_F(ArchiveLookupTest, TheKeyStringSetting) {
  SetArchiveKeyString("0123456789abcdefXYZ");
  EXPECT_STREQ(gArchiveState.archiveKeyString, "0123456789ab");
  EXPECT_EQ(gArchiveState.archiveKeySet, 1);
  options_.keyString = "0123456789ab";
  PutDataArchive();
  EXPECT_EQ(ReadThrough("data\\IMG3.PNG"), Bytes("archive img3"));
  SetArchiveKeyString(nullptr);
  EXPECT_EQ(gArchiveState.archiveKeySet, 0);
}

TEST_F(ArchiveLookupTest, AStillOpenArchiveIsNotReadAgain) {
  PutDataArchive();
  EXPECT_EQ(ReadThrough("data\\e.dat"), Repetitive(3000, 1));
  EXPECT_EQ(gArchiveState.archiveCount, 1);
  // Damage the head block on disk: only a fresh read of it would notice.
  std::vector<uint8_t> file = ReadFileBytes("data.dat");
  uint32_t headOffset;
  std::memcpy(&headOffset, file.data() + 12, 4);
  ArchiveKey key;
  MakeArchiveKey("the key", &key);
  ApplyArchiveKey(4, &headOffset, 12, key);
  for (size_t i = headOffset; i < file.size(); ++i) file[i] ^= 0x5A;
  WriteFileBytes("data.dat", file);
  // After the last stream closed, a new open under the same folder reuses
  // the archive held in memory (the cache) and reads its entries.
  EXPECT_EQ(ReadThrough("data\\img_map\\img_map1.PNG"), Bytes("tile one"));
  EXPECT_EQ(gArchiveState.archiveCount, 1);
  // Once swept, the damaged head is read and refused.
  TerminateArchiveDir();
  EXPECT_EQ(gArchiveState.archiveCount, 0);
  bool ok = true;
  ReadThrough("data\\img_map\\img_map1.PNG", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(ArchiveLookupTest, TheLastArchiveServesItsFolderBeforeOuterCandidates) {
  mkdir("game", 0755);
  PutArchive("game/data.dat", PackFolder("", {PackFile("x.png", Bytes("inner"))}), options_);
  EXPECT_EQ(ReadThrough("game\\data\\x.png"), Bytes("inner"));
  // An outer archive appearing later would win a fresh search (outermost
  // first); the cache keeps the archive found for this folder.
  PutArchive("game.dat", PackFolder("", {}, {PackFolder("data", {PackFile("x.png", Bytes("outer"))})}), options_);
  EXPECT_EQ(ReadThrough("game\\data\\x.png"), Bytes("inner"));
  gArchiveState.lastArchivePrefixLength = 0;
  EXPECT_EQ(ReadThrough("game\\data\\x.png"), Bytes("outer"));
}

TEST_F(ArchiveLookupTest, StreamFunctionsOnStoredAndPackedEntries) {
  std::vector<uint8_t> text = Repetitive(10000, 4);
  for (int compress = 0; compress <= 1; ++compress) {
    SCOPED_TRACE(compress ? "packed" : "stored");
    options_.compress = compress;
    PutArchive("data.dat", PackFolder("", {PackFile("t.txt", text)}), options_);
    TerminateArchiveDir();
    gArchiveState.lastArchivePrefixLength = 0;
    StreamHandle s = ArchiveDirOpen("data\\t.txt", 0, 1, 0);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(gArchiveState.openFiles[s & 0x0FFFFFFF]->isArchive, 1);
    EXPECT_EQ(gArchiveState.openFiles[s & 0x0FFFFFFF]->stream.decoded != nullptr, compress == 1);
    uint8_t buf[16];
    EXPECT_EQ(ArchiveDirSeek(s, -6, kSeekEnd), 0);
    EXPECT_EQ(ArchiveDirTell(s), 9994);
    // Blocks of 4 with 6 bytes left: the partial second block is read, not counted.
    EXPECT_EQ(ArchiveDirRead(buf, 4, 2, s), 1u);
    EXPECT_EQ(std::memcmp(buf, text.data() + 9994, 6), 0);
    EXPECT_EQ(ArchiveDirEof(s), 0);
    EXPECT_EQ(ArchiveDirRead(buf, 1, 1, s), 0u);
    EXPECT_EQ(ArchiveDirEof(s), -1);
    EXPECT_EQ(ArchiveDirSeek(s, 100000, kSeekSet), 0);
    EXPECT_EQ(ArchiveDirTell(s), 10000);  // clamped to the size
    EXPECT_EQ(ArchiveDirEof(s), 0);
    EXPECT_EQ(ArchiveDirSeek(s, -20000, kSeekCur), 0);
    EXPECT_EQ(ArchiveDirTell(s), 0);
    EXPECT_EQ(ArchiveDirSeek(s, 100, 7), 0);  // another origin counts from the start
    EXPECT_EQ(ArchiveDirTell(s), 100);
    EXPECT_EQ(ArchiveDirRead(buf, 0, 5, s), 0u);
    EXPECT_EQ(ArchiveDirRead(buf, 8, 2, s), 2u);
    EXPECT_EQ(std::memcmp(buf, text.data() + 100, 16), 0);
    EXPECT_EQ(ArchiveDirIdleCheck(s), 1);
    EXPECT_EQ(ArchiveDirClose(s), 0);
    // The slot is free again: every call on it reports an empty slot.
    EXPECT_EQ(ArchiveDirTell(s), -1);
    EXPECT_EQ(ArchiveDirSeek(s, 0, 0), -1);
    EXPECT_EQ(ArchiveDirEof(s), -1);
    EXPECT_EQ(ArchiveDirRead(buf, 1, 1, s), 0u);
    EXPECT_EQ(ArchiveDirClose(s), -1);
    EXPECT_EQ(FileRead_size("data\\t.txt"), 10000);
    // References: one per open stream, released on close; the archive stays open.
    StreamHandle a = ArchiveDirOpen("data\\t.txt", 0, 1, 0);
    StreamHandle b = ArchiveDirOpen("data\\t.txt", 0, 1, 0);
    int index = gArchiveState.openFiles[a & 0x0FFFFFFF]->archiveIndex;
    EXPECT_EQ(gArchiveState.archives[index]->refCount, 2);
    ArchiveDirClose(a);
    ArchiveDirClose(b);
    EXPECT_EQ(gArchiveState.archives[index]->refCount, 0);
    EXPECT_EQ(gArchiveState.archiveCount, 1);
  }
}

TEST(ArchiveWildcard, Matches) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*", "IMG3.PNG", true},     {"*", "", true},
      {"*.PNG", "IMG3.PNG", true}, {"*.PNG", "IMG3.WAV", false},
      {"*.png", "IMG3.PNG", true}, {"IMG?.PNG", "IMG3.PNG", true},
      {"IMG?.PNG", "IMG.PNG", false}, {"IMG3.PNG?", "IMG3.PNG", false},
      {"IMG*", "IMG3.PNG", true},  {"IMG3.PNG*", "IMG3.PNG", false},  // a final "*" takes one character or more
      {"I*G", "IMG", true},        {"*G", "IMGG", false},              // no backtracking: "*" stops at the first G
      {"?", "", false},            {"", "", true},
      {"\x96\xE2*", "\x96\xE2\x91\xE8", true}, {"*\x91\xE8", "\x96\xE2\x91\xE8", true},
      {"*\x91\xE8", "\x96\x91\xE8", false},  // 96 91 is one character: its trail byte is no lead of 91 E8
  };
  for (const Case& c : cases) EXPECT_EQ(MatchArchiveWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

std::vector<std::string> FindAll(const char* pattern) {
  std::vector<std::string> names;
  FileInfo info;
  FindHandle f = ArchiveDirFindFirst(pattern, &info);
  if (f == -1) return names;
  do {
    names.push_back(info.name);
  } while (ArchiveDirFindNext(f, &info) == 0);
  EXPECT_EQ(ArchiveDirFindClose(f), 0);
  return names;
}

TEST_F(ArchiveLookupTest, FindsInArchivesAndPlainFolders) {
  PutDataArchive();
  using V = std::vector<std::string>;
  EXPECT_EQ(FindAll("data\\*"), (V{".", "IMG3.PNG", "e.dat", "extra.data", "img_map"}));
  EXPECT_EQ(FindAll("data\\img_map\\*"), (V{".", "..", "img_map1.PNG", "img_map2.PNG", "water1.PNG"}));
  EXPECT_EQ(FindAll("data\\img_map\\img_map?.png"), (V{"img_map1.PNG", "img_map2.PNG"}));
  EXPECT_EQ(FindAll("data\\*.dat*"), (V{"extra.data"}));
  EXPECT_EQ(FindAll("data\\nofolder\\*"), V{});
  EXPECT_EQ(FindAll("data\\*.wav"), V{});
  FileInfo info;
  FindHandle f = ArchiveDirFindFirst("data\\e.dat", &info);
  ASSERT_NE(f, -1);
  EXPECT_EQ(info.isDirectory, 0);
  EXPECT_EQ(info.sizeLow, 3000u);
  EXPECT_EQ(info.sizeHigh, 0u);
  ArchiveDirFindClose(f);
  int index = gArchiveState.lastArchiveIndex;
  EXPECT_EQ(gArchiveState.archives[index]->refCount, 0);  // every find released its reference
  f = ArchiveDirFindFirst("data\\img_map", &info);
  ASSERT_NE(f, -1);
  EXPECT_EQ(info.isDirectory, 1);
  ArchiveDirFindClose(f);

  // No archive: the file system is searched, letters without case.
  Put("loose/B.txt", Bytes("b"));
  Put("loose/a.TXT", Bytes("aa"));
  Put("loose/c.png", Bytes("c"));
  EXPECT_EQ(FindAll("loose\\*.txt"), (V{"B.txt", "a.TXT"}));
  f = ArchiveDirFindFirst("loose\\a.txt", &info);
  ASSERT_NE(f, -1);
  EXPECT_EQ(info.sizeLow, 2u);
  EXPECT_EQ(ArchiveDirFindNext(f, &info), -1);
  EXPECT_EQ(ArchiveDirFindClose(f), 0);
  EXPECT_EQ(ArchiveDirFindClose(f), -1);
}

TEST_F(ArchiveLookupTest, ChangingDirectoriesInsideAnArchive) {
  PutArchive("x.dat", PackFolder("", {PackFile("r.txt", Bytes("r"))},
                                 {PackFolder("a", {PackFile("a.txt", Bytes("a"))},
                                             {PackFolder("b", {PackFile("b.txt", Bytes("b"))})})}),
             options_);
  ArchiveDescriptor d{};
  ASSERT_EQ(OpenArchiveFromFile(&d, (dir_ + "/x.dat").c_str(), "the key"), 0);
  const char* failed = nullptr;
  EXPECT_EQ(ChangeArchiveDirectory(&d, "a\\b", false, &failed), 0);
  uint32_t b = d.currentDirectory;
  EXPECT_EQ(ChangeArchiveDirectory(&d, "..", false, &failed), 0);
  EXPECT_EQ(ChangeArchiveDirectory(&d, ".\\b\\", false, &failed), 0);
  EXPECT_EQ(d.currentDirectory, b);
  EXPECT_EQ(ChangeArchiveDirectory(&d, "\\", false, &failed), 0);
  EXPECT_EQ(d.currentDirectory, 0u);
  EXPECT_EQ(ChangeArchiveDirectory(&d, "..", false, &failed), -1);  // the root has no parent
  const char* path = "a\\zz\\b";
  EXPECT_EQ(ChangeArchiveDirectory(&d, path, false, &failed), -1);
  EXPECT_EQ(failed, path + 2);
  EXPECT_NE(d.currentDirectory, 0u);  // the deepest folder reached, "a"
  ChangeArchiveDirectory(&d, "\\", false, &failed);
  EXPECT_EQ(ChangeArchiveDirectory(&d, path, true, &failed), -1);
  EXPECT_EQ(d.currentDirectory, 0u);
  ArchiveFileEntry e;
  EXPECT_TRUE(FindArchiveFileEntry(&d, "a\\b\\..\\a.txt", &e));
  EXPECT_TRUE(FindArchiveFileEntry(&d, "\\r.txt", &e));
  EXPECT_FALSE(FindArchiveFileEntry(&d, "a\\b", &e));       // a folder is no file
  EXPECT_FALSE(FindArchiveFileEntry(&d, "a", &e));
  EXPECT_FALSE(FindArchiveFileEntry(&d, "zz\\b.txt", &e));  // a missing folder that is not the last component
  EXPECT_EQ(d.currentDirectory, 0u);
  CloseArchive(&d);
}

}  // namespace
