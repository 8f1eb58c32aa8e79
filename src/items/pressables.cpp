// The pressable containers 850..855: each press spends one of the item's
// places and has the kind's own effect; the bottle lets out the monsters it
// caught, first caught first out.
#include <algorithm>
#include <string>

#include "audio/music.h"
#include "discs/discs_state.h"
#include "effects/effect_rows_first.h"  // up: the facing arrow and the doll's change
#include "effects/effects_state.h"  // up: the spark where the bottle's monster lands
#include "effects/overlay_protocol.h"  // up: plays them
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "items/bag.h"
#include "items/containers.h"
#include "items/floor_moves.h"
#include "items/item_commands.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/wish_granter.h"
#include "menus/menus_state.h"  // up: closes the bag window
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"  // up: the hit on the hero
#include "render/render_state.h"  // up: the hit frame and the eating pose

namespace {

constexpr int kRipplePot = 850;
constexpr int kBottle = 851;
constexpr int kSatchel = 852;
constexpr int kCopyDoll = 853;
constexpr int kSpine = 854;
constexpr int kDumpling = 855;
constexpr int kPressBill = 100;
constexpr int kFigureOfTimeErase = 50;  // the dumpling leaves it alone
constexpr int kPressShot = 2;

// The pressed record: bag slot gSelItemSlot, or for 0 the work copy of the
// container underfoot; null for a slot that names nothing.
ItemRecord* PressedRecord() {
  const int s = gSelItemSlot;
  if (s == 0) return gInventory[0].kind != 0 ? &gInventory[0] : nullptr;
  if (s >= 1 && s <= CarriedItemCount()) return &gInventory[s];
  return nullptr;
}

// The floor record takes the places of a pressed item that lies underfoot.
void MirrorIfUnderfoot() {
  if (gSelItemSlot == 0) MirrorUnderfootContainer();
}

// The hit effect on the hero starts (frame 1).
void HitHero() {
  gHitFxOnHero = 2;
  gHitFxFrame = 1;
}

// The cell in front of the hero.
void FrontCell(int* x, int* y) {
  *x = gHeroX + DirDx(gHeroFacing);
  *y = gHeroY + DirDy(gHeroFacing);
}

// A cell nothing can come out onto: off the map, wall, water or a monster.
bool BlockedCell(int x, int y) {
  if (!InGrid(x, y)) return true;
  const int tile = TileAt(x, y);
  return tile == kTileWall || tile == kTileWater || gMonsterGrid[GridIndex(x, y)] != 0;
}

// "<name>を押した。" when the kind is known, else "何かを押した。".
std::string PressLine(int kind, const char* knownName) {
  if (!KindKnown(kind)) return "何かを押した。";
  return FormatItemText("%sを押した。", knownName);
}

std::string CatalogueName(int kind) { return std::string(ItemCatalogueName(kind)); }

// The pixel point of cell (x, y) for the spark.
void SparkAt(int x, int y) {
  gSparkFxX = (x - gHeroX + 4) * 40;
  gSparkFxY = (y - gHeroY + 4) * 40;
}

void PressRipplePot() {
  const uint8_t facing = gHeroFacing;
  gHeroFacing = 2;
  PostMessageReplace(1, "パウッ！");
  PresentFrames(10);
  HitHero();
  PlaySoundEffect(103);
  PresentFrames(15);
  gHitFxOnHero = 0;
  PlaySoundEffect(182);
  ShowAuraFigure(1);
  if (gHeroUndead != 0) {
    // The breath burns an undead hero instead.
    HitHero();
    gHeroNoRegen = 1;
    gHeroHp = 1;
    PlaySoundEffect(105);
    PresentFrames(10);
    PostMessageAppend(1, "吸血鬼体質で波紋呼吸をしてしまった！", "");
    WaitForConfirmKey();
    PostMessageAppend(1, "酷いダメージを受けて回復しない！", "");
    PresentFrames(10);
    gHitFxOnHero = 0;
  } else {
    if (gHeroHp < gHeroMaxHp) {
      PlaySoundEffect(143);
      gHeroHp = gHeroMaxHp;
      PostMessageAppend(1, "ＨＰが回復した！", "");
      PresentFrames(3);
      WaitForConfirmKey();
    }
    CureAllStates();
    gHeroChargedAttack = 1;
    PostMessageAppend(1, "吸血鬼に強くなった！", "");
  }
  gHeroFacing = facing;
  PresentFrames(10);
}

// Moves the caught monsters of records 1..n up over the empty records (the
// kind in `special`, the level in `wear`), in their order.
void CloseUpBottle(ItemRecord* block, int n) {
  int to = 1;
  for (int r = 1; r <= n; ++r) {
    if (block[r].special == 0) continue;
    if (r != to) {
      block[to].special = block[r].special;
      block[to].wear = block[r].wear;
    }
    ++to;
  }
  for (int r = to; r <= n; ++r) {
    block[r].special = 0;
    block[r].wear = 0;
  }
}

void PressBottle(ItemRecord& bottle, ItemRecord* block) {
  int x = 0;
  int y = 0;
  FrontCell(&x, &y);
  gSpawnPointX = x;
  gSpawnPointY = y;
  PostMessageReplace(1, KindKnown(kBottle) ? "ビンの中を押した。" : "何かを押した。");
  PresentFrames(10);
  int made = 0;
  if (!BlockedCell(x, y)) {
    const int32_t current = gCurrentMonster;
    gSpawnReqReleasedKind = block[1].special;
    gSpawnReqReleasedLevel = block[1].wear;
    SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, 0, 0);
    gSpawnReqReleasedKind = 0;
    gSpawnReqReleasedLevel = 0;
    made = gMonsterGrid[GridIndex(x, y)];
    gCurrentMonster = current;
  }
  if (made == 0) {
    // The monster stays inside; a refill given for the press is taken back.
    bottle.containerFree -= gBottleUsesKept;
    MirrorIfUnderfoot();
    PostMessageAppend(1, "何かが飛び出そうになったが", "出てこなかった。");
    PresentFrames(10);
    return;
  }
  SparkAt(x, y);
  PlayOverlaySteps(gSparkFxStep, 10);
  block[1].special = 0;
  block[1].wear = 0;
  CloseUpBottle(block, std::min(bottle.containerFill + bottle.containerFree, kContainerContentRecords));
  bottle.containerFill -= 1;
  MirrorIfUnderfoot();
  if (bottle.unpaid != 0) {
    AddToShopBill(kPressBill);
    gShopBillChanged = 1;
  }
  PresentFrames(10);
}

void PressSatchel() {
  PostMessageReplace(1, KindKnown(kSatchel) ? "ランドセルを押した。" : "何かを押した。");
  PresentFrames(10);
  PostMessageAppend(1, "ギャ――ス！", "");
  PresentFrames(3);
  ClearUnderfootFlags();
  // The arrow shows the shot's way while it flies.
  gFacingArrowShown = 1;
  gAirShotRequest = kPressShot;
  FireShot();
  gFacingArrowShown = 0;
}

void PressCopyDoll() {
  int x = 0;
  int y = 0;
  FrontCell(&x, &y);
  gSpawnPointX = x;
  gSpawnPointY = y;
  PostMessageReplace(1, PressLine(kCopyDoll, CatalogueName(kCopyDoll).c_str()).c_str());
  PresentFrames(10);
  const int32_t current = gCurrentMonster;
  int made = 0;
  gSpawnReqHeroDouble = 1;
  if (!BlockedCell(x, y)) {
    SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, 0, 0);
    made = gMonsterGrid[GridIndex(x, y)];
  } else {
    SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    if (gSpawnSucceeded == 1) {
      made = gCurrentMonster;
      gHeroFacing = gSpawnDirFromHero;
    }
  }
  gSpawnReqHeroDouble = 0;
  gCurrentMonster = current;
  if (made == 0) {
    PostMessageAppend(1, "十分なスペースがないため", "うまくいかなかった。");
    return;
  }
  gMonsters[made].facing = 2;
  const int32_t loop = gTurnLoopMonster;
  gTurnLoopMonster = made;
  PlayOverlaySteps(gMonsterChangeFxStep, 25);
  gTurnLoopMonster = loop;
  PostMessageAppend(1, "ｺﾋﾟｰ人形が現れた。", "");
  PresentFrames(10);
}

void PressSpine() {
  PostMessageReplace(1, PressLine(kSpine, CatalogueName(kSpine).c_str()).c_str());
  PresentFrames(10);
  if (gInHub == 1) {
    PostMessageAppend(1, "ここでは何も起こらなかった。", "");
    return;
  }
  ClearUnderfootFlags();
  PlaySoundEffect(190);
  WarpHeroToRandomTile();
}

void PressDumpling() {
  const uint8_t facing = gHeroFacing;
  gHeroFacing = 2;
  PresentFrames(10);
  gHeroItemFxKind = 6;
  PlaySoundEffect(119);
  PresentFrames(15);
  PostMessageReplace(1, "なんだこれッ！？", "ンマイなぁぁあぁぁ――――ッ");
  gHeroItemFxKind = 7;
  PlaySoundEffect(107);
  PresentFrames(3);
  WaitForConfirmKey();
  // The monster he faced loses sight of him.
  const int fx = gHeroX + DirDx(facing);
  const int fy = gHeroY + DirDy(facing);
  const int m = InGrid(fx, fy) ? gMonsterGrid[GridIndex(fx, fy)] : 0;
  if (m >= 1 && m < kMaxMonsters && gMonsters[m].kind != 0 && gMonsters[m].kind != kFigureOfTimeErase) {
    if (gMonsters[m].sleep == 99) gMonsters[m].sleep = 0;
    gMonsters[m].stunTurns = 0;
    gMonsters[m].blindTurns = 1;
  }
  PresentFrames(10);
  if (gHeroFullness < gHeroMaxFullness) {
    gHeroFullness = std::min(gHeroFullness + 10, gHeroMaxFullness);
    PostMessageAppend(1, gHeroFullness == gHeroMaxFullness ? "お腹がいっぱいになった。" : "お腹が少し膨らんだ。", "");
    PresentFrames(3);
    WaitForConfirmKey();
  }
  gHeroItemFxKind = 0;
  gHeroFacing = facing;
  PresentFrames(10);
}

// A refused press: its line, 10 frames, no turn.
void RefusePress(const char* line) {
  PostMessageReplace(1, line);
  ClearUnderfootFlags();
  PresentFrames(10);
}

}  // namespace

void PressSelectedItem() {
  gInventoryWindowOpen = 0;
  gItemCommandStage = 0;
  gPutInSelect = 0;
  ItemRecord* item = PressedRecord();
  if (item == nullptr) return;
  const int kind = item->kind;
  ItemRecord* block = ContainerContents(*item);
  if (kind != kBottle && item->containerFree < 1) {
    RefusePress("これ以上押せないようだ。");
    return;
  }
  if (kind == kBottle && (block == nullptr || block[1].special == 0 || item->containerFill < 1)) {
    RefusePress("何も入っていないようだ。");
    return;
  }
  // The press is spent.
  if (kind == kBottle) {
    item->containerFree += gBottleUsesKept;
  } else {
    item->containerFree -= 1;
    if (item->unpaid != 0) {
      AddToShopBill(kPressBill);
      gShopBillChanged = 1;
    }
  }
  MirrorIfUnderfoot();
  PlaySoundEffect(221);
  switch (kind) {
    case kRipplePot: PressRipplePot(); break;
    case kBottle: PressBottle(*item, block); break;
    case kSatchel: PressSatchel(); break;
    case kCopyDoll: PressCopyDoll(); break;
    case kSpine: PressSpine(); break;
    case kDumpling: PressDumpling(); break;
    default: break;
  }
  UseTurn();
  ClearUnderfootFlags();
}
