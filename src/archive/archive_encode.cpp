// Writing archives and packing blocks.
#include "archive/archive_encode.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "archive/archive_format.h"
#include "kit/cp932.h"

// ---- Block encoder -------------------------------------------------------------

namespace {

constexpr size_t kMinCopy = 4;
// The longest length a copy code can state: five bits in the code byte and eight in the extension
// byte give 8191, plus kMinCopy.
constexpr size_t kMaxCopy = 8195;
// The distance is stored less one in at most three bytes, so 0xFFFFFF in the field means exactly
// this distance.
constexpr size_t kMaxDistance = size_t{1} << 24;
constexpr int kMaxHashBits = 16;
constexpr int kChainDepth = 48;

// Reads four bytes at p, so callers first check that i + kMinCopy stays within the data. The top
// bits of the product are kept, as they mix all the input bits.
uint32_t Hash4(const uint8_t* p, int bits) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return (v * 2654435761u) >> (32 - bits);
}

size_t DistanceBytes(size_t distance) {
  size_t field = distance - 1;
  return field < 0x100 ? 1 : field < 0x10000 ? 2 : 3;
}

// The bytes a copy code takes. Every copy states its distance: the reuse
// code (distance kind 3) is never written, since other readers take it as
// the previous distance or as one more than it, and archives must decode the
// same under both.
size_t CopyCost(size_t length, size_t distance) {
  // Escape and code byte, the extension byte for lengths of 36 and up, then the distance field:
  // length 40 at distance 300 costs 2 + 1 + 2 = 5. The length must be at least kMinCopy, or the
  // subtraction wraps.
  return 2 + (length - kMinCopy >= 32 ? 1 : 0) + DistanceBytes(distance);
}

// Hash chains over the positions already passed: head holds the newest position for a hash, prev
// the next older one with the same hash, and -1 ends a chain. Positions must be inserted once each
// in rising order, since Longest relies on chains running from near to far.
struct MatchFinder {
  const uint8_t* data;
  size_t size;
  int hashBits;  // small inputs get a small table
  std::vector<int32_t> head;
  std::vector<int32_t> prev;

  void Insert(size_t i) {
    if (i + kMinCopy > size) return;
    uint32_t h = Hash4(data + i, hashBits);
    prev[i] = head[h];
    head[h] = static_cast<int32_t>(i);
  }

  // Position i must not be inserted yet, or it would find itself at distance 0. *distance means
  // something only when the result is not 0.
  size_t Longest(size_t i, size_t* distance) const {
    if (i + kMinCopy > size) return 0;
    size_t limit = std::min(kMaxCopy, size - i);
    size_t best = 0;
    int32_t cand = head[Hash4(data + i, hashBits)];
    for (int depth = 0; cand >= 0 && depth < kChainDepth; ++depth, cand = prev[static_cast<size_t>(cand)]) {
      size_t c = static_cast<size_t>(cand);
      size_t d = i - c;
      // Candidates further along the chain are older still, so none of them can be in reach.
      if (d > kMaxDistance) break;
      // A candidate that differs at offset best cannot beat the best length so far. The index
      // stays inside the data because the loop ends once best reaches limit.
      if (data[c + best] != data[i + best]) continue;
      // The match may run past i into the bytes being coded: a run of one value becomes a copy at
      // distance 1, which the decoder repeats from its own output.
      size_t n = 0;
      while (n < limit && data[c + n] == data[i + n]) ++n;
      // Only a strictly longer match replaces the best, so among equals the nearest wins, with the
      // shortest distance field.
      if (n > best) {
        best = n;
        *distance = d;
        if (n == limit) break;
      }
    }
    // Different bytes can share a hash, so a candidate may match for fewer than four bytes.
    return best >= kMinCopy ? best : 0;
  }
};

}  // namespace

void EncodeArchiveBlock(const uint8_t* data, size_t size, std::vector<uint8_t>* out) {
  out->clear();
  out->resize(kArchiveBlockHeaderSize);
  size_t counts[256] = {};
  for (size_t i = 0; i < size; ++i) ++counts[data[i]];
  // The rarest byte value becomes the escape, because each literal equal to it takes two bytes. On
  // a tie the lowest value wins; empty input gives 0.
  uint8_t escape = static_cast<uint8_t>(std::min_element(counts, counts + 256) - counts);

  // About one slot per byte within the limits: 1000 bytes give 10 bits, 1024 slots.
  int bits = std::clamp(static_cast<int>(std::bit_width(size)), 8, kMaxHashBits);
  MatchFinder mf{data, size, bits, std::vector<int32_t>(size_t{1} << bits, -1), std::vector<int32_t>(size, -1)};
  size_t i = 0;
  auto literal = [&](uint8_t b) {
    out->push_back(b);
    if (b == escape) out->push_back(escape);
  };
  while (i < size) {
    size_t distance = 0;
    size_t length = mf.Longest(i, &distance);
    // Inserted after the search at i and before the one at i + 1, which may then use i as a source
    // at distance 1.
    mf.Insert(i);
    if (length != 0 && length < 64) {
      // Lazy step: a clearly longer copy one byte on is worth a literal first.
      size_t d2 = 0;
      if (mf.Longest(i + 1, &d2) > length + 1) length = 0;
    }
    // A copy has to be shorter than the plain bytes: length 5 at distance 70000 also costs 5, so
    // it stays literal.
    if (length == 0 || length <= CopyCost(length, distance)) {
      literal(data[i]);
      ++i;
      continue;
    }
    size_t l = length - kMinCopy;
    bool ext = l >= 32;
    const size_t fieldBytes = DistanceBytes(distance);
    const uint32_t kind = static_cast<uint32_t>(fieldBytes - 1);
    // Low five bits of l on top, then the extension flag, then the distance kind. Length 40 at
    // distance 300 gives l = 36 and e = 32 + 4 + 1 = 37, with an extension byte of 1 and the field
    // bytes 2B 01.
    uint32_t e = static_cast<uint32_t>((l & 31) << 3) | (ext ? 4u : 0u) | kind;
    // Escape followed by escape means a literal, so codes from the escape value up move by one and
    // the decoder moves them back. Without kind 3 the largest e is 254, so c still fits a byte.
    uint32_t c = e < escape ? e : e + 1;
    out->push_back(escape);
    out->push_back(static_cast<uint8_t>(c));
    if (ext) out->push_back(static_cast<uint8_t>(l >> 5));
    size_t field = distance - 1;
    for (size_t b = 0; b < fieldBytes; ++b) out->push_back(static_cast<uint8_t>(field >> (8 * b)));
    // Positions inside the copy become sources for later matches too; i itself was inserted above.
    for (size_t k = 1; k < length; ++k) mf.Insert(i + k);
    i += length;
  }
  uint32_t original = static_cast<uint32_t>(size);
  // Counts the header as well, since the decoder finds the block's end from the block's start.
  uint32_t packed = static_cast<uint32_t>(out->size());
  std::memcpy(out->data(), &original, 4);
  std::memcpy(out->data() + 4, &packed, 4);
  (*out)[8] = escape;
}

// ---- Archive writer ---------------------------------------------------------------

namespace {

void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) { std::memcpy(v.data() + at, &x, 2); }
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) { std::memcpy(v.data() + at, &x, 4); }

// Appends one name record: length in 4-byte units, parity, upper-cased search bytes, then the name
// as written with its NUL, zero-padded to a multiple of four. "a.txt" takes 4 + 8 + 6 = 18 bytes,
// padded to 20.
bool AppendName(const std::string& name, int charset, std::vector<uint8_t>* names, uint32_t* offset,
                ArchiveSearchName* search, std::string* error) {
  // The search name stops at a separator or NUL and returns the bytes it consumed, so a count
  // other than the name's size exposes either one; a negative count means too long.
  int used = MakeArchiveSearchName(name.c_str(), charset, search);
  if (name.empty() || used < 0 || static_cast<size_t>(used) != name.size() || name == "." || name == "..") {
    *error = "a name cannot be stored: \"" + name + "\"";
    return false;
  }
  *offset = static_cast<uint32_t>(names->size());
  size_t at = names->size();
  names->resize(at + 4 + 4u * search->lengthUnits);
  Put16(*names, at, search->lengthUnits);
  Put16(*names, at + 2, search->parity);
  std::memcpy(names->data() + at + 4, search->bytes, 4u * search->lengthUnits);
  names->insert(names->end(), name.begin(), name.end());
  names->push_back(0);
  while (names->size() % 4) names->push_back(0);
  return true;
}

// Compares what ArchiveNameMatches compares, so two names equal here could not be told apart by
// the reader. Lengths go first because bytes past lengthUnits are not set.
bool SameSearchName(const ArchiveSearchName& a, const ArchiveSearchName& b) {
  return a.lengthUnits == b.lengthUnits && a.parity == b.parity &&
         std::memcmp(a.bytes, b.bytes, 4u * a.lengthUnits) == 0;
}

}  // namespace

// Grows data, names, entries and directories as separate tables with offsets relative to their own
// start, then joins them behind the header and scrambles the result. *out is not touched on
// failure.
bool BuildArchive(const ArchivePackFolder& root, const ArchivePackOptions& options, std::vector<uint8_t>* out,
                  std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  if (options.version < 0 || options.version > kArchiveMaxVersion) {
    *error = "unknown archive version";
    return false;
  }
  const int version = options.version;
  const uint32_t headerSize = version >= 4 ? kArchiveHeaderSizeV4 : kArchiveHeaderSizeV0;
  const uint32_t entrySize = version >= 2 ? kArchiveEntrySizeV2 : kArchiveEntrySizeV0;
  // Must be the charset the reader will derive from the header, or the search names would differ
  // for double-byte names.
  const int charset = version >= 4 ? ArchiveCharsetOfCodePage(options.codePage) : ARCHIVE_CHARSET_DEFAULT;
  // Entries before version 2 have no packed size, and the reader takes them as stored.
  const bool pack = options.compress && version >= 2;

  // Directory records in breadth-first order, the root first; each folder's
  // entries (its files, then its sub-folders) one after another.
  std::vector<const ArchivePackFolder*> order{&root};
  for (size_t k = 0; k < order.size(); ++k) {
    for (const ArchivePackFolder& f : order[k]->folders) order.push_back(&f);
  }
  std::vector<uint8_t> names, entries, directories, data;
  directories.resize(order.size() * sizeof(ArchiveDirectoryRecord));
  std::vector<uint32_t> parentOf(order.size(), kArchiveNone);
  // Index in order of the next sub-folder met. The loop below visits sub-folders in the same
  // sequence that filled order, so the numbers agree; 0 is the root.
  size_t nextFolder = 1;
  std::vector<uint8_t> block;
  for (size_t k = 0; k < order.size(); ++k) {
    const ArchivePackFolder& folder = *order[k];
    uint32_t count = static_cast<uint32_t>(folder.files.size() + folder.folders.size());
    // The entry table's present size is where this folder's first entry will land, as all its
    // entries are added before the next folder starts.
    ArchiveDirectoryRecord dir{0, parentOf[k], count, static_cast<uint32_t>(entries.size())};
    std::memcpy(directories.data() + k * sizeof dir, &dir, sizeof dir);
    std::vector<ArchiveSearchName> seen;
    seen.reserve(count);
    auto addEntry = [&](const std::string& name, ArchiveFileEntry& e) {
      ArchiveSearchName search;
      if (!AppendName(name, charset, &names, &e.nameOffset, &search, error)) return false;
      for (const ArchiveSearchName& s : seen) {
        if (SameSearchName(s, search)) {
          *error = "two names differ only in case: \"" + name + "\"";
          return false;
        }
      }
      seen.push_back(search);
      size_t at = entries.size();
      entries.resize(at + entrySize);
      std::memcpy(entries.data() + at, &e, entrySize);
      return true;
    };
    for (const ArchivePackFile& file : folder.files) {
      if (file.data.size() > 0xFFFFFFF0u) {
        *error = "a file is too large: \"" + file.name + "\"";
        return false;
      }
      ArchiveFileEntry e{};
      e.creationTime = file.creationTime;
      e.lastWriteTime = file.lastWriteTime;
      e.dataAddress = static_cast<uint32_t>(data.size());
      e.dataSize = static_cast<uint32_t>(file.data.size());
      e.packedSize = kArchiveNone;
      bool packed = false;
      if (pack && !file.data.empty()) {
        EncodeArchiveBlock(file.data.data(), file.data.size(), &block);
        if (block.size() < file.data.size()) {
          e.packedSize = static_cast<uint32_t>(block.size());
          data.insert(data.end(), block.begin(), block.end());
          packed = true;
        }
      }
      if (!packed) data.insert(data.end(), file.data.begin(), file.data.end());
      // Checked after each file, so the next file's data address still fits 32 bits.
      if (headerSize + data.size() > 0xFFFFFFF0u) {
        *error = "the archive would pass 4 GB";
        return false;
      }
      if (!addEntry(file.name, e)) return false;
    }
    for (const ArchivePackFolder& sub : folder.folders) {
      ArchiveFileEntry e{};
      e.attributes = kArchiveAttrDirectory;
      e.creationTime = sub.creationTime;
      e.lastWriteTime = sub.lastWriteTime;
      // Links between folders are byte offsets into the directory table, not indexes. A sub-folder
      // comes later in order than its parent, so this is set before its own record is written.
      parentOf[nextFolder] = static_cast<uint32_t>(k * sizeof(ArchiveDirectoryRecord));
      e.dataAddress = static_cast<uint32_t>(nextFolder * sizeof(ArchiveDirectoryRecord));
      e.packedSize = kArchiveNone;
      ++nextFolder;
      if (!addEntry(sub.name, e)) return false;
    }
  }

  uint64_t headSize = names.size() + entries.size() + directories.size();
  uint64_t total = headerSize + data.size() + headSize;
  if (total > 0xFFFFFFF0u) {
    *error = "the archive would pass 4 GB";
    return false;
  }
  out->assign(headerSize, 0);
  Put16(*out, 0, kArchiveMagic);
  Put16(*out, 2, static_cast<uint16_t>(version));
  Put32(*out, 4, static_cast<uint32_t>(headSize));
  Put32(*out, 8, headerSize);
  // The head block starts right after the data. The two table offsets that follow count from the
  // head block: 40 bytes of names and 88 of entries give 40 and 128.
  Put32(*out, 12, static_cast<uint32_t>(headerSize + data.size()));
  Put32(*out, 16, static_cast<uint32_t>(names.size()));
  Put32(*out, 20, static_cast<uint32_t>(names.size() + entries.size()));
  if (version >= 4) Put32(*out, 24, options.codePage);
  out->insert(out->end(), data.begin(), data.end());
  out->insert(out->end(), names.begin(), names.end());
  out->insert(out->end(), entries.begin(), entries.end());
  out->insert(out->end(), directories.begin(), directories.end());

  ArchiveKey key;
  if (options.useSecondKey) {
    // Copied as it is, without the transform MakeArchiveKey applies, just as OpenArchiveFromFile
    // does when it falls back to this key.
    std::memcpy(key.bytes, kArchiveSecondKey, kArchiveKeySize);
  } else {
    MakeArchiveKey(options.keyString, &key);
  }
  // Comes last and covers the header too, from file offset 0, because the reader picks key bytes
  // by file position. The key is XORed, so the same call scrambles and unscrambles.
  ApplyArchiveKey(out->size(), out->data(), 0, key);
  return true;
}

// ---- Folders of the file system -------------------------------------------------

namespace {

bool LoadFolder(const std::string& dir, ArchivePackFolder* folder, std::string* error, int depth) {
  // stat follows links, so a link back to a parent folder would otherwise recurse without end.
  if (depth > 64) {
    *error = "folders nested too deeply: " + dir;
    return false;
  }
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) {
    *error = "cannot read the folder " + dir;
    return false;
  }
  // Names are gathered and the folder closed before any recursion, so nested folders do not hold
  // handles open.
  std::vector<std::string> entries;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") entries.push_back(n);
  }
  closedir(d);
  std::vector<std::pair<std::string, std::string>> named;  // CP932, UTF-8
  for (const std::string& n : entries) {
    std::string cp932;
    if (!Utf8ToCp932(n, &cp932)) {
      *error = "a name Shift-JIS cannot hold: " + dir + "/" + n;
      return false;
    }
    named.push_back({cp932, n});
  }
  // Sorted by CP932 bytes, so the archive's order does not depend on what readdir returns. The
  // UTF-8 name stays paired for opening the file.
  std::sort(named.begin(), named.end());
  for (const auto& [cp932, utf8] : named) {
    std::string path = dir + "/" + utf8;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      *error = "cannot read " + path;
      return false;
    }
    uint64_t t = UnixTimeToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    // Folders recurse and regular files are read whole; anything else, such as a pipe, is skipped
    // without an error.
    if (S_ISDIR(st.st_mode)) {
      ArchivePackFolder sub{};
      sub.name = cp932;
      sub.creationTime = sub.lastWriteTime = t;
      if (!LoadFolder(path, &sub, error, depth + 1)) return false;
      folder->folders.push_back(std::move(sub));
    } else if (S_ISREG(st.st_mode)) {
      ArchivePackFile file{};
      file.name = cp932;
      file.creationTime = file.lastWriteTime = t;
      FILE* f = std::fopen(path.c_str(), "rb");
      bool ok = f != nullptr;
      if (ok) {
        file.data.resize(static_cast<size_t>(st.st_size));
        // A file that shrank since stat gives a short read and fails the load.
        ok = std::fread(file.data.data(), 1, file.data.size(), f) == file.data.size();
        std::fclose(f);
      }
      if (!ok) {
        *error = "cannot read " + path;
        return false;
      }
      folder->files.push_back(std::move(file));
    }
  }
  return true;
}

}  // namespace

bool LoadArchivePackFolder(const char* nativeDir, ArchivePackFolder* root, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  *root = ArchivePackFolder{};
  return LoadFolder(nativeDir, root, error, 0);
}
