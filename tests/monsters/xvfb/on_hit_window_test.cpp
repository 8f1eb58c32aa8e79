// The monsters' special touches in the real window, played through the play
// loop with the window's own key presses (the hero strikes the monster in
// front of him, turn after turn, until its touch comes): a thief takes an
// unworn item and vanishes across the floor, and killed it drops the item; a
// freezer's touch freezes the hero with no damage; a gold thief takes half
// the gold; a rejuvenator lowers the hero's level. Read-backs are written to
// the build tree's test_output/xvfb as "on_hit_<scene>.png".
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monsters_state.h"
#include "support/fight_world.h"
#include "support/play_window.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

using fight_test::Logged;

class OnHitWindow : public xvfb::PlayWindow {
 protected:
  // The fight room, a second room far off to run to, and one monster of
  // `kind` right of the hero, facing him, too tough to fall to his blows.
  int Begin(int kind, uint32_t seed) {
    xvfb::SetUpFightRoom();
    fight_test::MakeRoom(2, 40, 14, 50, 24);
    gHeroState.heroHp = gHeroState.heroMaxHp = 400;
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    StartPlaying();
    KitSeedRand(seed);
    const int slot = PutMonster(kind, 19, 18, 4);
    gFloorState.monsters[slot].hp = 900;
    return slot;
  }

  // The hero strikes in front of him (a turn), played until the turn has
  // passed and the scene has come to rest.
  void StrikeAhead() {
    xvfb::PressKey(SDL_SCANCODE_Z);
    bool acted = false;
    for (int frame = 0; frame < 60 && !acted; ++frame) acted = Play();
    EXPECT_TRUE(acted) << "no turn taken";
    for (int frame = 0; frame < 8; ++frame) Play();
  }

  // Turns of striking until `done` holds (at most `turns`).
  void StrikeUntil(const std::function<bool()>& done, int turns = 40) {
    for (int turn = 0; turn < turns && !done() && gHeroState.heroHp > 0; ++turn) StrikeAhead();
  }

  // Captures `name` at the first frame whose line `line` reads `text`.
  void CaptureOnLine(const std::string& name, int line, const std::string& text) {
    onFrame_ = [this, name, line, text] {
      if (!Captured(name) && text == gFrameState.messageLines[line]) Capture(name);
    };
  }
};

TEST_F(OnHitWindow, AThiefStealsAnUnwornItemRunsAndDropsItWhenKilled) {
  const int thief = Begin(26, 4);
  gItemState.inventoryCount = 2;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 105;
  gItemState.inventory[1].identified = 1;
  gItemState.equippedAttackSlotMask = 1 << 1;
  gItemState.equippedAttackKind = 105;
  gItemState.inventory[2] = ItemRecord{};
  gItemState.inventory[2].kind = 600;
  gItemState.inventory[2].count = 1;
  gItemState.inventory[2].identified = 1;
  gItemState.kindKnown[600] = 1;
  const std::string stolen = std::string(ItemKindAt(600).name) + "を盗まれた！";
  CaptureOnLine("on_hit_1_stolen.png", 0, stolen);
  StrikeUntil([&] { return gFloorState.monsters[thief].holdsLoot != 0; });
  onFrame_ = nullptr;
  ASSERT_EQ(gFloorState.monsters[thief].holdsLoot, 1);
  EXPECT_TRUE(Captured("on_hit_1_stolen.png"));
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gItemState.inventory[1].kind, 105);  // the worn DISC stays
  EXPECT_EQ(gFloorState.floorItems[200 + thief].kind, 600);
  // It is gone from beside the hero, out of his room.
  EXPECT_NE(gFloorState.monsters[thief].room, 1);
  Play();
  Capture("on_hit_2_thief_gone.png");

  // Brought back beside the hero and struck down, it drops the item.
  gFloorState.monsterGrid[GridIndex(gFloorState.monsters[thief].x, gFloorState.monsters[thief].y)] = 0;
  gFloorState.monsters[thief].x = 19;
  gFloorState.monsters[thief].y = 18;
  gFloorState.monsters[thief].room = 1;
  gFloorState.monsterGrid[GridIndex(19, 18)] = thief;
  gFloorState.monsters[thief].hp = 1;
  gFloorState.monsters[thief].sleep = 99;
  gHeroState.heroFacing = 6;
  StrikeUntil([&] { return gFloorState.monsters[thief].kind == 0; }, 10);
  ASSERT_EQ(gFloorState.monsters[thief].kind, 0);
  bool dropped = false;
  for (int i = 1; i < 200; ++i) dropped |= gFloorState.floorItems[i].kind == 600 && gFloorState.floorItemGrid[GridIndex(gFloorState.floorItems[i].x, gFloorState.floorItems[i].y)] == i;
  EXPECT_TRUE(dropped);
  Play();
  Capture("on_hit_3_thief_dropped.png");
}

TEST_F(OnHitWindow, AFreezersTouchFreezesWithoutDamage) {
  Begin(15, 6);
  int hpAtTouch = -1;
  int frozen = 0;
  onFrame_ = [&] {
    if (!Captured("on_hit_4_frozen.png") && std::strcmp(gFrameState.messageLines[0], "体を凍らされてしまった！") == 0) {
      hpAtTouch = gHeroState.heroDamageThisTurn;
      frozen = gHeroState.heroFrozenTurns;
      Capture("on_hit_4_frozen.png");
    }
  };
  StrikeUntil([&] { return Captured("on_hit_4_frozen.png"); });
  onFrame_ = nullptr;
  EXPECT_EQ(frozen, 1);
  EXPECT_TRUE(Captured("on_hit_4_frozen.png"));
  EXPECT_EQ(hpAtTouch, 0) << "the touch took the place of the blow";
}

TEST_F(OnHitWindow, AGoldThiefTakesHalfTheGold) {
  const int thief = Begin(144, 8);
  gItemState.gold = 101;
  onFrame_ = [&] {
    if (!Captured("on_hit_5_gold.png") && std::strcmp(gFrameState.messageLines[1], "50 Gを盗まれた！") == 0)
      Capture("on_hit_5_gold.png");
  };
  StrikeUntil([] { return gItemState.gold != 101; });
  onFrame_ = nullptr;
  EXPECT_EQ(gItemState.gold, 51);
  EXPECT_EQ(gFloorState.floorItems[200 + thief].star, 50);
  EXPECT_TRUE(Captured("on_hit_5_gold.png"));
}

TEST_F(OnHitWindow, ARejuvenatorLowersTheLevel) {
  Begin(38, 10);
  ASSERT_EQ(gHeroState.heroLevel, 3);
  CaptureOnLine("on_hit_6_younger.png", 0, "レベルが下がってしまった！");
  StrikeUntil([] { return gHeroState.heroLevel != 3; });
  onFrame_ = nullptr;
  EXPECT_EQ(gHeroState.heroLevel, 2);
  EXPECT_EQ(gHeroState.heroMaxHp, 397);
  EXPECT_TRUE(Captured("on_hit_6_younger.png"));
}

}  // namespace
