// The pressable containers 850..855: each press spends one of the item's
// places and has the kind's own effect; the bottle lets out the monsters it
// caught, first caught first out.
#include <algorithm>
#include <string>

#include "audio/music.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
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
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"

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

// The pressed record: bag slot gItemState.selItemSlot, or for 0 the work copy of the
// container underfoot; null for a slot that names nothing.
ItemRecord* PressedRecord() {
  const int s = gItemState.selItemSlot;
  if (s == 0) return gItemState.inventory[0].kind != 0 ? &gItemState.inventory[0] : nullptr;
  if (s >= 1 && s <= CarriedItemCount()) return &gItemState.inventory[s];
  return nullptr;
}

// The floor record takes the places of a pressed item that lies underfoot.
void MirrorIfUnderfoot() {
  if (gItemState.selItemSlot == 0) MirrorUnderfootContainer();
}

// The hit effect on the hero starts (frame 1).
void HitHero() {
  gRenderState.hitFxOnHero = 2;
  gRenderState.hitFxFrame = 1;
}

// The cell in front of the hero.
void FrontCell(int* x, int* y) {
  *x = gHeroState.heroX + DirDx(gHeroState.heroFacing);
  *y = gHeroState.heroY + DirDy(gHeroState.heroFacing);
}

// A cell nothing can come out onto: off the map, wall, water or a monster.
bool BlockedCell(int x, int y) {
  if (!InGrid(x, y)) return true;
  const int tile = TileAt(x, y);
  return tile == kTileWall || tile == kTileWater || gFloorState.monsterGrid[GridIndex(x, y)] != 0;
}

// "<name>を押した。" when the kind is known, else "何かを押した。".
std::string PressLine(int kind, const char* knownName) {
  if (!KindKnown(kind)) return "何かを押した。";
  return FormatItemText("%sを押した。", knownName);
}

std::string CatalogueName(int kind) { return std::string(ItemCatalogueName(kind)); }

// The pixel point of cell (x, y) for the spark.
void SparkAt(int x, int y) {
  gEffectState.sparkFxX = (x - gHeroState.heroX + 4) * 40;
  gEffectState.sparkFxY = (y - gHeroState.heroY + 4) * 40;
}

void PressRipplePot() {
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  PostMessageReplace(1, "パウッ！");
  PresentFrames(10);
  HitHero();
  PlaySoundEffect(103);
  PresentFrames(15);
  gRenderState.hitFxOnHero = 0;
  PlaySoundEffect(182);
  ShowAuraFigure(1);
  if (gHeroState.heroUndead != 0) {
    // The breath burns an undead hero instead.
    HitHero();
    gHeroState.heroNoRegen = 1;
    gHeroState.heroHp = 1;
    PlaySoundEffect(105);
    PresentFrames(10);
    PostMessageAppend(1, "吸血鬼体質で波紋呼吸をしてしまった！", "");
    WaitForConfirmKey();
    PostMessageAppend(1, "酷いダメージを受けて回復しない！", "");
    PresentFrames(10);
    gRenderState.hitFxOnHero = 0;
  } else {
    if (gHeroState.heroHp < gHeroState.heroMaxHp) {
      PlaySoundEffect(143);
      gHeroState.heroHp = gHeroState.heroMaxHp;
      PostMessageAppend(1, "ＨＰが回復した！", "");
      PresentFrames(3);
      WaitForConfirmKey();
    }
    CureAllStates();
    gHeroState.heroChargedAttack = 1;
    PostMessageAppend(1, "吸血鬼に強くなった！", "");
  }
  gHeroState.heroFacing = facing;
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
  gFloorState.spawnPointX = x;
  gFloorState.spawnPointY = y;
  PostMessageReplace(1, KindKnown(kBottle) ? "ビンの中を押した。" : "何かを押した。");
  PresentFrames(10);
  int made = 0;
  if (!BlockedCell(x, y)) {
    const int32_t current = gFloorState.currentMonster;
    gFloorState.spawnReqReleasedKind = block[1].special;
    gFloorState.spawnReqReleasedLevel = block[1].wear;
    SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, 0, 0);
    gFloorState.spawnReqReleasedKind = 0;
    gFloorState.spawnReqReleasedLevel = 0;
    made = gFloorState.monsterGrid[GridIndex(x, y)];
    gFloorState.currentMonster = current;
  }
  if (made == 0) {
    // The monster stays inside; a refill given for the press is taken back.
    bottle.containerFree -= gDiscState.bottleUsesKept;
    MirrorIfUnderfoot();
    PostMessageAppend(1, "何かが飛び出そうになったが", "出てこなかった。");
    PresentFrames(10);
    return;
  }
  SparkAt(x, y);
  PlayOverlaySteps(gEffectState.sparkFxStep, 10);
  block[1].special = 0;
  block[1].wear = 0;
  CloseUpBottle(block, std::min(bottle.containerFill + bottle.containerFree, kContainerContentRecords));
  bottle.containerFill -= 1;
  MirrorIfUnderfoot();
  if (bottle.unpaid != 0) {
    AddToShopBill(kPressBill);
    gMonsterState.shopBillChanged = 1;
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
  gEffectState.facingArrowShown = 1;
  gHeroState.airShotRequest = kPressShot;
  FireShot();
  gEffectState.facingArrowShown = 0;
}

void PressCopyDoll() {
  int x = 0;
  int y = 0;
  FrontCell(&x, &y);
  gFloorState.spawnPointX = x;
  gFloorState.spawnPointY = y;
  PostMessageReplace(1, PressLine(kCopyDoll, CatalogueName(kCopyDoll).c_str()).c_str());
  PresentFrames(10);
  const int32_t current = gFloorState.currentMonster;
  int made = 0;
  gFloorState.spawnReqHeroDouble = 1;
  if (!BlockedCell(x, y)) {
    SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, 0, 0);
    made = gFloorState.monsterGrid[GridIndex(x, y)];
  } else {
    SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    if (gFloorState.spawnSucceeded == 1) {
      made = gFloorState.currentMonster;
      gHeroState.heroFacing = gFloorState.spawnDirFromHero;
    }
  }
  gFloorState.spawnReqHeroDouble = 0;
  gFloorState.currentMonster = current;
  if (made == 0) {
    PostMessageAppend(1, "十分なスペースがないため", "うまくいかなかった。");
    return;
  }
  gFloorState.monsters[made].facing = 2;
  const int32_t loop = gHeroState.turnLoopMonster;
  gHeroState.turnLoopMonster = made;
  PlayOverlaySteps(gEffectState.monsterChangeFxStep, 25);
  gHeroState.turnLoopMonster = loop;
  PostMessageAppend(1, "ｺﾋﾟｰ人形が現れた。", "");
  PresentFrames(10);
}

void PressSpine() {
  PostMessageReplace(1, PressLine(kSpine, CatalogueName(kSpine).c_str()).c_str());
  PresentFrames(10);
  if (gFloorState.inHub == 1) {
    PostMessageAppend(1, "ここでは何も起こらなかった。", "");
    return;
  }
  ClearUnderfootFlags();
  PlaySoundEffect(190);
  WarpHeroToRandomTile();
}

void PressDumpling() {
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  PresentFrames(10);
  gRenderState.heroItemFxKind = 6;
  PlaySoundEffect(119);
  PresentFrames(15);
  PostMessageReplace(1, "なんだこれッ！？", "ンマイなぁぁあぁぁ――――ッ");
  gRenderState.heroItemFxKind = 7;
  PlaySoundEffect(107);
  PresentFrames(3);
  WaitForConfirmKey();
  // The monster he faced loses sight of him.
  const int fx = gHeroState.heroX + DirDx(facing);
  const int fy = gHeroState.heroY + DirDy(facing);
  const int m = InGrid(fx, fy) ? gFloorState.monsterGrid[GridIndex(fx, fy)] : 0;
  if (m >= 1 && m < kMaxMonsters && gFloorState.monsters[m].kind != 0 && gFloorState.monsters[m].kind != kFigureOfTimeErase) {
    if (gFloorState.monsters[m].sleep == 99) gFloorState.monsters[m].sleep = 0;
    gFloorState.monsters[m].stunTurns = 0;
    gFloorState.monsters[m].blindTurns = 1;
  }
  PresentFrames(10);
  if (gHeroState.heroFullness < gHeroState.heroMaxFullness) {
    gHeroState.heroFullness = std::min(gHeroState.heroFullness + 10, gHeroState.heroMaxFullness);
    PostMessageAppend(1, gHeroState.heroFullness == gHeroState.heroMaxFullness ? "お腹がいっぱいになった。" : "お腹が少し膨らんだ。", "");
    PresentFrames(3);
    WaitForConfirmKey();
  }
  gRenderState.heroItemFxKind = 0;
  gHeroState.heroFacing = facing;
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
  gMenuState.inventoryWindowOpen = 0;
  gItemState.itemCommandStage = 0;
  gItemState.putInSelect = 0;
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
    item->containerFree += gDiscState.bottleUsesKept;
  } else {
    item->containerFree -= 1;
    if (item->unpaid != 0) {
      AddToShopBill(kPressBill);
      gMonsterState.shopBillChanged = 1;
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
