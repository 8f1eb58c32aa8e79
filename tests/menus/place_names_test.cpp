// The places agree wherever the game names them: the title's slot list, the
// floor title card's banner, the halls of fame, the encyclopedia's story
// parts, the chat's line of a dungeon entered and the line of a clear.
#include <gtest/gtest.h>

#include <string>

#include "data/sheets.h"
#include "kit/cp932.h"
#include "menus/collections.h"
#include "menus/run_records.h"
#include "netchat/chat_wire.h"
#include "resources/scrambled_texts.h"
#include "run/run_state.h"

namespace {

std::string Utf8(const char* cp932) { return Cp932ToUtf8(cp932); }

std::string Banner(int x, int y) {
  const std::u8string_view text = standin::BannerText(x, y);
  return {text.begin(), text.end()};
}

TEST(PlaceNames, EveryScreenNamesAPlaceAsTheTitleCardDoes) {
  struct Point {
    int x, y;
  };
  struct Row {
    const char* what;
    int area, floor, scene, event;
    Point banner;      // the card's banner (the lower one on dungeon 7's card)
    int dungeon;       // the dungeon this place names as a whole (0: a part of one)
    int recordsTable;  // its hall of fame (0: none)
    int clearCause;    // the run end of its clear (0: none)
  } rows[] = {
      {"the hotel", 0, 0, 0, 0, {640, 760}, 0, 0, 0},
      {"inside the turtle", 0, 0, 1, 0, {640, 720}, 0, 0, 0},
      {"dungeon 1", 1, 1, 0, 0, {640, 440}, 1, 1, 301},
      {"dungeon 1 floor 5", 1, 5, 0, 0, {640, 480}, 0, 0, 0},
      {"dungeon 1 floor 6", 1, 6, 0, 0, {640, 600}, 0, 0, 0},
      {"dungeon 1 floor 11", 1, 11, 0, 0, {640, 640}, 0, 0, 0},
      {"dungeon 1 floor 12", 1, 12, 0, 0, {640, 400}, 0, 0, 0},
      {"dungeon 2", 2, 1, 0, 0, {640, 560}, 2, 2, 302},
      {"dungeon 2 floor 30", 2, 30, 0, 0, {640, 880}, 0, 0, 0},
      {"dungeon 3", 3, 1, 0, 0, {640, 520}, 3, 3, 303},
      {"dungeon 3 floor 99", 3, 99, 0, 0, {640, 1160}, 0, 0, 0},
      {"dungeon 4", 4, 1, 0, 0, {640, 800}, 4, 4, 0},
      {"dungeon 5", 5, 1, 0, 0, {640, 1040}, 5, 5, 334},
      {"dungeon 5 floor 50", 5, 50, 0, 0, {980, 840}, 0, 0, 0},
      {"dungeon 6", 6, 1, 0, 0, {980, 920}, 6, 6, 316},
      // Dungeon 7's runs go into dungeon 3's hall of fame, under its title.
      {"dungeon 7", 7, 1, 0, 0, {980, 960}, 7, 0, 0},
      {"event floor 1", 1, 12, 0, 1, {640, 840}, 0, 0, 0},
      {"event floor 2", 1, 12, 0, 2, {640, 1000}, 0, 0, 0},
      {"event floor 3", 1, 12, 0, 3, {640, 680}, 0, 0, 0},
      {"event floor 7", 3, 40, 0, 7, {640, 1080}, 0, 0, 0},
      {"event floor 8", 3, 40, 0, 8, {640, 1120}, 0, 0, 0},
      {"event floor 9", 3, 40, 0, 9, {640, 920}, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    char line[30];
    MakeLocationLine(line, r.area, r.floor, r.scene, r.event);
    const std::string place = Utf8(line);
    ASSERT_FALSE(place.empty());
    EXPECT_EQ(place, Banner(r.banner.x, r.banner.y)) << "the slot list against the title card";
    if (r.dungeon == 0) continue;
    EXPECT_EQ(place, Utf8(DungeonName(r.dungeon)));
    const std::string part = Utf8(StoryPartTitle(r.dungeon));
    EXPECT_TRUE(part.ends_with(Utf8("部　") + place)) << "the encyclopedia's story part: " << part;
    EXPECT_NE(Utf8(DungeonEnteredSentence(r.dungeon)).find(place), std::string::npos) << "the chat";
    if (r.recordsTable != 0) {
      EXPECT_EQ(place, Utf8(RecordsTableTitle(r.recordsTable))) << "the hall of fame";
    }
    if (r.clearCause != 0) {
      const char* end = UnscrambleTableText(ScrambledSet::kRunEnd, r.clearCause);
      ASSERT_NE(end, nullptr);
      EXPECT_EQ(Utf8(end).rfind(place, 0), 0u) << "the line of a clear";
    }
  }
  // Dungeon 7's card shows dungeon 3's banner above its own.
  EXPECT_EQ(Banner(640, 520), Utf8(DungeonName(3)));
}

}  // namespace
