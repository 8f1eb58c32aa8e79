// The floor catalogue: what the floor entry builds for a fixed list of seeded
// floors (the first floors of every dungeon over a few seeds, the last and
// guarded floors, the event floors and the floors a pending request makes),
// written as text. The committed file (floor_catalogue.txt beside this
// header, described at its top) is compared by the test program
// test_floor_catalogue and rewritten only by tools/update_floor_catalogue.sh.
#pragma once

#include <string>
#include <vector>

// One catalogued floor: its seed, dungeon and floor, dungeon 1's floor-12
// variant and a special-floor request left pending before the stairs.
struct CatalogueFloor {
  unsigned seed;
  int area;
  int floor;
  int variant = 0;
  int request = 0;
};

// The catalogued floors in the order of the file: dungeon by dungeon, the
// first floors seed by seed, then the deep floors.
const std::vector<CatalogueFloor>& CatalogueFloors();
// The block's title: "seed 1 D1 F1", with " variant V" and " request R"
// when they are set.
std::string FloorLabel(const CatalogueFloor& f);

// The working folder of a catalogue run: a fresh folder holding only the
// appearance names file, which entering dungeons 2, 3, 5, 6 and 7 deals
// from. Entered by the constructor, removed by the destructor.
class CatalogueFolder {
 public:
  CatalogueFolder();
  ~CatalogueFolder();
  CatalogueFolder(const CatalogueFolder&) = delete;
  CatalogueFolder& operator=(const CatalogueFolder&) = delete;
  // Empty when the folder is ready; else what went wrong.
  const std::string& error() const { return error_; }

 private:
  std::string old_;
  std::string path_;
  std::string error_;
};

// Resets the whole world as a fresh slot has it (the kit too), seeds the
// draws with the floor's seed, enters its dungeon from the hub and, for a
// deeper floor, takes the stairs from the floor above, as a run does. Empty
// when the floor was entered; else what went wrong. Needs a CatalogueFolder.
std::string EnterCatalogueFloor(const CatalogueFloor& f);
// The lines of the floor as it stands now (without its title line).
std::vector<std::string> DescribeFloor();
// EnterCatalogueFloor and DescribeFloor: the floor's block, title first. A
// floor that cannot be entered gives its title and an "error" line.
std::vector<std::string> CatalogueBlock(const CatalogueFloor& f);

// The explanation at the top of the file (each line starts with "#").
std::vector<std::string> CatalogueHeader();
// The whole file as the floor entry builds it now.
std::string WriteCatalogueText();

// A committed catalogue file read back: each block's lines, with the file's
// line number of each.
struct CommittedBlock {
  std::string label;
  std::vector<std::string> lines;  // without the title line
  std::vector<int> lineNumbers;
};
// The blocks of a catalogue's text, in order; header lines and blank lines
// are skipped.
std::vector<CommittedBlock> ReadCatalogueText(const std::string& text);
// Empty when `got` (a block from CatalogueBlock) matches the committed block;
// else the first differing line: the floor, the file's line number, the
// expected and the got line.
std::string FirstDifference(const CommittedBlock& expected, const std::vector<std::string>& got,
                            const std::string& fileName);
