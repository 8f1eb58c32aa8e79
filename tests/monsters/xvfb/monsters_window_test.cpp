// The monsters' side in the real window, played through the play loop with
// the window's own key presses: the hero picks up a shop's ware and walks out
// (the thief alarm, its music, the angry keeper and the pursuers), or walks
// out with nothing unpaid (nothing happens); the debt collector takes an
// unpaid ware at the hub; a kind-180 companion kills and levels up; an egg
// killed facing down hatches into the young form; the keeper keeps his post
// while the hero is outside, walks to the guard spot by the door once a ware
// is picked up and goes back to his post once it is put down; a thief walks
// to an item of the hero's room and stops on it; a shooter in line with the
// hero fires its shot across the room at him. Read-backs are written to
// the build tree's test_output/xvfb as "monsters_<scene>.png".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "catalogues/monster_kinds.h"
#include "effects/effect_rows_middle.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_lines.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "run/live_settings.h"
#include "support/fight_world.h"
#include "support/play_window.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

using fight_test::Logged;

// The ware of these scenes: a kind of the catalogue, with its name and price.
constexpr int kWare = 600;

class MonstersWindow : public xvfb::PlayWindow {
 protected:
  void Begin() {
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    StartPlaying();
  }

  // One press of a key, played until the turn it takes has passed and the
  // walk has come to rest.
  void TakeTurn(const std::vector<int>& keys) {
    for (int key : keys) xvfb::PressKey(key);
    bool acted = false;
    for (int frame = 0; frame < 60 && !acted; ++frame) acted = Play();
    EXPECT_TRUE(acted) << "no turn taken";
    for (int frame = 0; frame < 8; ++frame) Play();
  }

  // The ground command (A, down, Z) lists the ware underfoot; Z opens its
  // commands and Z again picks it up.
  void PickUpTheWare() {
    const std::vector<xvfb::Step> pickUp = {
        {10, {SDL_SCANCODE_A}, nullptr}, {6, {SDL_SCANCODE_DOWN}, nullptr}, {4, {SDL_SCANCODE_Z}, nullptr},
        {6, {SDL_SCANCODE_Z}, nullptr},  {6, {SDL_SCANCODE_Z}, nullptr},
    };
    xvfb::PlaySteps(pickUp, [] { return gItemState.inventoryCount == 1; });
    for (int frame = 0; frame < 8; ++frame) Play();
  }

  // A shop of columns 20..24, rows 14..22 in a wide lit room, its keeper on
  // its post and a ware on (22, 18); the hero on (21, 18) inside it.
  void SetUpShop(int unpaid) {
    xvfb::SetUpLitRoom(2, 3, 4, 5, 5, 50, 30, 21, 18, 6);
    gHeroState.heroLevel = 3;
    gHeroState.heroHp = gHeroState.heroMaxHp = 80;
    gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
    gFloorState.roomCellKind[1] = 1;
    for (int y = 14; y <= 22; ++y)
      for (int x = 20; x <= 24; ++x) gFloorState.roomMarks[GridIndex(x, y)] = 1;
    gFloorState.roomMarks[GridIndex(22, 16)] = 2;
    keeper_ = PutMonster(33, 22, 16, 2);
    gHeroState.shopWelcomed = 1;
    ItemRecord& ware = gFloorState.floorItems[1];
    ware = ItemRecord{};
    ware.kind = kWare;
    ware.count = 1;
    ware.x = 22;
    ware.y = 18;
    ware.room = 1;
    ware.unpaid = unpaid;
    gFloorState.floorItemGrid[GridIndex(22, 18)] = 1;
    gFloorState.floorItemCount = 1;
    for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
    gRunState.messageColors[3] = GetColor(255, 0, 0);
  }

  int keeper_ = 0;
};

TEST_F(MonstersWindow, TheHeroWalksOutWithAWareAndTheKeeperRaisesTheAlarm) {
  SetUpShop(1);
  Begin();
  KitSeedRand(5);
  onFrame_ = [&] {
    if (!Captured("monsters_1_thief.png") && std::strcmp(gFrameState.messageLines[0], "ドロボーーー！") == 0 && gFrameState.waitKeyMark == 1)
      Capture("monsters_1_thief.png");
  };
  const int before = gFloorState.monsterCount;
  TakeTurn({SDL_SCANCODE_RIGHT});  // onto the ware: its price is shown
  EXPECT_EQ(gItemState.inventoryCount, 0);
  Capture("monsters_0_ware.png");
  PickUpTheWare();
  ASSERT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gItemState.inventory[1].unpaid, 1);
  for (int step = 0; step < 3 && gMonsterState.thiefAlarm == 0; ++step) TakeTurn({SDL_SCANCODE_LEFT});
  onFrame_ = nullptr;
  EXPECT_EQ(gHeroState.heroX, 19);
  EXPECT_EQ(gMonsterState.thiefAlarm, 1);
  EXPECT_TRUE(Captured("monsters_1_thief.png"));
  EXPECT_TRUE(Logged("ただじゃあおきませンッ！"));
  EXPECT_EQ(gSoundState.specialTrackLock, 984);
  EXPECT_EQ(gSoundState.currentTrack, 984);
  EXPECT_EQ(gFloorState.monsters[keeper_].kind, 34);
  int pursuers = 0;
  for (int s = before + 1; s <= gFloorState.monsterCount; ++s) pursuers += gFloorState.monsters[s].kind == 67 || gFloorState.monsters[s].kind == 68;
  EXPECT_GE(pursuers, 1);
  Play();
  Capture("monsters_2_pursuers.png");
}

TEST_F(MonstersWindow, WithNothingUnpaidWalkingOutRaisesNothing) {
  SetUpShop(0);
  Begin();
  KitSeedRand(5);
  TakeTurn({SDL_SCANCODE_RIGHT});
  for (int step = 0; step < 3; ++step) TakeTurn({SDL_SCANCODE_LEFT});
  EXPECT_EQ(gHeroState.heroX, 19);
  EXPECT_EQ(gMonsterState.thiefAlarm, 0);
  EXPECT_EQ(gFloorState.monsters[keeper_].kind, 33);
  EXPECT_FALSE(Logged("ドロボーーー！"));
  EXPECT_NE(gSoundState.specialTrackLock, 984);
  Play();
  Capture("monsters_3_no_alarm.png");
}

TEST_F(MonstersWindow, TheCollectorTakesAnUnpaidWareAtTheHub) {
  // The slot as the run left it: one unpaid ware in the bag.
  xvfb::SetUpHubForPlay(15, 21);
  gItemState.inventoryCount = 1;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = kWare;
  gItemState.inventory[1].count = 1;
  gItemState.inventory[1].unpaid = 1;
  gHubState.eventFlags[45] = 0;
  Begin();
  onFrame_ = [&] {
    if (!Captured("monsters_4_collector.png") && gEffectState.shopkeeperFxMode == 3) Capture("monsters_4_collector.png");
    if (!Captured("monsters_5_taken.png") && std::strstr(gFrameState.messageLines[3], "を奪われた") != nullptr &&
        gFrameState.messageScroll == kMessageScrollSteps)
      Capture("monsters_5_taken.png");
  };
  const uint8_t heroX = gHeroState.heroX, heroY = gHeroState.heroY;
  SetUpHubFloor();
  onFrame_ = nullptr;
  gHeroState.heroX = heroX;
  gHeroState.heroY = heroY;
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_TRUE(Captured("monsters_4_collector.png"));
  EXPECT_TRUE(Captured("monsters_5_taken.png"));
  EXPECT_TRUE(Logged("ピザを奪われた"));
  EXPECT_TRUE(Logged(std::string(monsterlines::kCollectorName) + "「また 会オウ！」"));
  EXPECT_EQ(gHubState.eventFlags[45], 1);
  EXPECT_EQ(gEffectState.shopkeeperFxMode, 0);
}

TEST_F(MonstersWindow, AHunterCompanionKillsAndLevelsUp) {
  xvfb::SetUpFightRoom();
  Begin();
  KitSeedRand(3);
  const int hunter = PutMonster(180, 20, 20, 6);
  gFloorState.monsters[hunter].flags |= 0x10;
  gFloorState.monsters[hunter].exp = 49;
  gFloorState.monsters[hunter].attackBonus = 40;
  const int prey = PutMonster(24, 21, 20, 4);
  gFloorState.monsters[prey].sleep = 99;
  onFrame_ = [&] {
    if (!Captured("monsters_6_hunter_level.png") && std::strcmp(gFrameState.messageLines[4], "レベルが上がった！") == 0 &&
        gFrameState.messageScroll == kMessageScrollSteps)
      Capture("monsters_6_hunter_level.png");
  };
  for (int turn = 0; turn < 30 && gFloorState.monsters[prey].kind != 0; ++turn)
    TakeTurn({turn % 2 == 0 ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN});
  for (int i = 0; i < 20; ++i) Play();
  onFrame_ = nullptr;
  EXPECT_EQ(gFloorState.monsters[prey].kind, 0) << "the prey still stands";
  EXPECT_GE(gFloorState.monsters[hunter].level, 2);
  EXPECT_TRUE(Captured("monsters_6_hunter_level.png"));
  EXPECT_EQ(gMonsterState.allyExpA, gFloorState.monsters[hunter].exp);
}

TEST_F(MonstersWindow, AnEggKilledFacingDownHatches) {
  xvfb::SetUpFightRoom();
  gHeroState.heroLevel = 20;
  gItemState.attackBonus = 30;
  Begin();
  KitSeedRand(9);
  const int egg = PutMonster(79, 19, 18, 2);
  LoadMonsterImages(77);
  onFrame_ = [&] {
    if (!Captured("monsters_7_hatched.png") && std::strcmp(gFrameState.messageLines[4], monsterlines::kEggHatched) == 0 &&
        gFrameState.messageScroll == kMessageScrollSteps)
      Capture("monsters_7_hatched.png");
  };
  for (int turn = 0; turn < 30 && gFloorState.monsters[egg].kind == 79; ++turn) TakeTurn({SDL_SCANCODE_Z});
  for (int i = 0; i < 20; ++i) Play();
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("monsters_7_hatched.png"));
  const int young = gFloorState.monsterGrid[GridIndex(19, 18)];
  ASSERT_NE(young, 0);
  EXPECT_EQ(gFloorState.monsters[young].kind, 77);
}

TEST_F(MonstersWindow, TheKeeperGuardsTheDoorWhileAWareIsUnpaid) {
  SetUpShop(1);
  gFloorState.keeperHomeX = 22, gFloorState.keeperHomeY = 16;
  gFloorState.keeperGuardX = 20, gFloorState.keeperGuardY = 18;
  gFloorState.keeperAltX = 23, gFloorState.keeperAltY = 16;
  Begin();
  KitSeedRand(5);
  auto keeperAt = [&](int x, int y) { return gFloorState.monsters[keeper_].x == x && gFloorState.monsters[keeper_].y == y; };
  // Out of the shop: he keeps his post.
  TakeTurn({SDL_SCANCODE_LEFT});
  TakeTurn({SDL_SCANCODE_LEFT});
  ASSERT_EQ(gHeroState.heroX, 19);
  EXPECT_TRUE(keeperAt(22, 16));
  // Back in, onto the ware, and it is picked up.
  for (int step = 0; step < 3; ++step) TakeTurn({SDL_SCANCODE_RIGHT});
  ASSERT_EQ(gHeroState.heroX, 22);
  EXPECT_TRUE(keeperAt(22, 16));
  PickUpTheWare();
  ASSERT_EQ(gItemState.inventoryCount, 1);
  // While the ware is unpaid he walks to the guard spot by the door.
  for (int step = 0; step < 3 && !keeperAt(20, 18); ++step) TakeTurn({SDL_SCANCODE_DOWN});
  EXPECT_TRUE(keeperAt(20, 18)) << int(gFloorState.monsters[keeper_].x) << "," << int(gFloorState.monsters[keeper_].y);
  EXPECT_EQ(gMonsterState.thiefAlarm, 0);
  Play();
  Capture("monsters_8_keeper_guard.png");
  // The ware put back down in the shop (the bag, the ware, its third command
  // "置く"): nothing is unpaid any more and he goes back to his post.
  onFrame_ = [&] {
    if (!Captured("monsters_11_ware_put_down.png") && std::strstr(gFrameState.messageLines[0], "を置いた") != nullptr)
      Capture("monsters_11_ware_put_down.png");
  };
  PutDownFirstItem();
  onFrame_ = nullptr;
  ASSERT_EQ(gItemState.inventoryCount, 0);
  EXPECT_TRUE(Logged("ピザ を置いた"));
  EXPECT_TRUE(Captured("monsters_11_ware_put_down.png"));
  const int ware = gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)];
  ASSERT_NE(ware, 0);
  EXPECT_EQ(gFloorState.floorItems[ware].unpaid, 1);
  for (int step = 0; step < 6 && !keeperAt(22, 16); ++step) TakeTurn({step % 2 == 0 ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN});
  EXPECT_TRUE(keeperAt(22, 16)) << int(gFloorState.monsters[keeper_].x) << "," << int(gFloorState.monsters[keeper_].y);
  EXPECT_EQ(gMonsterState.thiefAlarm, 0);
  Play();
  Capture("monsters_10_keeper_back.png");
}

TEST_F(MonstersWindow, AThiefInTheHerosRoomGoesForAnItemAndStopsOnIt) {
  xvfb::SetUpFightRoom();
  Begin();
  KitSeedRand(7);
  const int thief = PutMonster(26, 21, 22, 8);
  ItemRecord& loot = gFloorState.floorItems[1];
  loot = ItemRecord{};
  loot.kind = 601;
  loot.count = 1;
  loot.x = 21;
  loot.y = 15;
  loot.room = 1;
  gFloorState.floorItemGrid[GridIndex(21, 15)] = 1;
  gFloorState.floorItemCount = 1;
  bool stoodOnIt = false;
  for (int turn = 0; turn < 12 && !stoodOnIt && gFloorState.monsters[thief].holdsLoot == 0; ++turn) {
    TakeTurn({turn % 2 == 0 ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN});
    stoodOnIt = gFloorState.monsters[thief].x == 21 && gFloorState.monsters[thief].y == 15;
  }
  EXPECT_TRUE(stoodOnIt || gFloorState.monsters[thief].holdsLoot == 1)
      << int(gFloorState.monsters[thief].x) << "," << int(gFloorState.monsters[thief].y);
  Play();
  Capture("monsters_9_thief_on_item.png");
}

TEST_F(MonstersWindow, AShooterInLineWithTheHeroFiresAcrossTheRoom) {
  xvfb::SetUpFightRoom();
  Begin();
  KitSeedRand(3);
  // Five cells right of the hero in his row: in line and in reach. Its gate
  // lets it claim a turn for its shot, which flies along the row at him.
  const int shooter = PutMonster(7, 23, 18, 4);
  onFrame_ = [&] {
    if (!Captured("monsters_12_shot_flight.png") && gRenderState.strikeMarkerMode == 2 && gHeroState.flightX == 21)
      Capture("monsters_12_shot_flight.png");
    if (!Captured("monsters_13_shot_hit.png") && std::strcmp(gFrameState.messageLines[0], "ｶﾞｿﾘﾝの弾丸 を喰らった！") == 0)
      Capture("monsters_13_shot_hit.png");
  };
  for (int turn = 0; turn < 12 && gHeroState.heroHp == 80; ++turn) {
    TakeTurn({turn % 2 == 0 ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT});
    ASSERT_EQ(gHeroState.heroY, 18);
    EXPECT_EQ(gFloorState.monsters[shooter].y, 18) << "it left the line on turn " << turn;
  }
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("monsters_12_shot_flight.png"));
  EXPECT_TRUE(Captured("monsters_13_shot_hit.png"));
  EXPECT_TRUE(Logged("ｶﾞｿﾘﾝの弾丸 を喰らった！"));
  char damage[40];
  std::snprintf(damage, sizeof damage, "%dのダメージをうけた。", 80 - gHeroState.heroHp);
  EXPECT_TRUE(Logged(damage)) << damage;
  EXPECT_LT(gHeroState.heroHp, 80);
}

}  // namespace
