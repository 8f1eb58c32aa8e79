// Throughput of the archive's block decoder on the packed entries of the data
// set, beside memcpy of the same decoded bytes. The data folder is taken from
// GARNEO_DATA_DIR, else "data" beside this program (where ./play generates
// it); without one, a mixed stand-in of text, sound-like and noise bytes.
#include <benchmark/benchmark.h>
#include <dirent.h>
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

namespace {

struct Entry {
  std::vector<uint8_t> block;
  size_t size;
};

struct Corpus {
  std::string source;
  std::vector<Entry> entries;
  size_t decodedBytes = 0;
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
    c.decodedBytes += f.size();
    c.entries.push_back(std::move(e));
  }
  std::fprintf(stderr, "archive_decode: %s, %zu packed entries (%zu bytes decoded), %zu stored\n", c.source.c_str(),
               c.entries.size(), c.decodedBytes, c.storedFiles);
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
