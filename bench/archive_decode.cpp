// Throughput of the archive's block decoder on the packed entries of the data
// set, beside liblz4's decoder on the same entries packed by LZ4 (with the
// ratio of the two, taken in the same run) and memcpy of the same decoded
// bytes. The data folder is taken from
// GARNEO_DATA_DIR, else "data" beside this program (where ./play generates
// it); without one, a mixed stand-in of text, sound-like and noise bytes.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <lz4.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_encode.h"
#include "archive/archive_format.h"
#include "bench_util.h"

namespace {

struct Entry {
  std::vector<uint8_t> block;
  std::vector<char> lz4;  // the same bytes packed by LZ4
  size_t size;
};

struct Corpus {
  std::string source;
  std::vector<Entry> entries;
  size_t decodedBytes = 0;
  size_t packedBytes = 0;
  size_t lz4Bytes = 0;
  size_t storedFiles = 0;
};

void LoadFolder(const std::string& dir, std::vector<std::vector<uint8_t>>* files) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    std::string path = dir + "/" + n;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      LoadFolder(path, files);
    } else if (S_ISREG(st.st_mode)) {
      FILE* f = std::fopen(path.c_str(), "rb");
      if (f == nullptr) continue;
      std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
      if (std::fread(data.data(), 1, data.size(), f) == data.size()) files->push_back(std::move(data));
      std::fclose(f);
    }
  }
  closedir(d);
}

std::vector<std::vector<uint8_t>> StandInFiles() {
  std::vector<std::vector<uint8_t>> files;
  uint32_t x = 12345;
  for (int k = 0; k < 40; ++k) {
    std::vector<uint8_t> v;
    if (k % 3 == 0) {  // text tables
      for (int i = 0; v.size() < 20000; ++i) {
        std::string line = "\x83\x4B\x83\x8B\x83\x6C\x83\x49 " + std::to_string(i % 97) + " row\r\n";
        v.insert(v.end(), line.begin(), line.end());
      }
    } else if (k % 3 == 1) {  // 8-bit sound: a decaying tone
      for (int i = 0; i < 60000; ++i) {
        v.push_back(static_cast<uint8_t>(128 + 100 * std::exp(-i / 20000.0) * std::sin(i * 0.05 * (k + 1))));
      }
    } else {  // noise with runs, like picture rows
      for (int i = 0; i < 50000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v.push_back(static_cast<uint8_t>((i / 64) % 4 == 0 ? 0 : x >> 24));
      }
    }
    files.push_back(std::move(v));
  }
  return files;
}

const Corpus& GetCorpus() {
  static Corpus c;
  static bool ready = false;
  if (ready) return c;
  ready = true;
  std::string dir;
  if (const char* env = std::getenv("GARNEO_DATA_DIR")) {
    dir = env;
  } else {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
      exe[n] = '\0';
      std::string s = exe;
      dir = s.substr(0, s.rfind('/')) + "/data";
    }
  }
  std::vector<std::vector<uint8_t>> files;
  if (!dir.empty()) LoadFolder(dir, &files);
  c.source = files.empty() ? "built-in stand-in bytes" : dir;
  if (files.empty()) files = StandInFiles();
  for (const auto& f : files) {
    Entry e;
    EncodeArchiveBlock(f.data(), f.size(), &e.block);
    // Only entries the packer packs: those whose block is smaller.
    if (f.empty() || e.block.size() >= f.size()) {
      ++c.storedFiles;
      continue;
    }
    e.size = f.size();
    e.lz4.resize(static_cast<size_t>(LZ4_compressBound(static_cast<int>(f.size()))));
    const int packed = LZ4_compress_default(reinterpret_cast<const char*>(f.data()), e.lz4.data(),
                                            static_cast<int>(f.size()), static_cast<int>(e.lz4.size()));
    e.lz4.resize(static_cast<size_t>(packed > 0 ? packed : 0));
    c.packedBytes += e.block.size();
    c.lz4Bytes += e.lz4.size();
    c.decodedBytes += f.size();
    c.entries.push_back(std::move(e));
  }
  std::fprintf(stderr,
               "archive_decode: %s, %zu packed entries (%zu bytes decoded; packed %.3f of that, by LZ4 %.3f), "
               "%zu stored\n",
               c.source.c_str(), c.entries.size(), c.decodedBytes,
               static_cast<double>(c.packedBytes) / static_cast<double>(c.decodedBytes ? c.decodedBytes : 1),
               static_cast<double>(c.lz4Bytes) / static_cast<double>(c.decodedBytes ? c.decodedBytes : 1),
               c.storedFiles);
  return c;
}

void BM_DecodeArchiveBlocks(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  std::vector<std::vector<uint8_t>> out;
  for (const Entry& e : c.entries) out.emplace_back(e.size);
  for (auto _ : state) {
    for (size_t i = 0; i < c.entries.size(); ++i) {
      long long r = DecodeArchiveBlock(c.entries[i].block.data(), c.entries[i].block.size(), out[i].data(), out[i].size());
      benchmark::DoNotOptimize(r);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(c.decodedBytes));
}
BENCHMARK(BM_DecodeArchiveBlocks)->Unit(benchmark::kMillisecond);

// One pass of our decoder / of liblz4's over every entry; false when an
// entry does not decode to its size.
bool DecodeAllOurs(const Corpus& c, std::vector<std::vector<uint8_t>>* out) {
  bool ok = true;
  for (size_t i = 0; i < c.entries.size(); ++i) {
    const Entry& e = c.entries[i];
    ok &= DecodeArchiveBlock(e.block.data(), e.block.size(), (*out)[i].data(), (*out)[i].size()) ==
          static_cast<long long>(e.size);
  }
  return ok;
}
bool DecodeAllLz4(const Corpus& c, std::vector<std::vector<uint8_t>>* out) {
  bool ok = true;
  for (size_t i = 0; i < c.entries.size(); ++i) {
    const Entry& e = c.entries[i];
    ok &= LZ4_decompress_safe(e.lz4.data(), reinterpret_cast<char*>((*out)[i].data()), static_cast<int>(e.lz4.size()),
                              static_cast<int>((*out)[i].size())) == static_cast<int>(e.size);
  }
  return ok;
}

// liblz4's decoder on the same entries; its counters compare the two
// decoders timed in turn in this same run (ours_vs_lz4 above 1: ours is
// the faster).
void BM_DecodeSameEntriesLz4(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  std::vector<std::vector<uint8_t>> out;
  for (const Entry& e : c.entries) out.emplace_back(e.size);
  double lz4Us = 0, oursUs = 0;
  for (auto _ : state) {
    const double t0 = NowUs();
    const bool lz4Ok = DecodeAllLz4(c, &out);
    benchmark::ClobberMemory();
    const double t1 = NowUs();
    const bool oursOk = DecodeAllOurs(c, &out);
    benchmark::ClobberMemory();
    const double t2 = NowUs();
    if (!lz4Ok || !oursOk) {
      state.SkipWithError(lz4Ok ? "an archive block did not decode" : "an LZ4 block did not decode");
      return;
    }
    lz4Us += t1 - t0;
    oursUs += t2 - t1;
    state.SetIterationTime((t1 - t0) / 1e6);
  }
  const double bytes = static_cast<double>(c.decodedBytes) * static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["lz4_GBps"] = bytes / lz4Us / 1e3;
  state.counters["ours_GBps"] = bytes / oursUs / 1e3;
  state.counters["ours_vs_lz4"] = lz4Us / oursUs;
}
BENCHMARK(BM_DecodeSameEntriesLz4)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  std::vector<std::vector<uint8_t>> src, out;
  for (const Entry& e : c.entries) {
    src.emplace_back(e.size, 1);
    out.emplace_back(e.size);
  }
  for (auto _ : state) {
    for (size_t i = 0; i < src.size(); ++i) std::memcpy(out[i].data(), src[i].data(), src[i].size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(c.decodedBytes));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
