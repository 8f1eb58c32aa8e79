// The events the world turn fires by abilities, counters and the floor's
// clock: the rotting item of the endless haste, the rider's taunts, the
// despair, the growing magnetism, the floor's storms and the restaurant
// keeper's welcome.
#include "hero/turn_events.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"  // up: starts the effect pictures it shows
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/trap_scene.h"
#include "frame/frame.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/scene_lines.h"
#include "hero/turn_cycle.h"
#include "hub/hub_state.h"  // up: the fatal storm marks the story
#include "items/bag.h"
#include "items/floor_moves.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "render/hero_sprite.h"  // up: sets the hero's poses
#include "render/render_state.h"  // up: sets what the picture shows

int32_t gTrackBeforeShop = 0;

namespace {

constexpr int kFatalStormTurns = 1000;
constexpr int kRestaurantKeeper = 33;
constexpr int kRestaurantTrack = 987;


int LastMonsterSlot() { return gMonsterCount < kMaxMonsters ? gMonsterCount : kMaxMonsters - 1; }

// The first line of the rot's report: the item as the hero knows it.
std::string RottenItemLine(int kind) {
  if (IsItemKindIndex(kind) && gKindKnown[kind] != 0) {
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
  if (gFloorTurns >= kFatalStormTurns) return kFatalStormTurns;
  return gFloorTurns >= 850 ? 850 : 700;
}

void SetEveryMonsterPose(int pose) {
  for (int s = 1; s <= LastMonsterSlot(); ++s) gMonsters[s].pose = static_cast<uint8_t>(pose);
}

// One despair hit on the monster in `slot`.
void DespairHit(int slot, int damage) {
  gAreaDamageTotal += damage;
  gDamageValue = damage;
  DamageMonster(slot);
  PresentFrames(2);
}

bool StandsOn(int slot, int x, int y) {
  const MonsterRecord& m = gMonsters[slot];
  return m.kind != 0 && m.x == x && m.y == y;
}

// The despair's blow on one monster: once when it stands in the hero's room;
// otherwise once for each of the hero's neighbour cells it stands on; and
// when neither, once for each of its own orthogonal neighbours that belongs
// to the hero's room.
void DespairOnMonster(int slot, int damage) {
  const int room = gHeroRoom;
  const bool heroInRoom = IsRoomTile(room);
  if (gMonsters[slot].kind == 0) return;
  if (heroInRoom && TileAt(gMonsters[slot].x, gMonsters[slot].y) == room) {
    DespairHit(slot, damage);
    return;
  }
  static constexpr int kAround[8][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  bool matched = false;
  for (const auto& d : kAround) {
    if (gRunEnded != 0) return;
    if (StandsOn(slot, ClampX(gHeroX + d[0]), ClampY(gHeroY + d[1]))) {
      matched = true;
      DespairHit(slot, damage);
    }
  }
  if (matched || !heroInRoom) return;
  static constexpr int kOwnSides[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (const auto& d : kOwnSides) {
    if (gRunEnded != 0 || gMonsters[slot].kind == 0) return;
    if (TileAt(gMonsters[slot].x + d[0], gMonsters[slot].y + d[1]) == room) DespairHit(slot, damage);
  }
}

}  // namespace

void RotRandomInventoryItem() {
  if (GetRand(9) != 0) return;
  // An empty bag has nothing to rot (and no slot to draw).
  const int slot = DrawUnwornBagSlot(50);
  if (slot == 0) return;
  const ItemRecord item = gInventory[slot];
  if (item.unpaid != 0) AddToShopBill(ShopPrice(item));

  gSelItemSource = 0;
  gSelFromFloor = 0;
  gSelItemSlot = slot;
  gSelItemKind = item.kind;
  gSelItemStar = item.star;
  RemoveSelectedItem();
  PlayItemSound(item.kind);

  const std::string line = RottenItemLine(item.kind);
  PostMessageReplace(1, line.c_str(), "朽ち果ててしまった…");
  PresentFrames(9);
}

void RunClingingEnemyTalk() {
  // The cell behind the hero.
  const int x = gHeroX - DirDx(gHeroFacing);
  const int y = gHeroY - DirDy(gHeroFacing);
  const int slot = LiveMonsterAt(x, y);
  if (slot == 0) return;
  const MonsterRecord& m = gMonsters[slot];
  if (m.facing != gHeroFacing || (m.flags & kCompanionFlags) != 0) return;
  if (IsOneOf(m.kind, {19, 23, 50, 79, 90})) return;

  const int damage = GetRand(2) + 3;
  gHitFxOnHero = 2;
  gHitFxFrame = 1;
  char line[kMessageLineBytes];
  std::snprintf(line, sizeof line, "%dのﾀﾞﾒｰｼﾞを受けた", damage);
  PostMessageReplace(5, scenelines::kRiderTaunts[GetRand(8)], line);
  PlaySoundEffect(103);
  trapscene::Picture(gWhisperFxStep, 15);
  gHitFxOnHero = 0;
  HurtHero(damage, 352, {});
}

void PlayDespairPoses() {
  PresentFrames(20);
  gDespairPose = 1;
  PresentFrames(10);
  PlaySoundEffect(136);
  for (int i = 0; i < 5; ++i) {
    gDespairPose = 2;
    PresentFrame();
    gDespairPose = 3;
    PresentFrame();
  }
}

void RunDespairEvent() {
  PlaySoundEffect(173);
  PostMessageReplace(1, "オレって情けねえよなあ～～～。", "死にたくなった･･･");
  PlayDespairPoses();

  if (gHeroHp <= 1) {
    gHeroHp = 0;
    gHeroDead = 1;
    gDeathCause = 247;
    gHeroFacing = 2;
    PresentFrames(10);
    // The fall takes over the picture.
    gDespairPose = 0;
    return;
  }
  gHeroHp /= 2;
  gHeroDamageThisTurn += gHeroHp / 2;
  PresentFrames(10);

  gAreaDamageTotal = 0;
  SjisCopy(gMessageWorkLine, "道連れにしている！");
  gIndirectDamage = 1;
  const uint8_t attacker = gAttackerKind;
  gAttackerKind = 0;
  // Not the despair DISC's sweep: the damage is drawn for every slot, reached
  // or not; no companion is spared; the room is the ground under the monster;
  // its own sides are not clamped; and a run that ends stops the blows.
  for (int s = 1; s <= LastMonsterSlot() && gRunEnded == 0; ++s) {
    int damage = 2 * gHeroSpirit + GetRand(3);
    if (gActivationBoost != 0) damage *= 2;
    if (s == gExemptMonsterSlot) continue;
    DespairOnMonster(s, damage);
  }
  gAttackerKind = attacker;
  gDespairPose = 0;
  PresentFrames(10);
  gIndirectDamage = 0;
}

void StrengthenMagnetism() {
  if (gMagnetLevel >= 6) return;
  ++gMagnetLevel;
  gMagnetCounter = 1;
  PlaySoundEffect(120);
  PostMessageReplace(4, "磁力がさらに強くなったようだ…");
}

void FillStormDebris() {
  for (StormParticle& p : gStormParticles) p = StormParticle{};
  const int turn = StormTurn();
  for (int i = 0; i < kStormParticlesShown; ++i) {
    StormParticle& p = gStormParticles[i];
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
  const bool persona = gAltPersonaCounter != 0;

  // 1. The cry.
  PostMessageReplace(1, scenelines::kStormCry);
  if (fatal) {
    PresentFrames(10);
    PostMessageAppend(1, scenelines::kStormVacuum1, scenelines::kStormVacuum2);
  }

  // 2. Everyone wakes.
  for (int s = 1; s <= LastMonsterSlot(); ++s) {
    gMonsters[s].pose = 1;
    gMonsters[s].sleep = 0;
  }
  FillStormDebris();

  // 3. The wind.
  if (!persona) {
    if (turn == 850) gStormPose = 1;
    else gHitFxOnHero = 2;
  }
  gOverlaySelector = 1;
  gStormFxOn = 1;
  PlaySoundEffect(turn == 700 ? 144 : turn == 850 ? 145 : 146);

  // 4. The shaking, the hero spun round by the last storm.
  static constexpr int kShake[4] = {1, 0, 1, 0};
  static constexpr uint8_t kSpin[4] = {2, 4, 8, 6};
  for (int round = 0; round < 15; ++round) {
    for (int f = 0; f < 4; ++f) {
      gShakeLevel = kShake[f];
      if (fatal) gHeroFacing = kSpin[f];
      PresentFrame();
    }
  }
  gShakeLevel = 0;

  // 5. The wind drops.
  gOverlaySelector = 0;
  gStormFxOn = 0;
  gHitFxOnHero = 0;
  if (fatal) {
    gHeroFacing = 2;
    gHitFxOnHero = persona ? 0 : 2;
  }
  gStormPose = 0;
  SetEveryMonsterPose(0);

  if (!fatal) {
    // 6. What it left.
    PostMessageAppend(1, turn == 700 ? "…風は収まったようだ" : "…さっきより強いぞ", "");
    PresentFrames(10);
  } else {
    // 7. The last storm crushes the hero; its cloud stays until the
    // revival or the game over clears it.
    PresentFrames(20);
    gStormCloudFxStep = 1;
    gOverlaySelector = 1;
    for (int f = 1; f <= 8; ++f) {
      PresentFrame();
      ++gStormCloudFxStep;
      if (gStormCloudFxStep == 4) PlaySoundEffect(138);
      if (f == 4 || f == 6) gShakeLevel = 3;
      if (f == 5 || f == 7) gShakeLevel = 0;
    }
    gShakeLevel = 0;
    gHitFxOnHero = 0;
    gHeroHp = 0;
    gDeathCause = 350;
    PresentFrames(10);
    gEventFlags[34] = 1;
  }

  // 8. From the second storm on the floor lies open.
  if (turn >= 850) {
    gMonstersRevealed = 1;
    gFloorMapRevealed = 1;
    gFloorLit = 1;
    BuildMiniMap();
  }
}

void WelcomeToRestaurant() {
  int keeper = 0;
  if (IsRoomTile(gHeroRoom)) {
    for (int s = 1; s <= LastMonsterSlot() && keeper == 0; ++s) {
      const MonsterRecord& m = gMonsters[s];
      if (m.kind == kRestaurantKeeper && TileAt(m.x, m.y) == gHeroRoom) keeper = s;
    }
  }
  if (keeper == 0) return;
  MonsterRecord& m = gMonsters[keeper];
  if (m.sleep != 0 || m.stunTurns != 0) return;

  uint8_t facing = 2;
  if (m.x < gHeroX) facing = 6;
  if (m.x > gHeroX) facing = 4;
  if (m.y < gHeroY) facing = 2;
  if (m.y > gHeroY) facing = 8;
  m.facing = facing;
  PlaySoundEffect(173);
  PostMessageReplace(1, scenelines::kRestaurantWelcome);
  gTrackBeforeShop = gCurrentTrack;
  gRequestedTrack = kRestaurantTrack;
  gSpecialTrackLock = kRestaurantTrack;
  gQuietTrackChange = 1;
  PlayRequestedTrack();
  gQuietTrackChange = 0;
  PresentFrames(10);
  gShopWelcomed = 1;
}
