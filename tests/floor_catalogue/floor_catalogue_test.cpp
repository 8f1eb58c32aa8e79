// The committed floor catalogue against the floors the entry builds now,
// dungeon by dungeon, each floor from a fully reset world; the file's list of
// floors; a world left behind by play changes no floor; and the report of a
// difference.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "floor_catalogue/floor_catalogue.h"
#include "floors/entry_fixture.h"
#include "floors/floor_entry.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "support/test_output.h"

namespace {

constexpr const char* kFileName = "tests/floor_catalogue/floor_catalogue.txt";
constexpr const char* kHowToUpdate =
    "If the change is meant, run tools/update_floor_catalogue.sh and explain the catalogue's diff in the "
    "commit message.";

std::string ReadCommittedFile() {
  std::ifstream in(std::string(GARNEO_TEST_DATA) + "/floor_catalogue/floor_catalogue.txt", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FloorCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<CatalogueFolder>();
    for (CommittedBlock& b : ReadCatalogueText(ReadCommittedFile())) blocks_[b.label] = std::move(b);
  }
  static void TearDownTestSuite() {
    folder_.reset();
    blocks_.clear();
  }
  void SetUp() override { ASSERT_EQ(folder_->error(), ""); }

  static std::unique_ptr<CatalogueFolder> folder_;
  static std::map<std::string, CommittedBlock> blocks_;
};
std::unique_ptr<CatalogueFolder> FloorCatalogue::folder_;
std::map<std::string, CommittedBlock> FloorCatalogue::blocks_;

class FloorCatalogueDungeon : public FloorCatalogue, public ::testing::WithParamInterface<int> {};

// Every catalogued floor of the dungeon is built as the file says; the first
// floor that differs is reported with its first differing line, and the
// dungeon as built now is written to the build tree for a diff.
TEST_P(FloorCatalogueDungeon, EveryFloorIsAsCommitted) {
  const int area = GetParam();
  std::string built, firstDifference;
  for (const CatalogueFloor& f : CatalogueFloors()) {
    if (f.area != area) continue;
    const std::vector<std::string> got = CatalogueBlock(f);
    for (const std::string& line : got) built += line + "\n";
    built += "\n";
    if (!firstDifference.empty()) continue;
    const auto it = blocks_.find(FloorLabel(f));
    if (it == blocks_.end()) {
      firstDifference = "The floor " + FloorLabel(f) + " is missing from " + kFileName + "\n";
      continue;
    }
    firstDifference = FirstDifference(it->second, got, kFileName);
  }
  if (firstDifference.empty()) return;
  const std::string path = TestOutputPath("floor_catalogue", "D" + std::to_string(area) + ".txt");
  std::ofstream(path) << built;
  ADD_FAILURE() << firstDifference << "The floors of dungeon " << area << " as built now: " << path << "\n"
                << kHowToUpdate;
}

INSTANTIATE_TEST_SUITE_P(Dungeons, FloorCatalogueDungeon, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& p) { return "D" + std::to_string(p.param); });

// The file holds the catalogued floors, each once and in the list's order,
// and no floor that could not be entered.
TEST_F(FloorCatalogue, TheFileListsEveryCataloguedFloorOnce) {
  const std::vector<CommittedBlock> file = ReadCatalogueText(ReadCommittedFile());
  std::vector<std::string> labels;
  for (const CommittedBlock& b : file) {
    labels.push_back(b.label);
    for (size_t i = 0; i < b.lines.size(); ++i)
      EXPECT_NE(b.lines[i].rfind("error", 0), 0u) << kFileName << ":" << b.lineNumbers[i] << " " << b.lines[i];
  }
  std::vector<std::string> expected;
  for (const CatalogueFloor& f : CatalogueFloors()) expected.push_back(FloorLabel(f));
  EXPECT_EQ(labels, expected) << kHowToUpdate;
}

// What a run leaves behind (a deep floor of another dungeon with its
// monsters and items, a bag, equipped abilities, pending requests, followers,
// the story's progress, a strong hero) changes nothing of a catalogued floor:
// each floor starts from the whole world reset.
TEST_F(FloorCatalogue, AWorldLeftBehindByPlayChangesNoFloor) {
  const CatalogueFloor floors[] = {{3, 3, 2}, {1, 1, 12, 2, 0}, {2, 5, 1}};
  for (const CatalogueFloor& f : floors) {
    SCOPED_TRACE(FloorLabel(f));
    const std::vector<std::string> clean = CatalogueBlock(f);
    ASSERT_GT(clean.size(), 5u);
    ASSERT_EQ(clean[1].rfind("error", 0), std::string::npos) << clean[1];

    ASSERT_EQ(EnterCatalogueFloor({9, 4, 2, 0, 0}), "");
    gHeroState.heroLevel = 40;
    gHeroState.heroHp = gHeroState.heroMaxHp = 250;
    gItemState.abilityActive[131] = 1;  // the sound traps round the arriving hero
    gItemState.abilityActive[364] = 1;
    gFloorState.luckyFloorRequest = 1;
    gFloorState.specialFloorRequest = 7;
    gFloorState.floor12Variant = 3;
    gFloorState.floorEventState = 6;
    gHubState.storyStage = 4;
    gItemState.inventoryCount = 3;
    for (int s = 1; s <= 3; ++s) gItemState.inventory[s] = ItemRecord{}, gItemState.inventory[s].kind = 100 + s;
    gHeroState.hasCarriedMonster = 1;
    gHeroState.carriedMonster.kind = 20;
    gHeroState.followerCount = 1;
    gHeroState.followers[1] = FollowerRecord{105, 12, 3, 0, 0};
    gItemState.gold = 5000;
    KitSeedRand(12345);

    EXPECT_EQ(CatalogueBlock(f), clean);
  }
}

// The report names the floor, the line of the file, the line it holds and
// the line built now, and a block that ends early or late.
TEST(FloorCatalogueReport, NamesTheFloorTheFileLineAndBothLines) {
  const std::string text =
      "# header\n"
      "\n"
      "== seed 2 D3 F1\n"
      "floor grid event 0\n"
      "hero 10,10 room 1\n"
      "stairs 20,12 room 2\n";
  const std::vector<CommittedBlock> blocks = ReadCatalogueText(text);
  ASSERT_EQ(blocks.size(), 1u);
  const CommittedBlock& b = blocks[0];
  EXPECT_EQ(b.label, "seed 2 D3 F1");

  EXPECT_EQ(FirstDifference(b, {"== seed 2 D3 F1", "floor grid event 0", "hero 10,10 room 1", "stairs 20,12 room 2"},
                            "cat.txt"),
            "");
  EXPECT_EQ(FirstDifference(b, {"== seed 2 D3 F1", "floor grid event 0", "hero 11,10 room 1", "stairs 20,12 room 2"},
                            "cat.txt"),
            "The floor differs from the catalogue: seed 2 D3 F1 (cat.txt:5)\n"
            "  expected: hero 10,10 room 1\n"
            "  got:      hero 11,10 room 1\n");
  EXPECT_EQ(FirstDifference(b, {"== seed 2 D3 F1", "floor grid event 0", "hero 10,10 room 1"}, "cat.txt"),
            "The floor differs from the catalogue: seed 2 D3 F1 (cat.txt:6)\n"
            "  expected: stairs 20,12 room 2\n"
            "  got:      (the block ends)\n");
  EXPECT_EQ(FirstDifference(b,
                            {"== seed 2 D3 F1", "floor grid event 0", "hero 10,10 room 1", "stairs 20,12 room 2",
                             "item 3,4 602"},
                            "cat.txt"),
            "The floor differs from the catalogue: seed 2 D3 F1 (after cat.txt:6)\n"
            "  expected: (the block ends)\n"
            "  got:      item 3,4 602\n");
}

}  // namespace
