// The packer's side: folders of the file system packed and read back through
// the game's FileRead functions with the game's key; names it must refuse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "archive/archive_encode.h"
#include "archive/file_read.h"
#include "archive/unscramble40.h"
#include "archive_fixture.h"

namespace {

// Checks the packer against the game's own reading layer. A folder on disk is loaded into a pack
// tree, written as an archive in each version with and without compression, and read back by the
// paths the game would ask for. The loose folder is renamed after loading, so the data can come
// from the archive alone. A second test gives the packer names, a version and folders that it must
// refuse.
class PackerTest : public ArchiveFolderTest {};

TEST_F(PackerTest, AFolderTreeReadsBackThroughTheGameForEveryVersion) {
  // CP932 paths as the game asks for them, and the files on disk (UTF-8 names).
  const std::map<std::string, std::vector<uint8_t>> files = {
      {"data\\e.dat", Repetitive(2000, 5)},
      {"data\\img3.PNG", Noise(4000, 6)},
      {"data\\img_map\\img_map1.PNG", Repetitive(9000, 7)},
      {"data\\enemy_image\\img_enemy_a1.PNG", Noise(100, 8)},
      {"data\\\x96\xE2\x91\xE8\\\x83\x5C\x83\x74\x83\x67.pzl", Repetitive(700, 9)},  // 問題\ソフト.pzl
  };
  // Names on disk are UTF-8 with forward slashes, while the map's keys are CP932 with backslashes.
  // Loading has to convert them, or the last file would not be found by its key.
  Put("data/e.dat", files.at("data\\e.dat"));
  Put("data/img3.PNG", files.at("data\\img3.PNG"));
  Put("data/img_map/img_map1.PNG", files.at("data\\img_map\\img_map1.PNG"));
  Put("data/enemy_image/img_enemy_a1.PNG", files.at("data\\enemy_image\\img_enemy_a1.PNG"));
  Put("data/\xE5\x95\x8F\xE9\xA1\x8C/\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88.pzl",
      files.at("data\\\x96\xE2\x91\xE8\\\x83\x5C\x83\x74\x83\x67.pzl"));
  ArchivePackFolder root;
  std::string error;
  // The folder's contents become the archive's root, without "data" itself; that part of a path is
  // matched by the archive's name, data.dat.
  ASSERT_TRUE(LoadArchivePackFolder((dir_ + "/data").c_str(), &root, &error)) << error;
  ASSERT_EQ(std::rename("data", "loose"), 0);  // the archive alone serves the game

  unsigned char block[40];
  MakeDefaultArchiveKey(block);
  // Points into block, which therefore has to outlive the loops below.
  const char* gameKey = reinterpret_cast<const char*>(block);
  for (int version = 0; version <= 4; ++version) {
    for (int compress = 0; compress <= 1; ++compress) {
      SCOPED_TRACE("version " + std::to_string(version) + " compress " + std::to_string(compress));
      ArchivePackOptions o;
      o.version = version;
      o.compress = compress;
      o.keyString = gameKey;
      PutArchive("data.dat", root, o);
      // The file is replaced under the same name, so the layer must drop the archive it opened in
      // the previous round, or the reads would use old tables on new data.
      ResetLayer();
      SetArchiveKeyString(gameKey);
      for (int priority = 0; priority <= 1; ++priority) {
        // With no loose files left, both search orders must end at the archive and give the same
        // bytes.
        SetArchivePriority(priority);
        for (const auto& [path, data] : files) {
          EXPECT_EQ(ReadThrough(path.c_str()), data) << path;
          EXPECT_EQ(FileRead_size(path.c_str()), static_cast<long long>(data.size())) << path;
        }
      }
    }
  }
}

TEST_F(PackerTest, NamesThatCannotBeStoredAreRefused) {
  std::vector<uint8_t> out;
  std::string error;
  ArchivePackOptions o;
  // Lookup ignores case, so two names that differ just by case would leave one file out of reach.
  // The error has to name the one that clashed.
  EXPECT_FALSE(BuildArchive(PackFolder("", {PackFile("a.txt", Bytes("1")), PackFile("A.TXT", Bytes("2"))}), o, &out,
                            &error));
  EXPECT_NE(error.find("A.TXT"), std::string::npos);
  // Files and folders share one set of names within a folder, so they clash in the same way.
  EXPECT_FALSE(BuildArchive(PackFolder("", {PackFile("x", {})}, {PackFolder("X", {})}), o, &out, &error));
  // A backslash separates folders in paths, so such a name could not be told from a file b in a
  // folder a.
  EXPECT_FALSE(BuildArchive(PackFolder("", {PackFile("a\\b", Bytes("1"))}), o, &out, &error));
  EXPECT_FALSE(BuildArchive(PackFolder("", {PackFile("", Bytes("1"))}), o, &out, &error));
  o.version = 5;
  EXPECT_FALSE(BuildArchive(PackFolder("", {}), o, &out, &error));
  // Double-byte names whose trail bytes are letters stay apart.
  o.version = 4;
  EXPECT_TRUE(BuildArchive(PackFolder("", {PackFile("\x82\x61", Bytes("1")), PackFile("\x82\x81", Bytes("2"))}), o,
                           &out, &error))
      << error;

  // On disk: a name Shift-JIS cannot hold.
  Put("odd/\xF0\x9F\x98\x80.txt", Bytes("x"));  // an emoji
  ArchivePackFolder root;
  EXPECT_FALSE(LoadArchivePackFolder((dir_ + "/odd").c_str(), &root, &error));
  // A folder that doesn't exist is an error too, not an empty tree.
  EXPECT_FALSE(LoadArchivePackFolder((dir_ + "/none").c_str(), &root, &error));
}

}  // namespace
