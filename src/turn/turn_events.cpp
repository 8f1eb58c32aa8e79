// The events the world turn fires by abilities, counters and the floor's
// clock: the rotting item of the endless haste, the rider's taunts, the
// despair, the growing magnetism and the floor's storms.
#include "turn/turn_events.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/trap_scene.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/damage_monster.h"
#include "hero/despair.h"
#include "hero/hero_state.h"
#include "hero/scene_lines.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/floor_moves.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

namespace {

constexpr int kFatalStormTurns = 1000;

int LastMonsterSlot() { return gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1; }

// The first line of the rot's report: the item as the hero knows it.
std::string RottenItemLine(int kind) {
  if (IsItemKindIndex(kind) && gItemState.kindKnown[kind] != 0) {
    const std::string_view name = ItemCatalogueName(kind);
    return FormatItemText("%.*sは", static_cast<int>(name.size()), name.data());
  }
  if (kind >= 100 && kind <= 399) {
    const std::string_view word = AppearanceWordOfKind(kind);
    return FormatItemText("%.*sの装備DISCは", static_cast<int>(word.size()), word.data());
  }
  if (kind >= 560 && kind <= 599) {
    const std::string_view word = AppearanceWordOfKind(kind);
    return FormatItemText("%.*sのDISCは", static_cast<int>(word.size()), word.data());
  }
  if (kind >= 800 && kind <= 855) {
    const std::string_view name = AppearanceNameOfContainerKind(kind);
    return FormatItemText("%.*sは", static_cast<int>(name.size()), name.data());
  }
  return std::string();
}

// The storm's turn of the floor clock: 700, 850 or 1000.
int StormTurn() {
  if (gHeroState.floorTurns >= kFatalStormTurns) return kFatalStormTurns;
  return gHeroState.floorTurns >= 850 ? 850 : 700;
}

void SetEveryMonsterPose(int pose) {
  for (int s = 1; s <= LastMonsterSlot(); ++s) gFloorState.monsters[s].pose = static_cast<uint8_t>(pose);
}

// One despair hit on the monster in `slot`.
void DespairHit(int slot, int damage) {
  gHeroState.areaDamageTotal += damage;
  gHeroState.damageValue = damage;
  DamageMonster(slot);
  PresentFrames(2);
}

bool StandsOn(int slot, int x, int y) {
  const MonsterRecord& m = gFloorState.monsters[slot];
  return m.kind != 0 && m.x == x && m.y == y;
}

// The despair's blow on one monster: once when it stands in the hero's room;
// otherwise once for each of the hero's neighbour cells it stands on; and
// when neither, once for each of its own orthogonal neighbours that belongs
// to the hero's room.
void DespairOnMonster(int slot, int damage) {
  const int room = gHeroState.heroRoom;
  const bool heroInRoom = IsRoomTile(room);
  if (gFloorState.monsters[slot].kind == 0) return;
  if (heroInRoom && TileAt(gFloorState.monsters[slot].x, gFloorState.monsters[slot].y) == room) {
    DespairHit(slot, damage);
    return;
  }
  static constexpr int kAround[8][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  bool matched = false;
  for (const auto& d : kAround) {
    if (gFrameState.runEnded != 0) return;
    if (StandsOn(slot, ClampX(gHeroState.heroX + d[0]), ClampY(gHeroState.heroY + d[1]))) {
      matched = true;
      DespairHit(slot, damage);
    }
  }
  if (matched || !heroInRoom) return;
  static constexpr int kOwnSides[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (const auto& d : kOwnSides) {
    if (gFrameState.runEnded != 0 || gFloorState.monsters[slot].kind == 0) return;
    if (TileAt(gFloorState.monsters[slot].x + d[0], gFloorState.monsters[slot].y + d[1]) == room) DespairHit(slot, damage);
  }
}

}  // namespace

void RotRandomInventoryItem() {
  if (GetRand(9) != 0) return;
  // An empty bag has nothing to rot (and no slot to draw).
  const int slot = DrawUnwornBagSlot(50);
  if (slot == 0) return;
  const ItemRecord item = gItemState.inventory[slot];
  if (item.unpaid != 0) AddToShopBill(ShopPrice(item));

  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gItemState.selItemSlot = slot;
  gItemState.selItemKind = item.kind;
  gItemState.selItemStar = item.star;
  RemoveSelectedItem();
  PlayItemSound(item.kind);

  const std::string line = RottenItemLine(item.kind);
  PostMessageReplace(1, line.c_str(), "朽ち果ててしまった…");
  PresentFrames(9);
}

void RunClingingEnemyTalk() {
  // The cell behind the hero.
  const int x = gHeroState.heroX - DirDx(gHeroState.heroFacing);
  const int y = gHeroState.heroY - DirDy(gHeroState.heroFacing);
  const int slot = LiveMonsterAt(x, y);
  if (slot == 0) return;
  const MonsterRecord& m = gFloorState.monsters[slot];
  if (m.facing != gHeroState.heroFacing || (m.flags & kCompanionFlags) != 0) return;
  if (IsOneOf(m.kind, {19, 23, 50, 79, 90})) return;

  const int damage = GetRand(2) + 3;
  gRenderState.hitFxOnHero = 2;
  gRenderState.hitFxFrame = 1;
  char line[kMessageLineBytes];
  std::snprintf(line, sizeof line, "%dのﾀﾞﾒｰｼﾞを受けた", damage);
  PostMessageReplace(5, scenelines::kRiderTaunts[GetRand(8)], line);
  PlaySoundEffect(103);
  trapscene::Picture(gEffectState.whisperFxStep, 15);
  gRenderState.hitFxOnHero = 0;
  HurtHero(damage, 352, {});
}

void RunDespairEvent() {
  PlaySoundEffect(173);
  PostMessageReplace(1, "オレって情けねえよなあ～～～。", "死にたくなった･･･");
  PlayDespairPoses();

  if (gHeroState.heroHp <= 1) {
    gHeroState.heroHp = 0;
    gHeroState.heroDead = 1;
    gHeroState.deathCause = 247;
    gHeroState.heroFacing = 2;
    PresentFrames(10);
    // The fall takes over the picture.
    gRenderState.despairPose = 0;
    return;
  }
  gHeroState.heroHp /= 2;
  gHeroState.heroDamageThisTurn += gHeroState.heroHp / 2;
  PresentFrames(10);

  gHeroState.areaDamageTotal = 0;
  SjisCopy(gHeroState.messageWorkLine, "道連れにしている！");
  gHeroState.indirectDamage = 1;
  const uint8_t attacker = gHeroState.attackerKind;
  gHeroState.attackerKind = 0;
  // Not the despair DISC's sweep: the damage is drawn for every slot, reached
  // or not; no companion is spared; the room is the ground under the monster;
  // its own sides are not clamped; and a run that ends stops the blows.
  for (int s = 1; s <= LastMonsterSlot() && gFrameState.runEnded == 0; ++s) {
    int damage = 2 * gHeroState.heroSpirit + GetRand(3);
    if (gDiscState.activationBoost != 0) damage *= 2;
    if (s == gDiscState.exemptMonsterSlot) continue;
    DespairOnMonster(s, damage);
  }
  gHeroState.attackerKind = attacker;
  gRenderState.despairPose = 0;
  PresentFrames(10);
  gHeroState.indirectDamage = 0;
}

void StrengthenMagnetism() {
  if (gHeroState.magnetLevel >= 6) return;
  ++gHeroState.magnetLevel;
  gHeroState.magnetCounter = 1;
  PlaySoundEffect(120);
  PostMessageReplace(4, "磁力がさらに強くなったようだ…");
}

void FillStormDebris() {
  for (StormParticle& p : gEffectState.stormParticles) p = StormParticle{};
  const int turn = StormTurn();
  for (int i = 0; i < kStormParticlesShown; ++i) {
    StormParticle& p = gEffectState.stormParticles[i];
    p.kind = turn == 700 ? 0 : turn == 850 ? GetRand(1) : GetRand(2);
    p.x = GetRand(999) + 360;
    p.y = 100 - GetRand(399);
    p.phase = GetRand(3);
    p.dx = GetRand(29) + 20;
    p.dy = GetRand(9) + 5;
  }
}

void RunFloorTimeLimitStorm() {
  const int turn = StormTurn();
  const bool fatal = turn == kFatalStormTurns;
  const bool persona = gHeroState.altPersonaCounter != 0;

  // 1. The cry.
  PostMessageReplace(1, scenelines::kStormCry);
  if (fatal) {
    PresentFrames(10);
    PostMessageAppend(1, scenelines::kStormVacuum1, scenelines::kStormVacuum2);
  }

  // 2. Everyone wakes.
  for (int s = 1; s <= LastMonsterSlot(); ++s) {
    gFloorState.monsters[s].pose = 1;
    gFloorState.monsters[s].sleep = 0;
  }
  FillStormDebris();

  // 3. The wind.
  if (!persona) {
    if (turn == 850) gRenderState.stormPose = 1;
    else gRenderState.hitFxOnHero = 2;
  }
  gEffectState.overlaySelector = 1;
  gEffectState.stormFxOn = 1;
  PlaySoundEffect(turn == 700 ? 144 : turn == 850 ? 145 : 146);

  // 4. The shaking, the hero spun round by the last storm.
  static constexpr int kShake[4] = {1, 0, 1, 0};
  static constexpr uint8_t kSpin[4] = {2, 4, 8, 6};
  for (int round = 0; round < 15; ++round) {
    for (int f = 0; f < 4; ++f) {
      gRenderState.shakeLevel = kShake[f];
      if (fatal) gHeroState.heroFacing = kSpin[f];
      PresentFrame();
    }
  }
  gRenderState.shakeLevel = 0;

  // 5. The wind drops.
  gEffectState.overlaySelector = 0;
  gEffectState.stormFxOn = 0;
  gRenderState.hitFxOnHero = 0;
  if (fatal) {
    gHeroState.heroFacing = 2;
    gRenderState.hitFxOnHero = persona ? 0 : 2;
  }
  gRenderState.stormPose = 0;
  SetEveryMonsterPose(0);

  if (!fatal) {
    // 6. What it left.
    PostMessageAppend(1, turn == 700 ? "…風は収まったようだ" : "…さっきより強いぞ", "");
    PresentFrames(10);
  } else {
    // 7. The last storm crushes the hero; its cloud stays until the
    // revival or the game over clears it.
    PresentFrames(20);
    gEffectState.stormCloudFxStep = 1;
    gEffectState.overlaySelector = 1;
    for (int f = 1; f <= 8; ++f) {
      PresentFrame();
      ++gEffectState.stormCloudFxStep;
      if (gEffectState.stormCloudFxStep == 4) PlaySoundEffect(138);
      if (f == 4 || f == 6) gRenderState.shakeLevel = 3;
      if (f == 5 || f == 7) gRenderState.shakeLevel = 0;
    }
    gRenderState.shakeLevel = 0;
    gRenderState.hitFxOnHero = 0;
    gHeroState.heroHp = 0;
    gHeroState.deathCause = 350;
    PresentFrames(10);
    gHubState.eventFlags[34] = 1;
  }

  // 8. From the second storm on the floor lies open.
  if (turn >= 850) {
    gRenderState.monstersRevealed = 1;
    gRenderState.floorMapRevealed = 1;
    gFloorState.floorLit = 1;
    gPictureSeams.buildMiniMap();
  }
}
