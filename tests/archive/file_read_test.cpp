// The FileRead functions, their handles, the plain-file and memory streams,
// the stream table and the kit's file hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_dir.h"
#include "archive/file_read.h"
#include "archive/plain_file.h"
#include "archive_fixture.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"

namespace {

// Tests the reading layer from its handles down: FileRead handles lead to streams, and streams go
// through an installed function table to archive entries, plain files or a caller's own functions.
// The tests put loose files or archives into the fixture's folder and read them back by path. The
// handle table, stream table, archive flag and kit hooks are global, so a test that changes one
// restores it before it ends. The last test needs no folder: it installs fake open and close
// functions to fill the handle table without real files.
class FileReadTest : public ArchiveFolderTest {};

struct GetsCase {
  const char* what;
  std::string contents;
  // Counts the closing NUL, so a size of 5 holds at most four bytes of text.
  int bufferSize;
  // Results count bytes, not characters: two double-byte characters give 4. An empty line gives 0,
  // which differs from the -1 at the end of the file.
  std::vector<std::pair<int, std::string>> lines;  // result and line, until -1
};

const std::vector<GetsCase>& GetsCases() {
  // In the second case the four bytes of "abcd" fill the buffer, so CR LF is left for the next
  // call, which returns 0 and an empty line. The text with a NUL needs its length of 9 spelled
  // out, or the string would stop at "ab". The literal before "cd" is split because a hex escape
  // would otherwise swallow those letters.
  static const std::vector<GetsCase> cases = {
      {"CR LF between lines, none after the last", "abc\r\nde", 64, {{3, "abc"}, {2, "de"}}},
      {"a line that just fits leaves its CR LF", "abcd\r\nxy", 5, {{4, "abcd"}, {0, ""}, {2, "xy"}}},
      {"a lead byte that is the last to fit waits", "ab\x82\xA0" "cd", 4, {{2, "ab"}, {3, "\x82\xA0" "c"}, {1, "d"}}},
      {"NUL ends the line, the rest read stays consumed", std::string("ab\0cd\r\nef", 9), 64, {{2, "ab"}}},
      {"lone CR and LF are ordinary", "a\rb\nc\r\n", 64, {{5, "a\rb\nc"}}},
      {"a CR read last ends the line when LF follows", "abc\r\nd", 5, {{3, "abc"}, {1, "d"}}},
      {"a CR read last stays when no LF follows", "abc\rX", 5, {{4, "abc\r"}, {1, "X"}}},
      {"a CR at the end of the file", "ab\r", 64, {{3, "ab\r"}}},
      {"empty file", "", 64, {}},
      {"a buffer of one byte reads nothing", "abc", 1, {}},
      {"double-byte text", "\x83\x51\x83\x8B\r\n\x83\x6C\x83\x49", 64, {{4, "\x83\x51\x83\x8B"}, {4, "\x83\x6C\x83\x49"}}},
  };
  return cases;
}

// Returns void because ASSERT macros need it. A failed ASSERT leaves just this function, with the
// handle still open, and the caller goes on to the next case.
void CheckGets(const char* path, const GetsCase& c) {
  int h = FileRead_open(path, 0);
  ASSERT_GT(h, 0) << c.what;
  char buf[64];
  for (const auto& [result, line] : c.lines) {
    // The filler makes sure that the NUL checked below was written by this call and not left by an
    // earlier one.
    std::memset(buf, 0x55, sizeof buf);
    ASSERT_EQ(FileRead_gets(buf, c.bufferSize, h), result) << c.what;
    EXPECT_EQ(std::string(buf, static_cast<size_t>(result)), line) << c.what;
    EXPECT_EQ(buf[result], '\0') << c.what;
  }
  // For the one-byte buffer this is the first call: it gives -1 although the file still has text.
  EXPECT_EQ(FileRead_gets(buf, c.bufferSize, h), -1) << c.what;
  FileRead_close(h);
}

TEST_F(FileReadTest, GetsReadsLinesFromLooseFilesAndArchiveEntries) {
  const auto& cases = GetsCases();
  ArchivePackFolder root = PackFolder("", {});
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string name = "f" + std::to_string(i) + ".txt";
    Put("loose/" + name, Bytes(cases[i].contents));
    root.files.push_back(PackFile(name, Bytes(cases[i].contents)));
    // The added 400 equal bytes make the twin worth packing, so its lines come from a decoded
    // block and not straight from the archive.
    root.files.push_back(PackFile("p" + name, Bytes(cases[i].contents + std::string(400, 'z'))));
  }
  PutArchive("packed.dat", root);
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string name = "f" + std::to_string(i) + ".txt";
    CheckGets(("loose\\" + name).c_str(), cases[i]);
    CheckGets(("packed\\" + name).c_str(), cases[i]);
  }
  // The packed twins: the same lines, then the padding.
  int h = FileRead_open("packed\\pf0.txt", 0);
  ASSERT_GT(h, 0);
  char buf[600];
  // The low 16 bits of a handle are its slot, and the low 28 bits of its stream index the open
  // files. A decoded buffer proves that this entry was packed; without it the twin would test
  // nothing new.
  EXPECT_EQ(gArchiveState.openFiles[gArchiveState.fileHandles[h & 0xFFFF].stream & 0x0FFFFFFF]->stream.decoded != nullptr, true);
  EXPECT_EQ(FileRead_gets(buf, sizeof buf, h), 3);
  // The second line is "de" and the 400 bytes of padding, with no CR LF after it.
  EXPECT_EQ(FileRead_gets(buf, sizeof buf, h), 402);
  FileRead_close(h);
}

TEST_F(FileReadTest, ReadSeekAndSize) {
  Put("data/n.dat", Bytes("0123456789"));
  EXPECT_EQ(FileRead_size("data\\n.dat"), 10);
  EXPECT_EQ(FileRead_size("data\\missing.dat"), -1);
  int h = FileRead_open("data\\n.dat", 0);
  ASSERT_GT(h, 0);
  char buf[16] = {};
  // The position goes from 0 to 4, then to 6 by the seek; the next read gets the four bytes left
  // and stops at 10. Three back from the end is 7, and reading "78" leaves 9.
  EXPECT_EQ(FileRead_read(buf, 4, h), 4);
  EXPECT_EQ(FileRead_seek(h, 2, kSeekCur), 0);
  EXPECT_EQ(FileRead_read(buf, 16, h), 4);  // what remained
  EXPECT_EQ(std::string(buf, 4), "6789");
  EXPECT_EQ(FileRead_read(buf, 16, h), 0);
  EXPECT_EQ(FileRead_seek(h, -3, kSeekEnd), 0);
  EXPECT_EQ(FileRead_read(buf, 2, h), 2);
  EXPECT_EQ(std::string(buf, 2), "78");
  EXPECT_EQ(FileRead_seek(h, -1, kSeekSet), -1);  // the system refuses: the position stays
  EXPECT_EQ(FileRead_read(buf, 1, h), 1);
  EXPECT_EQ(buf[0], '9');
  EXPECT_EQ(FileRead_read(buf, 0, h), 0);
  EXPECT_EQ(FileRead_close(h), 0);
}

TEST_F(FileReadTest, HandlesAreCheckedAndFreed) {
  Put("a.txt", Bytes("a"));
  int before = gArchiveState.fileHandleCount;
  // A file that can't be opened gives 0; -1 is kept for when no handle can be made.
  EXPECT_EQ(FileRead_open("missing.txt", 0), 0);
  EXPECT_EQ(gArchiveState.fileHandleCount, before);  // the handle made for it is deleted again
  int h = FileRead_open("a.txt", 0);
  ASSERT_GT(h, 0);
  EXPECT_EQ(h & 0x7C000000, kFileHandleTypeTag);
  EXPECT_EQ(gArchiveState.fileHandleCount, before + 1);
  EXPECT_EQ(FileRead_close(h), 0);
  EXPECT_EQ(gArchiveState.fileHandleCount, before);
  char buf[4];
  EXPECT_EQ(FileRead_close(h), -1);
  EXPECT_EQ(FileRead_read(buf, 1, h), -1);
  EXPECT_EQ(FileRead_seek(h, 0, 0), -1);
  EXPECT_EQ(FileRead_gets(buf, 4, h), -1);
  // The slot is reused with a new check: the old handle stays invalid.
  int h2 = FileRead_open("a.txt", 0);
  ASSERT_GT(h2, 0);
  EXPECT_NE(h2, h);
  EXPECT_EQ(h2 & 0xFFFF, h & 0xFFFF);
  EXPECT_EQ(FileRead_read(buf, 1, h), -1);
  EXPECT_EQ(FileRead_read(buf, 1, h2), 1);
  // The values are, in turn: a negative number, zero, a bare 1, the slot without tag and check,
  // the right slot and check under another type tag, and the neighbouring slot.
  for (int bad : {-1, 0, 1, h2 & 0xFFFF, (h2 & ~0x7C000000) | 0x08000000, h2 + 1}) {
    EXPECT_EQ(FileRead_read(buf, 1, bad), -1) << bad;
  }
  EXPECT_EQ(FileRead_close(h2), 0);
  EXPECT_EQ(FileRead_open(nullptr, 0), 0);
}

TEST_F(FileReadTest, PlainAndMemoryStreamsCutPartialBlocksDifferently) {
  Put("six.bin", Bytes("abcdefghi"));
  StreamHandle f = WinFileOpen("six.bin", 0, 1, 0);
  ASSERT_NE(f, 0u);
  StreamHandle m = MemoryStreamOpen("abcdefghi", 9);
  ASSERT_NE(m, 0u);
  char buf[16];
  // 6 bytes left, two blocks of 4 asked: one block.
  WinFileSeek(f, 3, kSeekSet);
  // Results are counts of blocks, not bytes. From position 3 of 9, six bytes hold one whole block
  // of four, and the position moves to 7, not to the end.
  EXPECT_EQ(WinFileRead(buf, 4, 2, f), 1u);
  EXPECT_EQ(WinFileTell(f), 7);
  MemoryStreamSeek(m, 3, kSeekSet);
  EXPECT_EQ(MemoryStreamRead(buf, 4, 2, m), 1u);
  EXPECT_EQ(MemoryStreamTell(m), 7);
  // 2 bytes left, one block of 4: the plain file reads nothing and ends; the
  // memory stream copies the rest and counts one.
  std::memset(buf, 0, sizeof buf);
  EXPECT_EQ(WinFileRead(buf, 4, 1, f), 0u);
  // The plain file reports its end as -1 and the memory stream as 1, so callers should test for
  // nonzero.
  EXPECT_EQ(WinFileEof(f), -1);
  EXPECT_EQ(WinFileTell(f), 7);
  EXPECT_EQ(MemoryStreamRead(buf, 4, 1, m), 1u);
  EXPECT_EQ(std::string(buf), "hi");
  // The short copy reached the last byte without setting the end mark; it takes a read that finds
  // nothing.
  EXPECT_EQ(MemoryStreamEof(m), 0);
  EXPECT_EQ(MemoryStreamRead(buf, 1, 1, m), 0u);
  EXPECT_EQ(MemoryStreamEof(m), 1);
  // Seeks: the memory stream clamps; the plain file refuses before the start
  // and keeps a target past the end, where a read finds nothing.
  EXPECT_EQ(MemoryStreamSeek(m, -5, kSeekSet), 0);
  EXPECT_EQ(MemoryStreamTell(m), 0);
  EXPECT_EQ(MemoryStreamEof(m), 0);
  EXPECT_EQ(MemoryStreamSeek(m, 50, kSeekCur), 0);
  EXPECT_EQ(MemoryStreamTell(m), 9);
  EXPECT_EQ(WinFileSeek(f, -10, kSeekCur), -1);
  EXPECT_EQ(WinFileTell(f), 7);
  EXPECT_EQ(WinFileEof(f), -1);  // a refused seek leaves the stream as it was
  EXPECT_EQ(WinFileSeek(f, 5, kSeekEnd), 0);
  EXPECT_EQ(WinFileTell(f), 14);
  // A seek that succeeds clears the end mark, even with its target at 14 in a file of nine bytes;
  // the next empty read sets it again.
  EXPECT_EQ(WinFileEof(f), 0);
  EXPECT_EQ(WinFileRead(buf, 1, 1, f), 0u);
  EXPECT_EQ(WinFileEof(f), -1);
  EXPECT_EQ(WinFileRead(buf, 0, 3, f), 0u);
  EXPECT_EQ(WinFileIdleCheck(f), 1);
  EXPECT_EQ(MemoryStreamIdleCheck(m), 1);
  EXPECT_EQ(WinFileClose(f), 0);
  EXPECT_EQ(MemoryStreamClose(m), 0);
  EXPECT_EQ(gMemoryStreamFunctions.Read, &MemoryStreamRead);
}

TEST_F(FileReadTest, TheStreamTableFollowsTheArchiveFlag) {
  PutArchive("data.dat", PackFolder("", {PackFile("only_packed.txt", Bytes("in archive"))}));
  EXPECT_EQ(IsBuiltInStreamFunctionSet(), 1);
  EXPECT_EQ(GetStreamFunctionTable()->Open, &ArchiveDirOpen);
  EXPECT_EQ(ReadThrough("data\\only_packed.txt"), Bytes("in archive"));
  SetUseArchiveFlag(0);
  EXPECT_EQ(gArchiveState.archivesDisabled, 1);
  EXPECT_EQ(GetStreamFunctionTable()->Open, &WinFileOpen);
  EXPECT_EQ(IsBuiltInStreamFunctionSet(), 1);
  bool ok = true;
  // No loose folder "data" exists, so with archives off the path has nothing to lead to.
  ReadThrough("data\\only_packed.txt", &ok);
  EXPECT_FALSE(ok);
  SetUseArchiveFlag(1);
  EXPECT_EQ(GetStreamFunctionTable()->Open, &ArchiveDirOpen);
  // A caller's own table stays installed when the flag changes.
  StreamFunctionTable mine = gWinFileFunctions;
  // The lambda's address is unlike that of any built-in function, so finding it in the table later
  // proves that the caller's table is still there.
  mine.IdleCheck = [](StreamHandle) { return 1; };
  ChangeStreamFunction(&mine);
  EXPECT_EQ(IsBuiltInStreamFunctionSet(), 0);
  SetUseArchiveFlag(0);
  EXPECT_EQ(GetStreamFunctionTable()->IdleCheck, mine.IdleCheck);
  SetUseArchiveFlag(1);
  // Null brings back the built-in table that fits the flag, which is 1 again by now, so the
  // archive functions return.
  ChangeStreamFunction(nullptr);
  EXPECT_EQ(IsBuiltInStreamFunctionSet(), 1);
  EXPECT_EQ(GetStreamFunctionTable()->Open, &ArchiveDirOpen);
  // The Stream wrappers call the installed table.
  StreamHandle s = StreamOpen("data\\only_packed.txt", 0, 1, 0);
  ASSERT_NE(s, 0u);
  char buf[16] = {};
  EXPECT_EQ(StreamRead(buf, 1, 16, s), 10u);
  EXPECT_EQ(StreamTell(s), 10);
  EXPECT_EQ(StreamSeek(s, 3, kSeekSet), 0);
  EXPECT_EQ(StreamEof(s), 0);
  EXPECT_EQ(StreamIdleCheck(s), 1);
  EXPECT_EQ(StreamClose(s), 0);
}

TEST_F(FileReadTest, TheKitLoadersReadThroughTheHooks) {
  int g = MakeGraph(3, 2);
  ASSERT_GT(g, 0);
  ASSERT_TRUE(KitSaveImagePng(g, dir_ + "/pic.png"));
  DeleteGraph(g);
  // The entry's name differs in case from the path asked for. The loose pic.png lies outside
  // "data", so the loads below can be served by the archive alone.
  PutArchive("data.dat", PackFolder("", {PackFile("pic.PNG", ReadFileBytes("pic.png"))}));
  InstallArchiveFileHooks();
  std::vector<unsigned char> bytes;
  EXPECT_TRUE(KitReadWholeFile("data\\pic.png", bytes));
  EXPECT_EQ(bytes, ReadFileBytes("pic.png"));
  int loaded = LoadGraph("data\\pic.png");
  EXPECT_GT(loaded, 0);
  int w = 0, h = 0;
  GetGraphSize(loaded, &w, &h);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  DeleteGraph(loaded);
  EXPECT_FALSE(KitReadWholeFile("data\\none.png", bytes));
  EXPECT_EQ(gArchiveState.fileHandleCount, 0);
  // The kit's end sweeps the archives no stream holds.
  EXPECT_EQ(gArchiveState.archiveCount, 1);
  KitGetFileHooks().shutdown();
  EXPECT_EQ(gArchiveState.archiveCount, 0);
  // Empty hooks take the archive layer out of the kit again, so later tests don't load through it.
  KitSetFileHooks(KitFileHooks{});
}

}  // namespace

namespace {

int gFakeOpens;
// Counting from 1 keeps the result nonzero; a stream handle of 0 would be taken for a failed open.
StreamHandle FakeOpen(const char*, int, int, int) { return static_cast<StreamHandle>(++gFakeOpens); }
int FakeClose(StreamHandle) { return 0; }

TEST(FileReadHandles, TheTableHoldsThirtyTwoThousandSevenHundredSixtyEight) {
  // Starts from a full table, so the functions not replaced still point to something valid.
  StreamFunctionTable fake = gWinFileFunctions;
  fake.Open = FakeOpen;
  fake.Close = FakeClose;
  ChangeStreamFunction(&fake);
  std::vector<int> handles;
  for (int i = 0; i < kFileHandleCapacity; ++i) {
    int h = FileRead_open("x", 0);
    ASSERT_GT(h, 0) << i;
    handles.push_back(h);
  }
  EXPECT_EQ(FileRead_open("x", 0), -1);  // no handle can be made
  // With the table full, this frees the one slot a new handle can get, so the next open must land
  // in slot 77. Its check part has to differ, or the closed handle would become valid again.
  EXPECT_EQ(FileRead_close(handles[77]), 0);
  int again = FileRead_open("x", 0);
  EXPECT_EQ(again & 0xFFFF, 77);
  EXPECT_NE(again, handles[77]);
  handles[77] = again;
  for (int h : handles) ASSERT_EQ(FileRead_close(h), 0);
  EXPECT_EQ(gArchiveState.fileHandleCount, 0);
  ChangeStreamFunction(nullptr);
}

}  // namespace
