/*
 * Builds the data folder and can later tell whether it still matches. Each loose file is a job
 * that makes its bytes and writes them on one of a few threads; once all jobs have ended, the
 * ten-image blob is built and written. The manifest takes its sizes from the files on disk, so it
 * has to come after them. The check reads that manifest back and compares the generator line and
 * the sizes, not the contents.
 */
#include "standin_data.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "audio.h"
#include "files.h"
#include "resources/extra_data_scramble.h"
#include "sheets.h"
#include "tables.h"
#include "terrain.h"

namespace standin {

// The slices touch: each offset plus its budget is the next offset, as 117,931 + 31,862 = 149,793.
// A changed budget therefore moves every later offset, and the last sum is kBlobUsedEnd.
const BlobImage kBlobImages[10] = {
    {8, 117931, 31862},   {18, 149793, 87802},  {23, 237595, 30404},  {35, 267999, 60095},   {3, 328094, 187119},
    {11, 515213, 291043}, {1, 806256, 261761},  {34, 1068017, 92882}, {9, 1160899, 33785},   {14, 1194684, 45777},
};

namespace {

// Slot 14 has no case of its own and takes the default, so a new slot in kBlobImages without a
// case here would get the map object sheet and no error.
Image BuildBlobImage(int slot) {
  switch (slot) {
    case 8: return BuildSystemSheet();
    case 18: return BuildFixedMapSheet();
    case 23: return BuildSecondIconSheet();
    case 35: return BuildEffectSheet64();
    case 3: return BuildCharacterSheet();
    case 11: return BuildFigureSheet(false);
    case 1: return BuildFigureSheet(true);
    case 34: return BuildBannerSheet();
    case 9: return BuildItemIconSheet();
    default: return BuildMapObjectSheet();
  }
}

// Runs jobs 0..count-1 on a few threads; results land where each job writes.
void RunParallel(int count, const std::function<void(int)>& job) {
  // hardware_concurrency may return 0 when the count is unknown; the outer max still leaves one
  // thread to do the work.
  unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t) {
    // t is captured by value because the loop changes it while threads run. With n = 4, thread 1
    // takes jobs 1, 5, 9 and so on, so no index is handed out twice.
    threads.emplace_back([&, t] {
      for (int i = static_cast<int>(t); i < count; i += static_cast<int>(n)) job(i);
    });
  }
  // The threads hold references to job, count and n, so they must end before this returns;
  // destroying an unjoined thread would also terminate the program.
  for (std::thread& th : threads) th.join();
}

}  // namespace

std::vector<uint8_t> MakeExtraData(std::string* error) {
  std::vector<std::vector<uint8_t>> encoded(10);
  RunParallel(10, [&](int i) { encoded[i] = KitEncodePng(BuildBlobImage(kBlobImages[i].slot), 9); });
  // Zeros fill the bytes before the first image, the unused rest of each budget and the three
  // bytes of padding.
  std::vector<uint8_t> blob(kBlobLength, 0);
  for (int i = 0; i < 10; ++i) {
    const BlobImage& b = kBlobImages[i];
    // Without this test a larger image would run into its neighbour's slice; an empty encoding is
    // refused as well.
    if (encoded[i].empty() || static_cast<int>(encoded[i].size()) > b.budget) {
      if (error)
        *error = "blob image " + std::to_string(i + 1) + " (slot " + std::to_string(b.slot) + ") takes " +
                 std::to_string(encoded[i].size()) + " bytes, more than its " + std::to_string(b.budget);
      return {};
    }
    std::copy(encoded[i].begin(), encoded[i].end(), blob.begin() + b.offset);
  }
  // Scrambling takes the whole buffer at once, so it must follow the last copy.
  ScrambleExtraDataBuffer(blob.data(), blob.size());
  return blob;
}

bool WriteStandInData(const std::string& outDir, std::string* error, std::vector<std::string>* written) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(outDir) / "img_map", ec);
  fs::create_directories(fs::path(outDir) / "enemy_image", ec);
  if (ec) {
    if (error) *error = "cannot create " + outDir + ": " + ec.message();
    return false;
  }
  // Every file is one job: its name and how to make its bytes.
  struct Job {
    std::string name;
    std::function<std::vector<uint8_t>()> make;
  };
  std::vector<Job> jobs;
  // The inner function keeps its own copy of build, since the parameter is gone by the time a
  // worker calls it.
  auto png = [](std::function<Image()> build) {
    return [build] { return KitEncodePng(build(), 6); };
  };
  jobs.push_back({"img3.PNG", png(BuildMainSheet)});
  jobs.push_back({"standex.png", png(BuildStandExSheet)});
  jobs.push_back({"oh_img.PNG", png(BuildBigFigureSheet)});
  jobs.push_back({"img_mask.png", png(BuildLightMask)});
  for (int s = 0; s < kTileSets; ++s)
    for (int i = 0; i < kTilesPerSet; ++i) {
      int n = s * kTilesPerSet + i;
      jobs.push_back({"img_map/img_map" + std::to_string(n) + ".PNG", png([s, i] { return MakeMapTile(s, i); })});
    }
  for (int w = 0; w < kTileSets; ++w)
    for (int p = 0; p < kWaterPiecesPerSet; ++p) {
      int n = w * kWaterPiecesPerSet + p;
      jobs.push_back({"img_map/water" + std::to_string(n) + ".PNG", png([w, p] { return MakeWaterPiece(w, p); })});
    }
  for (int kind = 1; kind <= 206; ++kind) {
    jobs.push_back({"enemy_image/img_enemy_a" + std::to_string(kind) + ".PNG",
                    png([kind] { return BuildMonsterWalkSheet(kind); })});
    jobs.push_back({"enemy_image/img_enemy_b" + std::to_string(kind) + ".PNG",
                    png([kind] { return BuildMonsterAttackSheet(kind); })});
  }
  for (int id = kFirstSoundId; id <= kLastSoundId; ++id)
    jobs.push_back({std::to_string(id) + ".wav", [id] { return MakeSoundWav(id); }});
  for (const std::string& stem : MusicStems()) jobs.push_back({stem + ".mid", [stem] { return MakeMidiTune(stem); }});
  jobs.push_back({"e.dat", MakeRecentNamesFile});
  jobs.push_back({"n.dat", MakeAppearanceNamesFile});
  jobs.push_back({"jails.dat", MakeCauseNamesFile});

  // One string per job lets the workers report without a lock. A failure does not stop the other
  // jobs; the first one in job order is returned.
  std::vector<std::string> failures(jobs.size());
  RunParallel(static_cast<int>(jobs.size()), [&](int i) {
    std::string path = (fs::path(outDir) / jobs[i].name).string();
    if (!WriteFileBytes(path, jobs[i].make())) failures[i] = "cannot write " + path;
  });
  for (const std::string& f : failures)
    if (!f.empty()) {
      if (error) *error = f;
      return false;
    }
  std::string blobError;
  std::vector<uint8_t> blob = MakeExtraData(&blobError);
  if (blob.empty()) {
    if (error) *error = blobError;
    return false;
  }
  std::string blobPath = (fs::path(outDir) / "extra.data").string();
  if (!WriteFileBytes(blobPath, blob)) {
    if (error) *error = "cannot write " + blobPath;
    return false;
  }
  if (written) {
    written->clear();
    for (const Job& job : jobs) written->push_back(job.name);
    written->push_back("extra.data");
  }
  return true;
}

bool WriteStandInManifest(const std::string& outDir, const std::string& generator,
                          const std::vector<std::string>& files, std::string* error) {
  namespace fs = std::filesystem;
  std::string text = "generator " + generator + "\n";
  for (const std::string& name : files) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(fs::path(outDir) / name, ec);
    if (ec) {
      if (error) *error = "cannot read the size of " + name;
      return false;
    }
    // The size comes first because the reader splits at the first space, which leaves a name free
    // to contain spaces.
    text += std::to_string(size) + " " + name + "\n";
  }
  const std::string path = (fs::path(outDir) / kManifestName).string();
  if (!WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()))) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

std::string StandInDataOutOfDate(const std::string& outDir, const std::string& generator) {
  namespace fs = std::filesystem;
  std::ifstream in(fs::path(outDir) / kManifestName);
  std::string line;
  if (!in || !std::getline(in, line)) return "no manifest";
  if (line != "generator " + generator) return "made by another generator";
  size_t files = 0;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) return "a damaged manifest";
    const std::string name = line.substr(space + 1);
    std::error_code ec;
    const uintmax_t size = fs::file_size(fs::path(outDir) / name, ec);
    if (ec) return name + " is missing";
    // Compared as text, so a size field that is not a number simply counts as a change.
    if (std::to_string(size) != line.substr(0, space)) return name + " has changed";
    ++files;
  }
  if (files == 0) return "an empty manifest";
  return "";
}

}  // namespace standin
