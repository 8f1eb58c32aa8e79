// FileRead handles, the installed stream table, the memory stream and the
// kit's file hooks.
#include "archive/file_read.h"

#include <cstring>
#include <mutex>
#include <new>
#include <thread>

#include "archive/archive_dir.h"
#include "archive/archive_state.h"
#include "archive/plain_file.h"
#include "kit/cp932.h"

namespace {

// Which set counts as built in depends on archivesDisabled, so the answer changes as soon as that
// flag does.
const StreamFunctionTable& BuiltInSet() { return gArchiveState.archivesDisabled ? gWinFileFunctions : gArchiveDirFunctions; }

// Tables are compared by their function pointers, so a caller's own copy of a built-in set still
// counts as that set.
bool SameTable(const StreamFunctionTable& a, const StreamFunctionTable& b) {
  return a.Open == b.Open && a.Close == b.Close && a.Tell == b.Tell && a.Seek == b.Seek && a.Read == b.Read &&
         a.Eof == b.Eof && a.IdleCheck == b.IdleCheck && a.ChDir == b.ChDir && a.GetDir == b.GetDir &&
         a.FindFirst == b.FindFirst && a.FindNext == b.FindNext && a.FindClose == b.FindClose;
}

// Handle layout: type tag in bits 26-30, reuse check in bits 16-25, slot in
// bits 0-15. Always positive.
constexpr int kTagMask = 0x7C000000;
constexpr int kCheckMask = 0x3FF;

int MakeHandle(int slot, int check) { return kFileHandleTypeTag | (check << 16) | slot; }

// Turns a handle back into its entry, or null when the tag, slot or reuse check does not fit. An
// entry with asyncPending set is refused too, so reading, seeking and closing it all give -1.
FileHandleEntry* EntryOf(int handle) {
  if (handle < 0 || (handle & kTagMask) != kFileHandleTypeTag) return nullptr;
  int slot = handle & 0xFFFF;
  if (slot >= kFileHandleCapacity) return nullptr;
  FileHandleEntry* e = &gArchiveState.fileHandles[slot];
  if (!e->used || e->check != ((handle >> 16) & kCheckMask) || e->asyncPending) return nullptr;
  return e;
}

// A new handle with no stream yet, or -1 when the table is full.
int NewHandle() {
  std::lock_guard<std::mutex> lock(gArchiveState.fileHandleLock);
  for (int slot = gArchiveState.firstFreeHandleSlot; slot < kFileHandleCapacity; ++slot) {
    FileHandleEntry& e = gArchiveState.fileHandles[slot];
    if (e.used) continue;
    gArchiveState.firstFreeHandleSlot = slot + 1;
    e.used = 1;
    // Each reuse of a slot changes the check, so a handle kept after closing no longer matches.
    // Slot 5 on its first use gets check 1 and the low bits 0x10005; on its second use 0x20005.
    // The check wraps to 0 after 1023, so an old handle would match again after 1024 reuses.
    e.check = (e.check + 1) & kCheckMask;
    e.stream = 0;
    e.asyncPending = 0;
    ++gArchiveState.fileHandleCount;
    return MakeHandle(slot, e.check);
  }
  // The scan found nothing free, so later calls skip the loop until DeleteHandle lowers this mark
  // again.
  gArchiveState.firstFreeHandleSlot = kFileHandleCapacity;
  return -1;
}

// Deleting a handle closes its stream.
void DeleteHandle(FileHandleEntry* e) {
  StreamHandle stream;
  {
    std::lock_guard<std::mutex> lock(gArchiveState.fileHandleLock);
    // The stream is taken out of the entry under the lock but closed after the lock is released:
    // the mutex is not recursive, and the installed Close function may be slow or may itself use
    // handles.
    stream = e->stream;
    e->stream = 0;
    e->used = 0;
    int slot = static_cast<int>(e - gArchiveState.fileHandles);
    // Keeps the rule that no slot below the mark is free: freeing slot 3 while the mark is 7 moves
    // it to 3, freeing slot 9 leaves it at 7.
    if (slot < gArchiveState.firstFreeHandleSlot) gArchiveState.firstFreeHandleSlot = slot;
    --gArchiveState.fileHandleCount;
  }
  if (stream != 0) StreamClose(stream);
}

}  // namespace

// ---- Stream table ------------------------------------------------------------

int SetUseArchiveFlag(int flag) {
  int disabled = flag == 0 ? 1 : 0;
  if (disabled == gArchiveState.archivesDisabled) return 0;
  // Must be asked before the flag changes, because BuiltInSet follows the flag. A table the caller
  // installed is left in place; only a built-in one is exchanged for the other.
  bool builtIn = IsBuiltInStreamFunctionSet() != 0;
  gArchiveState.archivesDisabled = disabled;
  if (builtIn) gArchiveState.streamFunctions = BuiltInSet();
  return 0;
}

// A null table restores the built-in set that fits the current archive flag. Streams already open
// are not converted, and their later calls go through the new table.
int ChangeStreamFunction(const StreamFunctionTable* table) {
  gArchiveState.streamFunctions = table ? *table : BuiltInSet();
  return 0;
}

int IsBuiltInStreamFunctionSet() { return SameTable(gArchiveState.streamFunctions, BuiltInSet()) ? 1 : 0; }

const StreamFunctionTable* GetStreamFunctionTable() { return &gArchiveState.streamFunctions; }

StreamHandle StreamOpen(const char* path, int useCache, int blockRead, int async) {
  return gArchiveState.streamFunctions.Open ? gArchiveState.streamFunctions.Open(path, useCache, blockRead, async) : 0;
}
int StreamClose(StreamHandle stream) { return gArchiveState.streamFunctions.Close ? gArchiveState.streamFunctions.Close(stream) : -1; }
long long StreamTell(StreamHandle stream) { return gArchiveState.streamFunctions.Tell ? gArchiveState.streamFunctions.Tell(stream) : -1; }
int StreamSeek(StreamHandle stream, long long offset, int origin) {
  return gArchiveState.streamFunctions.Seek ? gArchiveState.streamFunctions.Seek(stream, offset, origin) : -1;
}
size_t StreamRead(void* buffer, size_t blockSize, size_t blockCount, StreamHandle stream) {
  return gArchiveState.streamFunctions.Read ? gArchiveState.streamFunctions.Read(buffer, blockSize, blockCount, stream) : 0;
}
int StreamEof(StreamHandle stream) { return gArchiveState.streamFunctions.Eof ? gArchiveState.streamFunctions.Eof(stream) : -1; }
// With no IdleCheck function the stream counts as idle, so the wait loop in FileRead_gets ends.
int StreamIdleCheck(StreamHandle stream) { return gArchiveState.streamFunctions.IdleCheck ? gArchiveState.streamFunctions.IdleCheck(stream) : 1; }

// ---- FileRead functions ----------------------------------------------------------

int FileRead_open(const char* path, int async) {
  if (path == nullptr) return 0;
  int handle = NewHandle();
  // The kit's log, where a full table would be noted, is switched off.
  if (handle == -1) return -1;
  FileHandleEntry* e = EntryOf(handle);
  // The slot is reserved before the stream is opened, so a full table opens nothing; a failed open
  // has to give the slot back.
  StreamHandle stream = StreamOpen(path, 0, 1, async ? 1 : 0);
  if (stream == 0) {
    DeleteHandle(e);
    return 0;
  }
  e->stream = stream;
  return handle;
}

int FileRead_close(int handle) {
  FileHandleEntry* e = EntryOf(handle);
  if (e == nullptr) return -1;
  DeleteHandle(e);
  return 0;
}

long long FileRead_size(const char* path) {
  if (path == nullptr) return -1;
  StreamHandle stream = StreamOpen(path, 0, 1, 0);
  if (stream == 0) return -1;
  StreamSeek(stream, 0, kSeekEnd);
  long long size = StreamTell(stream);
  StreamClose(stream);
  return size;
}

long long FileRead_read(void* buffer, long long size, int handle) {
  FileHandleEntry* e = EntryOf(handle);
  if (e == nullptr || size < 0) return -1;
  // Tested after the handle, so a zero-byte read still reports a bad handle with -1.
  if (size == 0) return 0;
  return static_cast<long long>(StreamRead(buffer, 1, static_cast<size_t>(size), e->stream));
}

int FileRead_seek(int handle, long long offset, int origin) {
  FileHandleEntry* e = EntryOf(handle);
  if (e == nullptr) return -1;
  return StreamSeek(e->stream, offset, origin);
}

// A line ends at CR LF (both consumed, neither returned) or at a NUL byte (the
// bytes after it stay consumed); a lone CR or LF is an ordinary character. A
// double-byte character is never split: when its lead byte is the last byte
// that fits, it is left for the next call. A CR that is the last byte read
// ends the line only when the file's next byte is LF.
int FileRead_gets(char* buffer, int bufferSize, int handle) {
  FileHandleEntry* e = EntryOf(handle);
  if (e == nullptr || buffer == nullptr || bufferSize <= 0) return -1;
  StreamHandle s = e->stream;
  if (StreamEof(s) != 0) return -1;
  long long p = StreamTell(s);
  // Reads a whole buffer's worth at once, then seeks back to just after the line. One byte is held
  // back for the closing NUL, so len can be at most bufferSize - 1.
  size_t n = StreamRead(buffer, 1, static_cast<size_t>(bufferSize - 1), s);
  while (StreamIdleCheck(s) == 0) std::this_thread::yield();
  // A count above the request is treated as a failure, since the scan below would otherwise run
  // past the buffer.
  if (n == 0 || n > static_cast<size_t>(bufferSize - 1)) return -1;
  size_t len = n;
  for (size_t i = 0; i < n; ++i) {
    unsigned char b = static_cast<unsigned char>(buffer[i]);
    if (b == 0) {
      len = i;
      break;
    }
    if (SjisIsLead(b)) {
      if (i + 1 >= n) {
        len = i;
        // With p = 100 and four bytes read, a lead byte at i = 3 gives a line of three bytes and
        // puts the stream at 103, so the next call gets both halves.
        StreamSeek(s, p + static_cast<long long>(i), kSeekSet);
        break;
      }
      // Skips the trail byte, whose value may equal that of a lead byte and must not be tested as
      // one.
      ++i;
      continue;
    }
    if (b == '\r') {
      if (i + 1 < n) {
        if (buffer[i + 1] == '\n') {
          len = i;
          // For "AB", CR, LF, "CD" read from p = 0, i is 2: the line has length 2 and the next
          // call starts at 4, at "C".
          StreamSeek(s, p + static_cast<long long>(i) + 2, kSeekSet);
          break;
        }
      } else {
        char next = 0;
        size_t got = StreamRead(&next, 1, 1, s);
        if (got == 1 && next == '\n') {
          len = i;
          StreamSeek(s, p + static_cast<long long>(i) + 2, kSeekSet);
        } else {
          // Undoes the one-byte look ahead. The CR stays in the returned text, as len is still n.
          StreamSeek(s, p + static_cast<long long>(n), kSeekSet);
        }
        break;
      }
    }
  }
  buffer[len] = '\0';
  return static_cast<int>(len);
}

// ---- Kit file hooks -----------------------------------------------------------------

namespace {

// FileRead_open gives -1 for a full table and 0 for other failures; the hook reports both as 0.
long long HookOpen(const char* path) {
  int h = FileRead_open(path, 0);
  return h > 0 ? h : 0;
}

long long HookSize(long long handle) {
  // The range is checked before narrowing to int, as a value such as 0x100000000 plus a valid
  // handle would otherwise be cut down to that handle.
  if (handle <= 0 || handle > 0x7FFFFFFF) return -1;
  FileHandleEntry* e = EntryOf(static_cast<int>(handle));
  if (e == nullptr) return -1;
  long long position = StreamTell(e->stream);
  if (StreamSeek(e->stream, 0, kSeekEnd) != 0) return -1;
  long long size = StreamTell(e->stream);
  // Puts the position back, so asking for the size does not disturb reading.
  StreamSeek(e->stream, position, kSeekSet);
  return size;
}

long long HookRead(void* buffer, long long size, long long handle) {
  if (handle <= 0 || handle > 0x7FFFFFFF) return -1;
  return FileRead_read(buffer, size, static_cast<int>(handle));
}

int HookClose(long long handle) {
  if (handle <= 0 || handle > 0x7FFFFFFF) return -1;
  return FileRead_close(static_cast<int>(handle));
}

}  // namespace

void InstallArchiveFileHooks() {
  KitSetFileHooks(KitFileHooks{HookOpen, HookSize, HookRead, HookClose, TerminateArchiveDir});
}

// ---- Memory stream --------------------------------------------------------------------

const StreamFunctionTable gMemoryStreamFunctions = {
    nullptr, nullptr, MemoryStreamTell, MemoryStreamSeek, MemoryStreamRead, MemoryStreamEof, MemoryStreamIdleCheck,
    nullptr, nullptr, nullptr,          nullptr,          nullptr,
};

namespace {
MemoryStream* AsMemory(StreamHandle h) { return reinterpret_cast<MemoryStream*>(h); }
}  // namespace

// The stream keeps the caller's pointer and copies nothing, so the data must outlive the stream. A
// failed allocation comes back as 0, and closing frees only the stream object.
StreamHandle MemoryStreamOpen(const void* data, size_t size) {
  if (data == nullptr && size != 0) return 0;
  MemoryStream* m = new (std::nothrow) MemoryStream{static_cast<const unsigned char*>(data), size, 0, 0};
  return reinterpret_cast<StreamHandle>(m);
}

int MemoryStreamClose(StreamHandle stream) {
  if (stream == 0) return -1;
  delete AsMemory(stream);
  return 0;
}

long long MemoryStreamTell(StreamHandle stream) {
  MemoryStream* m = AsMemory(stream);
  return m ? static_cast<long long>(m->position) : -1;
}

// The target is kept within 0 .. size; origins other than 1 and 2 count from the start.
int MemoryStreamSeek(StreamHandle stream, long long offset, int origin) {
  MemoryStream* m = AsMemory(stream);
  if (m == nullptr) return -1;
  long long size = static_cast<long long>(m->size);
  long long base = origin == kSeekCur ? static_cast<long long>(m->position) : origin == kSeekEnd ? size : 0;
  long long target;
  // The base is never negative, so the sum can only overflow upwards, and the target then becomes
  // the end of the data.
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : size;
  if (target < 0) target = 0;
  if (target > size) target = size;
  m->position = static_cast<size_t>(target);
  m->eof = 0;
  return 0;
}

size_t MemoryStreamRead(void* buffer, size_t blockSize, size_t blockCount, StreamHandle stream) {
  MemoryStream* m = AsMemory(stream);
  if (m == nullptr || blockSize == 0) return 0;
  // The end flag is set only by a read that starts at the end. Reading all 10 bytes of a 10-byte
  // stream leaves it 0; the next read sets it, and a seek clears it.
  if (m->position >= m->size) {
    m->eof = 1;
    return 0;
  }
  size_t remain = m->size - m->position;
  if (buffer == nullptr) return 0;
  // Dividing avoids an overflow in blockSize * blockCount. With 10 bytes left, five blocks of 4
  // are cut to two, so 8 bytes are copied; the next such read copies the last 2 and returns 1.
  if (blockCount > remain / blockSize) {
    blockCount = remain / blockSize;
    if (blockCount == 0) {
      // Less than one block left: the rest is copied and counts as one.
      std::memcpy(buffer, m->data + m->position, remain);
      m->position = m->size;
      m->eof = 0;
      return 1;
    }
  }
  std::memcpy(buffer, m->data + m->position, blockSize * blockCount);
  m->position += blockSize * blockCount;
  m->eof = 0;
  return blockCount;
}

int MemoryStreamEof(StreamHandle stream) {
  MemoryStream* m = AsMemory(stream);
  return m ? m->eof : -1;
}

int MemoryStreamIdleCheck(StreamHandle stream) { return 1; }
