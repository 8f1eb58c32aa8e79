// Opening archives: every version round trips through the packer and the
// reader; damaged archives are refused without reading out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_dir.h"
#include "archive/archive_encode.h"
#include "archive/archive_format.h"
#include "archive_fixture.h"

namespace {

// The sample tree: packable and unpackable files, an empty file, nested
// folders and Shift-JIS names (one with a trail byte 0x5C).
ArchivePackFolder SampleTree() {
  // The generators are called with fixed arguments, so SampleFiles can rebuild the same bytes by
  // repeating the calls; a change to a file here has to be made there too. The order of the root
  // entries matters as well: DamagedArchivesAreRefused patches entries 0, 1 and 3 by index.
  return PackFolder(
      "", {PackFile("a.txt", Repetitive(5000, 0)), PackFile("b.bin", Noise(300, 1)), PackFile("empty", {})},
      {PackFolder("sub", {PackFile("c.txt", Repetitive(70000, 2))},
                  {PackFolder("deep", {PackFile("d.txt", Bytes("deep file\r\n"))})}),
       PackFolder("\x96\xE2\x91\xE8",  // 問題
                  {PackFile("\x83\x5C\x83\x74\x83\x67.pzl", Repetitive(900, 3))})});  // ソフト.pzl
}

// Every file of the sample tree by its path inside the archive.
std::map<std::string, std::vector<uint8_t>> SampleFiles() {
  // Folder levels are split by backslashes, but the last path also has the byte 0x5C as the second
  // half of a double-byte character. Splitting at that byte would cut the name in two and the file
  // would not be found.
  return {{"a.txt", Repetitive(5000, 0)},
          {"b.bin", Noise(300, 1)},
          {"empty", {}},
          {"sub\\c.txt", Repetitive(70000, 2)},
          {"sub\\deep\\d.txt", Bytes("deep file\r\n")},
          {"\x96\xE2\x91\xE8\\\x83\x5C\x83\x74\x83\x67.pzl", Repetitive(900, 3)}};
}

// Reads one entry to its end. The result is empty both for an empty file and for an entry that
// can't be opened, so callers tell the two apart by *ok.
std::vector<uint8_t> ReadEntry(ArchiveDescriptor* d, const char* path, bool* ok) {
  ArchiveStream s;
  std::vector<uint8_t> out;
  *ok = OpenArchiveStream(d, path, &s) == 0;
  if (!*ok) return out;
  // The size divides none of the sample lengths, so the last read of a longer file is a partial
  // one: 5000 bytes are six full buffers (4662) and 338 bytes more.
  uint8_t buf[777];
  size_t n;
  while ((n = ReadArchiveStream(&s, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  CloseArchiveStream(&s);
  return out;
}

class ArchiveOpenTest : public ArchiveFolderTest {
 protected:
  // Gives OpenArchiveFromFile a file-system path. Callers take c_str() of the returned temporary,
  // which lives until the end of that full expression, so the pointer must not be kept beyond the
  // call.
  std::string Native(const char* rel) { return dir_ + "/" + rel; }
};

TEST_F(ArchiveOpenTest, EveryVersionRoundTripsStoredAndPackedEntries) {
  for (int version = 0; version <= 4; ++version) {
    for (int compress = 0; compress <= 1; ++compress) {
      SCOPED_TRACE("version " + std::to_string(version) + " compress " + std::to_string(compress));
      ArchivePackOptions o;
      o.version = version;
      o.compress = compress;
      o.keyString = "game key";
      Put("x.dat", BuildOrDie(SampleTree(), o));
      ArchiveDescriptor d{};
      ASSERT_EQ(OpenArchiveFromFile(&d, Native("x.dat").c_str(), "game key"), 0);
      EXPECT_EQ(d.header.version, version);
      EXPECT_EQ(d.charset, version == 4 ? ARCHIVE_CHARSET_SHIFT_JIS : ARCHIVE_CHARSET_DEFAULT);
      int packed = 0;
      for (const auto& [path, data] : SampleFiles()) {
        ArchiveFileEntry e;
        ASSERT_TRUE(FindArchiveFileEntry(&d, path.c_str(), &e)) << path;
        // The comparison adds 1 for an entry that has a packed size; kArchiveNone in that field
        // marks a stored one.
        packed += e.packedSize != kArchiveNone;
        bool ok;
        // The data is compared before ok is looked at, yet both are needed: for "empty", a failed
        // open would also give an empty vector and pass this line.
        EXPECT_EQ(ReadEntry(&d, path.c_str(), &ok), data) << path;
        EXPECT_TRUE(ok) << path;
      }
      // The three longer text files pack; noise, the empty file and the
      // eleven-byte line are stored.
      EXPECT_EQ(packed, version >= 2 && compress ? 3 : 0);
      // Finding nested paths such as sub\deep\d.txt must leave the descriptor's current directory
      // at the root, or the next path would be looked up from the wrong folder.
      EXPECT_EQ(d.currentDirectory, 0u);
      CloseArchive(&d);
      EXPECT_EQ(d.stream, nullptr);
      EXPECT_EQ(d.head, nullptr);
    }
  }
}

// One descriptor serves all the opens here, so a refused open has to leave it empty: otherwise the
// open with the right key would be turned away as well.
TEST_F(ArchiveOpenTest, KeysDecideWhetherAnArchiveOpens) {
  ArchivePackOptions o;
  o.keyString = "right";
  Put("x.dat", BuildOrDie(SampleTree(), o));
  ArchiveDescriptor d{};
  EXPECT_EQ(OpenArchiveFromFile(&d, Native("x.dat").c_str(), "wrong"), -1);
  EXPECT_EQ(OpenArchiveFromFile(&d, Native("x.dat").c_str(), nullptr), -1);
  ASSERT_EQ(OpenArchiveFromFile(&d, Native("x.dat").c_str(), "right"), 0);
  // A descriptor that holds an archive is refused.
  EXPECT_EQ(OpenArchiveFromFile(&d, Native("x.dat").c_str(), "right"), -1);
  CloseArchive(&d);
  EXPECT_EQ(CloseArchive(&d), 0);  // an empty descriptor stays as it is

  // Packed with the second fixed key: opens whatever key string is set, and
  // every read of it uses that key.
  ArchivePackOptions second;
  second.useSecondKey = 1;
  Put("y.dat", BuildOrDie(SampleTree(), second));
  ASSERT_EQ(OpenArchiveFromFile(&d, Native("y.dat").c_str(), "anything"), 0);
  // The descriptor must hold the second key itself, not the one made from "anything", because
  // later reads of entries unscramble with d.key.
  EXPECT_EQ(std::memcmp(d.key.bytes, kArchiveSecondKey, 12), 0);
  bool ok;
  EXPECT_EQ(ReadEntry(&d, "sub\\deep\\d.txt", &ok), Bytes("deep file\r\n"));
  EXPECT_EQ(ReadEntry(&d, "sub\\c.txt", &ok), Repetitive(70000, 2));
  CloseArchive(&d);

  // No key string at all: the default fill.
  Put("z.dat", BuildOrDie(SampleTree(), ArchivePackOptions{}));
  ASSERT_EQ(OpenArchiveFromFile(&d, Native("z.dat").c_str(), nullptr), 0);
  CloseArchive(&d);
  EXPECT_EQ(OpenArchiveFromFile(&d, Native("missing.dat").c_str(), nullptr), -1);
}

// The archive unscrambled, patched as a test needs, and scrambled again.
struct PlainImage {
  std::vector<uint8_t> bytes;
  ArchiveKey key;
  // Copies the four bytes out, since a patched or computed offset need not be aligned. Neither Get
  // nor Set checks bounds: at + 4 must lie within bytes.
  uint32_t Get(size_t at) const {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
  void Set(size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
  // Header words used by the tests: 4 is the size of the head block, 8 the start of the file data,
  // 12 the position of the head block, 16 and 20 the offsets of the file and directory tables.
  uint32_t Head() const { return Get(12); }
  // Table offsets count from the head block, not from the start of the archive. The name table
  // stands at the head block's start, so word 16 is also its size in the packer's layout.
  uint32_t FileTable() const { return Head() + Get(16); }
  uint32_t DirTable() const { return Head() + Get(20); }
  // Entries of versions 0 and 1 have another size, so this must not be used on their images.
  size_t Entry(int i) const { return FileTable() + 44u * static_cast<uint32_t>(i); }  // version 2+
  // Applying the key a second time from position 0 undoes the first, so the same call scrambles
  // and unscrambles. It works on a copy and leaves the plain image as it was.
  std::vector<uint8_t> Scrambled() const {
    std::vector<uint8_t> b = bytes;
    ApplyArchiveKey(b.size(), b.data(), 0, key);
    return b;
  }
};

// Builds an archive with the key string "k" and unscrambles it in memory; tests must open the
// result with "k" again. Compression stays at the option's default, and the damage cases count on
// a.txt being packed.
PlainImage MakePlain(const ArchivePackFolder& tree, int version = 4) {
  ArchivePackOptions o;
  o.version = version;
  o.keyString = "k";
  PlainImage p;
  p.bytes = BuildOrDie(tree, o);
  MakeArchiveKey("k", &p.key);
  ApplyArchiveKey(p.bytes.size(), p.bytes.data(), 0, p.key);
  return p;
}

// Two kinds of damage are told apart. Broken tables or ranges make the whole open fail and leave
// the descriptor empty; a fault that shows just in a packed block lets the archive open, and the
// damaged entry alone is refused.
TEST_F(ArchiveOpenTest, DamagedArchivesAreRefused) {
  const PlainImage good = MakePlain(SampleTree());
  // Root entries: 0 a.txt (packed), 1 b.bin (stored), 2 empty, 3 sub, 4 問題.
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; all they need is
    // reached through the image they are given.
    void (*patch)(PlainImage&);
    bool opens;             // the archive still opens...
    const char* badEntry;   // ...but this entry does not
  };
  const Case cases[] = {
      {"version 5", [](PlainImage& p) { p.bytes[2] = 5; }, false, nullptr},
      {"magic", [](PlainImage& p) { p.bytes[0] = 'Q'; }, false, nullptr},
      {"head block past the end", [](PlainImage& p) { p.Set(4, p.Get(4) + 1); }, false, nullptr},
      {"huge head block", [](PlainImage& p) { p.Set(4, 0xFFFFFFF0u); }, false, nullptr},
      {"data start past the end", [](PlainImage& p) { p.Set(8, 0x7FFFFFFFu); }, false, nullptr},
      {"file table inside the root's record", [](PlainImage& p) { p.Set(16, p.Get(20) + 4); }, false, nullptr},
      {"directory table past the head block", [](PlainImage& p) { p.Set(20, p.Get(4) + 16); }, false, nullptr},
      {"directory table first, file table past the head block",
       [](PlainImage& p) {
         // Word 20 has to take the old file table offset before word 16 is overwritten, or the
         // directory table would land past the head block too and the case would test something
         // else.
         p.Set(20, p.Get(16));
         p.Set(16, p.Get(4) + 44);
       },
       false, nullptr},
      {"no room for the root", [](PlainImage& p) { p.Set(20, p.Get(4) - 8); }, false, nullptr},
      {"root with a parent", [](PlainImage& p) { p.Set(p.DirTable() + 4, 16); }, false, nullptr},
      {"root lists too many entries", [](PlainImage& p) { p.Set(p.DirTable() + 8, 0x10000000u); }, false, nullptr},
      {"root entries past the table", [](PlainImage& p) { p.Set(p.DirTable() + 12, 0xFFFFFF00u); }, false, nullptr},
      {"folder pointing at the root", [](PlainImage& p) { p.Set(p.Entry(3) + 32, 0); }, false, nullptr},
      {"folder pointing at itself",
       [](PlainImage& p) {
         // For a folder entry, the word at 32 is the offset of its record in the directory table.
         // The record's word at 12 is the offset of its first entry in the file table.
         uint32_t sub = p.Get(p.Entry(3) + 32);
         uint32_t first = p.Get(p.DirTable() + sub + 12);
         // Adding 44 steps over c.txt, the first entry of sub, to the entry "deep". Its folder
         // offset now leads back to sub, so a walk down the tree without a check would go round
         // forever.
         p.Set(p.FileTable() + first + 44 + 32, sub);  // sub's folder "deep" -> sub
       },
       false, nullptr},
      {"folder past the directory table", [](PlainImage& p) { p.Set(p.Entry(3) + 32, 0x7FFFFFF0u); }, false, nullptr},
      {"name past the name table", [](PlainImage& p) { p.Set(p.Entry(1), 0x00FFFFFFu); }, false, nullptr},
      {"name longer than the table",
       [](PlainImage& p) {
         // The first word of an entry is its name's offset from the head block. Two bytes of 0xFF
         // at the start of the name record claim a length of 65535 units, far more than the table
         // holds.
         uint32_t name = p.Get(p.Entry(1));
         p.bytes[p.Head() + name] = 0xFF;
         p.bytes[p.Head() + name + 1] = 0xFF;
       },
       false, nullptr},
      {"stored data past the end", [](PlainImage& p) { p.Set(p.Entry(1) + 32, p.Get(p.Entry(1) + 32) + 0x100000); },
       false, nullptr},
      {"stored size past the end", [](PlainImage& p) { p.Set(p.Entry(1) + 36, 0x7FFFFFFFu); }, false, nullptr},
      {"packed size below a block header", [](PlainImage& p) { p.Set(p.Entry(0) + 40, 5); }, false, nullptr},
      {"packed size past the end", [](PlainImage& p) { p.Set(p.Entry(0) + 40, 0x7FFFFFFFu); }, false, nullptr},
      {"contents far larger than a block can make",
       [](PlainImage& p) { p.Set(p.Entry(0) + 36, 0xFFFFFFF0u); }, false, nullptr},
      {"entry size other than the block's", [](PlainImage& p) { p.Set(p.Entry(0) + 36, 5001); }, true, "a.txt"},
      {"block header lies about its size",
       [](PlainImage& p) {
         // For a file entry, the word at 32 counts from the data start in header word 8, so the
         // two together give the block's place in the archive.
         uint32_t at = p.Get(8) + p.Get(p.Entry(0) + 32);
         p.Set(at + 4, p.Get(at + 4) - 1);
       },
       true, "a.txt"},
      {"block copies from before its start",
       [](PlainImage& p) {
         uint32_t at = p.Get(8) + p.Get(p.Entry(0) + 32);
         // A block has eight bytes of header and then its escape byte; the codes begin at offset
         // 9.
         uint8_t esc = p.bytes[at + 8];
         // The first code: escape, a copy of kind 2 (three-byte distance) from far away.
         p.bytes[at + 9] = esc;
         // A code byte above the escape value is stored one higher, so that it can't be mistaken
         // for an escaped literal. With escape 1, kind 2 is written as 3; with escape 200 it is
         // written as 2. Bit 2 is clear, so no length byte follows.
         p.bytes[at + 10] = static_cast<uint8_t>(2 < esc ? 2 : 3);
         // The three distance bytes ask for a copy from about 16 million bytes back, while not one
         // byte has been produced yet.
         p.bytes[at + 11] = p.bytes[at + 12] = p.bytes[at + 13] = 0xFF;
       },
       true, "a.txt"},
  };
  for (const Case& c : cases) {
    // Patches work on a fresh copy, so the damage of one case doesn't carry over to the next.
    PlainImage p = good;
    c.patch(p);
    Put("bad.dat", p.Scrambled());
    ArchiveDescriptor d{};
    int r = OpenArchiveFromFile(&d, Native("bad.dat").c_str(), "k");
    EXPECT_EQ(r, c.opens ? 0 : -1) << c.what;
    if (r != 0) {
      EXPECT_EQ(d.stream, nullptr) << c.what;
      EXPECT_EQ(d.head, nullptr) << c.what;
      continue;
    }
    bool ok;
    // badEntry is set in exactly those cases that open, so it is not null here.
    ReadEntry(&d, c.badEntry, &ok);
    EXPECT_FALSE(ok) << c.what;
    // Damage to one block must not spread: an entry in another folder still reads in full from the
    // same descriptor.
    EXPECT_EQ(ReadEntry(&d, "sub\\deep\\d.txt", &ok), Bytes("deep file\r\n")) << c.what;
    CloseArchive(&d);
  }

  // Cut short anywhere: refused.
  std::vector<uint8_t> whole = good.Scrambled();
  // The short lengths end within or soon after the header; 20 stops right before the directory
  // table offset. The head block runs to the end of the archive, so even one missing byte cuts
  // into it.
  for (size_t len : {size_t{0}, size_t{3}, size_t{8}, size_t{20}, size_t{27}, whole.size() / 2, whole.size() - 1}) {
    Put("cut.dat", std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(len)));
    ArchiveDescriptor d{};
    EXPECT_EQ(OpenArchiveFromFile(&d, Native("cut.dat").c_str(), "k"), -1) << len;
  }
}

// Other packers may lay the directory table before the file table: the
// header fixes both offsets, not their order.
TEST_F(ArchiveOpenTest, FileAndDirectoryTablesMayStandInEitherOrder) {
  for (int version : {0, 2, 4}) {
    SCOPED_TRACE("version " + std::to_string(version));
    PlainImage p = MakePlain(SampleTree(), version);
    const uint32_t head = p.Head();
    // The three sizes follow from the packer's order of names, files, directories: each table ends
    // where the next begins, and the last ends with the head block.
    const uint32_t names = p.Get(16), files = p.Get(20) - names, dirs = p.Get(4) - p.Get(20);
    // Both tables are copied out first because their new places overlap the old ones; moving them
    // directly would overwrite one before it was read.
    std::vector<uint8_t> fileTable(p.bytes.begin() + head + names, p.bytes.begin() + head + names + files);
    std::vector<uint8_t> dirTable(p.bytes.begin() + head + names + files, p.bytes.begin() + head + names + files + dirs);
    std::copy(dirTable.begin(), dirTable.end(), p.bytes.begin() + head + names);
    std::copy(fileTable.begin(), fileTable.end(), p.bytes.begin() + head + names + dirs);
    // With 200 bytes of names, 396 of files and 64 of directories, the file table offset goes from
    // 200 to 264 and the directory table offset from 596 to 200. Offsets inside the records count
    // from their own table or from the head block, so they stay valid.
    p.Set(20, names);
    p.Set(16, names + dirs);
    Put("swapped.dat", p.Scrambled());
    ArchiveDescriptor d{};
    ASSERT_EQ(OpenArchiveFromFile(&d, Native("swapped.dat").c_str(), "k"), 0);
    // The reader has to work out the sizes from whichever table comes next, not from a fixed
    // order; a negative gap would turn into a huge unsigned size.
    EXPECT_EQ(d.nameTableSize, names);
    EXPECT_EQ(d.fileTableSize, files);
    EXPECT_EQ(d.directoryTableSize, dirs);
    for (const auto& [path, data] : SampleFiles()) {
      bool ok;
      EXPECT_EQ(ReadEntry(&d, path.c_str(), &ok), data) << path;
      EXPECT_TRUE(ok) << path;
    }
    CloseArchive(&d);
  }
}

TEST_F(ArchiveOpenTest, VersionOneEntriesAreFortyBytesAndStored) {
  PlainImage p = MakePlain(SampleTree(), 1);
  EXPECT_EQ(p.Get(p.DirTable() + 8), 5u);  // root entry count
  // The root has five entries, sub two, deep one and the Shift-JIS folder one: nine in all, or 360
  // bytes. The root itself has no entry.
  EXPECT_EQ(p.Get(20) - p.Get(16), 40u * 9);  // nine entries of 40 bytes in all
  Put("v1.dat", p.Scrambled());
  ArchiveDescriptor d{};
  ASSERT_EQ(OpenArchiveFromFile(&d, Native("v1.dat").c_str(), "k"), 0);
  EXPECT_EQ(d.entrySize, 40u);
  bool ok;
  // The path differs in case from the packed names, so this also shows that lookup ignores the
  // case of ASCII letters.
  EXPECT_EQ(ReadEntry(&d, "SUB\\Deep\\D.TXT", &ok), Bytes("deep file\r\n"));
  CloseArchive(&d);
}

// Random damage to a valid archive, opened and read through every layer.
// Run under the address sanitizer: nothing may crash or read out of bounds.
TEST_F(ArchiveOpenTest, RandomCorruptionsNeverCrash) {
  mkdir("data", 0755);
  const PlainImage good = MakePlain(SampleTree(), 4);
  const PlainImage good1 = MakePlain(SampleTree(), 1);
  // The seed is fixed and mt19937 gives the same sequence everywhere, so a failing iteration can
  // be repeated.
  std::mt19937 rng(20240611);
  const char* paths[] = {"data\\a.txt", "data\\b.bin", "data\\empty", "data\\sub\\c.txt", "data\\sub\\deep\\d.txt",
                         "data\\sub\\..\\a.txt", "data\\\x96\xE2\x91\xE8\\\x83\x5C\x83\x74\x83\x67.pzl"};
  // Edge values for sizes and offsets: zero, the entry size 44, and numbers around the sign bit
  // and the 32-bit limit. 0xFFFFFFF7 plus 9 wraps to 0, which would slip past a range check done
  // in 32 bits.
  const uint32_t interesting[] = {0, 1, 8, 9, 16, 44, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFF7u};
  SetArchiveKeyString("k");
  int opened = 0;
  for (int iter = 0; iter < 1500; ++iter) {
    PlainImage p = (iter % 4 == 3) ? good1 : good;
    const size_t size = p.bytes.size();
    // Taken before the edits, since one of them may change header word 12 and send the later edits
    // elsewhere.
    const size_t head = p.Head();
    int kind = static_cast<int>(rng() % 4);
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < edits; ++k) {
      // Mostly the head block, where the offsets are; sometimes the data.
      size_t at = (rng() % 4 != 0) ? head + rng() % (size - head) : rng() % size;
      if (kind == 0) {
        p.bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
      } else if (kind == 1 && at + 4 <= size) {
        // Rounds down to a whole word, such as 31 to 28, so that full header and table fields are
        // replaced. Rounding down keeps the four bytes within the bounds just checked.
        p.Set(at & ~size_t{3}, interesting[rng() % std::size(interesting)]);
      } else if (kind == 2 && at + 4 <= size) {
        // Moves the word by -32 to +31, giving offsets that are nearly right. The sum is unsigned,
        // so going below zero wraps.
        p.Set(at, p.Get(at) + static_cast<uint32_t>(rng() % 64) - 32);
      } else {
        // Also takes kinds 1 and 2 when fewer than four bytes are left at the chosen place.
        p.bytes[at] = static_cast<uint8_t>(rng());
      }
    }
    std::vector<uint8_t> file = p.Scrambled();
    if (rng() % 8 == 0) file.resize(rng() % file.size());
    Put("data.dat", file);
    TerminateArchiveDir();  // the next open reads the new file
    // The remembered prefix belongs to the last iteration's archive and must not steer the first
    // lookup in this one.
    gArchiveState.lastArchivePrefixLength = 0;
    SetArchivePriority(iter % 2);
    for (const char* path : paths) {
      int h = FileRead_open(path, 0);
      if (h <= 0) continue;
      ++opened;
      char line[64];
      uint8_t buf[4096];
      FileRead_gets(line, sizeof line, h);
      // Offsets run from -500 to 99499 from any of the three origins, so targets before the start
      // and past the end both occur. The seek may fail; the reads after it must cope either way.
      FileRead_seek(h, static_cast<long long>(rng() % 100000) - 500, static_cast<int>(rng() % 3));
      while (FileRead_read(buf, sizeof buf, h) > 0) {
      }
      FileRead_close(h);
      FileRead_size(path);
    }
    FileInfo info;
    FindHandle f = ArchiveDirFindFirst("data\\sub\\*", &info);
    if (f != -1) {
      while (ArchiveDirFindNext(f, &info) == 0) {
      }
      ArchiveDirFindClose(f);
    }
  }
  EXPECT_GT(opened, 100);  // the damage leaves many archives readable, so reads were exercised
  // However an open or a read failed, its stream and handle must have been given back; a leak in
  // any iteration would still show in these counts.
  EXPECT_EQ(gArchiveState.openFileCount, 0);
  EXPECT_EQ(gArchiveState.fileHandleCount, 0);
}

}  // namespace
