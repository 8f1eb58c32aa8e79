// The DISC workshop and attack DISCs in the real window, played with key
// presses through the play loop's own steps (bag list, command window, 発動,
// the yes of its question; waits for the confirm key answered with Z).
// Read-backs in the build tree's test_output/xvfb:
//  workshop_1_glow        the synthesis glow over the hero in its pose
//  workshop_2_merged      "<base>と" / "<material>を合成した"
//  workshop_3_erase       the erase screen over the DISC's abilities
//  workshop_4_erased      "<DISC>の" / "能力を１つ消去した。"
//  workshop_5_eating      the eating DISC feeding on the pizza
//  workshop_6_fed         "エネルギーが 4増えた！"
//  attack_107_lullaby     the lullaby's glow; attack_107_asleep after it
//  attack_109_flames      the flames over the room; attack_109_traps after
//  attack_116_map         the floor's map photographed into the mini-map
//  attack_120_heal        the stitches healing; attack_120_healed after
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "discs/workshop.h"
#include "effects/effect_rows_last.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/live_settings.h"
#include "items/xvfb/item_window.h"
#include "support/fight_world.h"
#include "support/xvfb_window.h"

namespace {

std::string Line(int i) { return gFrameState.messageLines[i]; }
std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

class WorkshopWindow : public item_window::ItemWindow {
 protected:
  void SetUp() override {
    ItemWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetUpCorridorRoom();
    std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
  }
  void TearDown() override {
    if (presentHook_ != 0) KitRemovePresentHook(presentHook_);
    presentHook_ = 0;
    // The mini-map as the other window tests find it.
    gRunState.mapColor = mapColor_;
    gRunState.mapTrailColor = mapTrailColor_;
    gRunState.mapAlpha = mapAlpha_;
    ItemWindow::TearDown();
  }

  // A DISC of a known kind in the next bag slot, plus 2, its own ability
  // stored and `free` free places.
  static ItemRecord& CarryDisc(int kind, std::vector<int> more = {}, int free = 2) {
    ItemRecord& r = Carry(kind);
    r.plus = 2;
    r.identified = 1;
    r.freeCapacity = free;
    r.abilities[0] = kind;
    for (size_t i = 0; i < more.size(); ++i) r.abilities[i + 1] = more[i];
    r.abilityCount = 1 + static_cast<int>(more.size());
    return r;
  }
  // A monster with its pictures loaded.
  static int PutMonster(int kind, int x, int y) {
    LoadMonsterImages(kind);
    return fight_test::PutMonster(kind, x, y);
  }

  // The player: each entry is a key pressed after `pumps` pumps in which no
  // wait for the confirm key ran; such a wait is answered with Z every other
  // pump. Runs until the keys are used up and `until` holds.
  struct Press {
    int pumps;
    int key;
  };
  static void Play(const std::vector<Press>& presses, const std::function<bool()>& until) {
    size_t next = 0;
    int quiet = 0;
    int pumps = 0;
    const int hook = KitAddPumpHook([&] {
      ++pumps;
      if (gFrameState.waitKeyMark == 1) {
        quiet = 0;
        if (pumps % 2 == 0) xvfb::PressKey(SDL_SCANCODE_Z);
        return;
      }
      if (next >= presses.size() || ++quiet < presses[next].pumps) return;
      quiet = 0;
      xvfb::PressKey(presses[next].key);
      ++next;
    });
    xvfb::FocusWindow();
    for (int frame = 0; frame < 3000 && !(next >= presses.size() && until()); ++frame) xvfb::PlayFrame();
    KitRemovePumpHook(hook);
    EXPECT_EQ(next, presses.size()) << "keys left unpressed";
  }
  // The bag, then the item in row `row`, its command window, its 発動 row
  // (`activateRow`, 1 the first), the yes of the question.
  static void ActivateKeys(std::vector<Press>* p, int row, int activateRow) {
    p->push_back({6, SDL_SCANCODE_A});
    p->push_back({4, SDL_SCANCODE_Z});
    for (int i = 1; i < row; ++i) p->push_back({3, SDL_SCANCODE_DOWN});
    p->push_back({3, SDL_SCANCODE_Z});
    for (int i = 1; i < activateRow; ++i) p->push_back({3, SDL_SCANCODE_DOWN});
    p->push_back({4, SDL_SCANCODE_Z});
    p->push_back({4, SDL_SCANCODE_Z});
  }
  // Captures the first frame for which `when` holds (once).
  void CaptureWhen(const std::string& name, std::function<bool()> when) {
    if (presentHook_ != 0) KitRemovePresentHook(presentHook_);
    auto done = std::make_shared<bool>(false);
    presentHook_ = KitAddPresentHook([this, name, when, done] {
      if (*done || !when()) return;
      *done = true;
      Capture(name);
    });
  }
  static bool TurnOver() { return gMenuState.inventoryWindowOpen == 0 && gFrameState.waitKeyMark == 0 && gEffectState.overlaySelector == 0; }

  int presentHook_ = 0;
  int32_t mapColor_ = gRunState.mapColor;
  int32_t mapTrailColor_ = gRunState.mapTrailColor;
  int32_t mapAlpha_ = gRunState.mapAlpha;
};

TEST_F(WorkshopWindow, TheHeroSynthesisesTwoDiscs) {
  CarryDisc(106);
  CarryDisc(120);
  CarryDisc(130, {131});
  std::vector<Press> keys;
  ActivateKeys(&keys, 1, 2);
  // The base: row 2; the material: row 3 (the list starts at row 1 again).
  keys.push_back({12, SDL_SCANCODE_DOWN});
  keys.push_back({3, SDL_SCANCODE_Z});
  keys.push_back({12, SDL_SCANCODE_DOWN});
  keys.push_back({3, SDL_SCANCODE_DOWN});
  keys.push_back({3, SDL_SCANCODE_Z});
  CaptureWhen("workshop_1_glow.png", [] { return gEffectState.synthesisFxStep == 20; });
  bool merged = false;
  const int watch = KitAddPresentHook([&] {
    if (!merged && Line(1) == Name(130) + "を合成した") {
      merged = true;
      EXPECT_EQ(Line(0), Name(120) + "と");
      Capture("workshop_2_merged.png");
    }
  });
  Play(keys, [] { return gRunState.turnTaken == 0 && gRenderState.synthesisStage == 0 && TurnOver() && gItemState.inventoryCount == 1; });
  KitRemovePresentHook(watch);
  EXPECT_TRUE(merged);
  ASSERT_EQ(gItemState.inventoryCount, 1);  // the material and the synthesis DISC are gone
  EXPECT_EQ(gItemState.inventory[1].kind, 120);
  EXPECT_EQ(gItemState.inventory[1].abilities[1], 130);
  EXPECT_EQ(gItemState.inventory[1].abilities[2], 131);
  EXPECT_EQ(gItemState.inventory[1].plus, 4);
  EXPECT_EQ(captured_, 2);
}

TEST_F(WorkshopWindow, TheHeroErasesAnAbilityInTheAbilityWindow) {
  CarryDisc(319);
  CarryDisc(120, {130, 131});
  std::vector<Press> keys;
  ActivateKeys(&keys, 1, 2);
  keys.push_back({12, SDL_SCANCODE_DOWN});
  keys.push_back({3, SDL_SCANCODE_Z});
  keys.push_back({12, SDL_SCANCODE_Z});  // position 2: the second ability
  CaptureWhen("workshop_3_erase.png", [] { return gMenuState.abilityEraseMenuOpen == 1; });
  bool erased = false;
  const int watch = KitAddPresentHook([&] {
    if (!erased && Line(1) == "能力を１つ消去した。") {
      erased = true;
      EXPECT_EQ(Line(0), Name(120) + "の");
      Capture("workshop_4_erased.png");
    }
  });
  Play(keys, [&] { return erased && TurnOver(); });
  KitRemovePresentHook(watch);
  EXPECT_EQ(gItemState.inventory[2].abilityCount, 2);
  EXPECT_EQ(gItemState.inventory[2].abilities[1], 131);
  EXPECT_EQ(gItemState.inventory[1].plus, 1);  // the erase DISC paid one use
  EXPECT_EQ(captured_, 2);
}

TEST_F(WorkshopWindow, TheHeroFeedsAPizzaToTheEatingDisc) {
  ItemRecord& eater = Carry(403, 10);
  eater.identified = 1;
  Carry(600);
  std::vector<Press> keys;
  // A charge DISC's command window: use, shoot, 発動.
  ActivateKeys(&keys, 1, 3);
  keys.push_back({12, SDL_SCANCODE_DOWN});
  keys.push_back({3, SDL_SCANCODE_Z});
  CaptureWhen("workshop_5_eating.png", [] { return gEffectState.eatFxStep == 8; });
  bool fed = false;
  const int watch = KitAddPresentHook([&] {
    if (!fed && Line(3) == "エネルギーが 4増えた！" && gFrameState.messageScroll >= 6) {
      fed = true;
      Capture("workshop_6_fed.png");
    }
  });
  Play(keys, [&] { return fed && TurnOver(); });
  KitRemovePresentHook(watch);
  ASSERT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gItemState.inventory[1].kind, 403);
  EXPECT_EQ(gItemState.inventory[1].count, 14);
  EXPECT_EQ(captured_, 2);
}

TEST_F(WorkshopWindow, TheLullabyPutsTheNeighboursToSleep) {
  CarryDisc(107);
  const int a = PutMonster(24, 23, 17);
  const int b = PutMonster(24, 23, 19);
  const int far = PutMonster(24, 16, 20);
  std::vector<Press> keys;
  ActivateKeys(&keys, 1, 2);
  CaptureWhen("attack_107_lullaby.png", [] { return gEffectState.lullabyFxStep == 20; });
  Play(keys, [] { return gEffectState.lullabyFxStep == 0 && TurnOver() && gFloorState.monsters[1].sleep != 0; });
  PresentFrame();
  Capture("attack_107_asleep.png");
  EXPECT_GE(gFloorState.monsters[a].sleep, 5);
  EXPECT_GE(gFloorState.monsters[b].sleep, 5);
  EXPECT_EQ(gFloorState.monsters[far].sleep, 0);
}

TEST_F(WorkshopWindow, TheFireBlastLaysFlamesAndFireTraps) {
  CarryDisc(109);
  std::vector<Press> keys;
  ActivateKeys(&keys, 1, 2);
  CaptureWhen("attack_109_flames.png", [] { return gEffectState.fireBlastFxStepC == 2; });
  Play(keys, [] { return TurnOver() && gEffectState.fireBlastFxStep == 0 && gFloorState.trapCount > 0; });
  PresentFrame();
  Capture("attack_109_traps.png");
  // Ten passes over a room of 99 free cells: every pass lays a fire trap.
  EXPECT_EQ(gFloorState.trapCount, 10);
  for (int t = 1; t <= gFloorState.trapCount; ++t) {
    EXPECT_EQ(gFloorState.traps[t].kind, 82);
    EXPECT_EQ(gFloorState.tileMap[GridIndex(gFloorState.traps[t].x, gFloorState.traps[t].y)], 1);
  }
}

TEST_F(WorkshopWindow, TheSpiritPhotographRevealsTheMap) {
  for (int y = 14; y <= 22; ++y)
    for (int x = 14; x <= 28; ++x) gFloorState.automap[GridIndex(x, y)] = 0;
  // The mini-map in the default colours: nothing of the floor is known yet.
  gRunState.mapColor = GetColor(0, 0, 255);
  gRunState.mapTrailColor = GetColor(255, 255, 0);
  gRunState.mapAlpha = 30;
  gRenderState.miniMapSwitch = 0;
  CarryDisc(116);
  std::vector<Press> keys;
  ActivateKeys(&keys, 1, 2);
  Play(keys, [] { return TurnOver() && gRenderState.floorMapRevealed == 1; });
  PresentFrame();
  Capture("attack_116_map.png");
  EXPECT_EQ(Line(0), "この階の地図を念写した！");
}

TEST_F(WorkshopWindow, StitchesFillTheHitPoints) {
  gHeroState.heroHp = 7;
  CarryDisc(120);
  std::vector<Press> keys;
  ActivateKeys(&keys, 1, 2);
  CaptureWhen("attack_120_heal.png", [] { return gEffectState.healFxStep == 10; });
  Play(keys, [] { return TurnOver() && gHeroState.heroHp == gHeroState.heroMaxHp; });
  PresentFrame();
  Capture("attack_120_healed.png");
  EXPECT_EQ(gHeroState.heroHp, 60);
  EXPECT_EQ(Line(3), "傷口を縫って体力が回復した。");
}

}  // namespace
