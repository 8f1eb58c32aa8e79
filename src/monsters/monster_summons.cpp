// The abilities that change the floor's population or strengthen monsters:
// the summons, the book reader, the carried item that turns into a monster,
// the heals, the possession, the breeding, the feeding of partners and the
// trap layer. Each acts on the monster in gFloorState.currentMonster.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_kind_tables.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/container_breaks.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/ability_steps.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_lines.h"
#include "monsters/monster_turn.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

using ability::Acting;
using ability::Append;
using ability::Named;
using ability::Replace;

namespace {

constexpr int kSpeech = ability::kSoundSpeech;
// Bytes of an item name that fit in the message of TurnCarriedItemIntoMonster. Its buffer adds one
// for the terminator.
constexpr int kItemNameBytes30 = 30;

// Frames with the message window kept young.
void HoldMessage(int frames) {
  // The age goes back to 0 before every frame, so the window cannot time out during the wait.
  for (int i = 0; i < frames; ++i) {
    gFrameState.messageAge = 0;
    PresentFrame();
  }
}

// The appearance of one summoned monster at its cell: the cloud, sound 168.
void PlayAppearance(int slot) {
  const MonsterRecord* m = MonsterInSlot(slot);
  // Without a record there is no cell to draw at, so the call ends quietly.
  if (m == nullptr) return;
  gEffectState.sparkFxX = ability::ScreenX(m->x);
  gEffectState.sparkFxY = ability::ScreenY(m->y);
  PlayOverlaySteps(gEffectState.sparkFxStep, 10, 1, 1, 1, 168);
}

// A summon that made its monster: the appearance, the small map, 10 frames.
void ShowSummoned(int slot) {
  PlayAppearance(slot);
  // The map is rebuilt after the cloud, so the newcomer appears on it only once it has been seen
  // arriving.
  gPictureSeams.buildMiniMap();
  PresentFrames(10);
}

// The acting monster's kind name followed by "は".
std::string ActorIs() { return Named(Acting().kind, "は"); }

// ---- The acts of a power (145, and 150 three times in ten) ----------------

void SummonAct() {
  // Draws 0 to 2. The same number picks the cry and, raised by one, the request, so cry and
  // summoned monster stay matched.
  const int r = GetRand(2);
  PlaySoundEffect(kSpeech);
  Replace(2, ActorIs(), monsterlines::kActCries[r]);
  HoldMessage(16);
  // Requests are 1 to 3 because 0 stands for no request.
  gFloorState.spawnReqAbilityB = static_cast<uint8_t>(r + 1);
  const int made = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  // Cleared whether or not a monster came. A request left standing would steer the next spawn on
  // the floor.
  gFloorState.spawnReqAbilityB = 0;
  if (made != 0) {
    ShowSummoned(made);
  } else {
    Append(2, "しかしスタンドを出せなかった…");
  }
}

// ---- Feeding the partners (84) ----------------------------------------------

// A kind-43 partner near the hero, awake, not stunned and not blinking.
bool IsFedPartner(const MonsterRecord& m) {
  if (m.kind != 43 || m.blinkState != 0 || m.sleep != 0 || m.stunTurns != 0) return false;
  // A window of 5 cells on every side of the hero, cut to the grid: at x = 3 it runs from 0 to 8.
  const int x0 = std::max(0, gHeroState.heroX - 5), x1 = std::min(56, gHeroState.heroX + 5);
  const int y0 = std::max(0, gHeroState.heroY - 5), y1 = std::min(37, gHeroState.heroY + 5);
  return m.x >= x0 && m.x <= x1 && m.y >= y0 && m.y <= y1;
}

// Scans the floor twice: first to fill the list that the overlay draws, then, after the animation,
// to raise the attack of each partner that still qualifies.
void FeedPartners() {
  MonsterRecord& caster = Acting();
  gEffectState.pullFxCol = caster.x;
  gEffectState.pullFxRow = caster.y;
  int listed = 0;
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    MonsterRecord& m = gFloorState.monsters[slot];
    // The list has room for 29 partners; the others are still fed below.
    if (!IsFedPartner(m) || listed >= kPullCells - 1) continue;
    // Raised before use, so the list starts at 1 and entry 0 stays unused.
    ++listed;
    gEffectState.pullCells[listed] = PullCell{0, m.x, m.y};
    m.attacking = 1;
  }
  gEffectState.pullCount = static_cast<uint8_t>(listed);
  // With nobody to feed the turn passes without sound or message. Nothing but the overlay's cell
  // and count has been set by then.
  if (listed == 0) return;
  gRenderState.monsterAnimFrame = 1;
  PlaySoundEffect(kSpeech);
  Replace(2, ActorIs(), monsterlines::kSweetsOffer);
  PresentFrames(9);
  PlaySoundEffect(102);
  PlayOverlaySteps(gEffectState.pullFxStep, 15);
  PlayOverlaySteps(gEffectState.pullFxShown, 10);
  Replace(2, monsterlines::kGnawing);
  PlaySoundEffect(196);
  for (int round = 0; round < 10; ++round) {
    ability::Phase(2, 1);
    ability::Phase(3, 1);
  }
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    MonsterRecord& m = gFloorState.monsters[slot];
    // The test is made afresh and has no list limit, so partners without a picture gain the attack
    // too.
    if (!IsFedPartner(m)) continue;
    ability::AttackUp(m, 2);
    m.attacking = 0;
  }
  gRenderState.monsterAnimFrame = 0;
  PlaySoundEffect(182);
  Append(2, monsterlines::kPartnersStronger);
  PresentFrames(9);
}

void CallPartner() {
  // 0 or 1 chooses between two partners. The lines before and after the spawn hang on the same
  // value, as does the request of 1 or 2.
  const int c = GetRand(1);
  PlaySoundEffect(kSpeech);
  Replace(2, c == 0 ? monsterlines::kPartnerCall : monsterlines::kPowerCall);
  HoldMessage(16);
  gFloorState.spawnReqAbilityA = static_cast<uint8_t>(c + 1);
  const int made = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gFloorState.spawnReqAbilityA = 0;
  if (made != 0) {
    PlayAppearance(made);
    gPictureSeams.buildMiniMap();
    PlaySoundEffect(kSpeech);
    Append(2, c == 0 ? "ヤツが死ぬところを撮影して来いッ！" : "低いところに降りられないぞ…");
  } else {
    Append(2, c == 0 ? monsterlines::kPartnerAbsent : "しかしｽﾀﾝﾄﾞを出せなかった…");
  }
}

// ---- The book reader's volumes ------------------------------------------------

constexpr std::array<std::initializer_list<int>, 7> kSummonGroups = {{
    {5, 51, 52, 73, 71, 69, 66},
    {88, 94, 56, 11, 135, 95, 136, 87, 109, 110, 111},
    {2, 3, 6, 7, 9, 155, 4, 13, 119, 28, 122, 38, 46, 14, 46, 113, 15, 78, 121, 133},
    {79, 128, 77, 39, 26, 76, 12, 31, 115, 47, 17, 145, 35, 21, 147, 44, 150, 158, 187},
    {1, 131, 29, 48, 62, 10, 63, 84, 43, 85, 18, 123, 64, 124, 152, 125},
    {141, 134, 99, 72, 59, 80, 160, 60, 98, 93, 148, 153, 156, 157, 154},
    {166},
}};

// Monsters the book reader counts: hostile, not readers and not goats.
int CountedHostiles() {
  // ReadBookAndSummon compares this with 39 to stop the floor from filling up. Leaving out the
  // readers and goats keeps them from using up that allowance.
  int n = 0;
  for (int slot = 0; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    const MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind != 0 && (m.flags & kCompanionFlags) == 0 && m.kind != 143 && m.kind != 166) ++n;
  }
  return n;
}

// The item that turns into a monster: neither worn nor unpaid.
bool IsTurnableBagSlot(int slot) { return !BagSlotWorn(slot) && gItemState.inventory[slot].unpaid == 0; }

}  // namespace

void PickSummonKindByGroup(int group) {
  // Groups are 0 to 6. Any other number leaves summonKind as it was.
  if (group < 0 || group >= static_cast<int>(kSummonGroups.size())) return;
  const std::initializer_list<int>& kinds = kSummonGroups[group];
  // An even draw over the entries, so a kind listed twice is twice as likely: 46 holds 2 of the 20
  // places in group 2. Group 6 has one entry and always gives 166.
  gMonsterState.summonKind = kinds.begin()[GetRand(static_cast<int>(kinds.size()) - 1)];
}

// Gives other files a way to SummonAct, which is private to this one.
void SummonActOfPower() { SummonAct(); }

void SummonActOrFriend() {
  // GetRand(9) has ten outcomes, 0 to 9, so this is three in ten.
  if (GetRand(9) < 3) {
    SummonAct();
    return;
  }
  PlaySoundEffect(kSpeech);
  Replace(2, monsterlines::kHelpCall1, monsterlines::kHelpCall2);
  HoldMessage(10);
  static constexpr int kFriends[5] = {147, 128, 158, 67, 68};
  // Names the exact kind wanted, drawn evenly from the five. It is cleared straight after the
  // spawn, like the other requests.
  gFloorState.spawnReqAbilityKind = kFriends[GetRand(4)];
  const int made = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gFloorState.spawnReqAbilityKind = 0;
  if (made != 0) {
    ShowSummoned(made);
  } else {
    Append(2, "しかし仲間は来なかった…");
  }
}

void SummonAirShooter() {
  const MonsterRecord& m = Acting();
  PlaySoundEffect(kSpeech);
  Replace(2, "「命」を「運」んでくると書いて", "「運命」！");
  HoldMessage(16);
  gFloorState.spawnReqAbilityC = 1;
  // Unlike the other summons, this one asks for the monster's own cell or one near it, not a cell
  // beside the hero.
  const int made = ability::SpawnKeepingActor(SPAWN_MODE_AT_OR_NEAR_CELL, m.x, m.y);
  gFloorState.spawnReqAbilityC = 0;
  // A failed spawn adds no line of its own, so the opening words stay as they are. The request is
  // already cleared here.
  if (made == 0) return;
  PlayAppearance(made);
  gPictureSeams.buildMiniMap();
  PlaySoundEffect(kSpeech);
  Append(2, "……フフ", "よくぞ言ったものだ");
}

void CallPartnerOrFeed() {
  // One in three calls a partner, two in three feed those already there.
  if (GetRand(2) == 0) {
    CallPartner();
  } else {
    FeedPartners();
  }
}

// Brings back a kind that could have been met on a floor up to the present one, by drawing a spawn
// for a random earlier floor.
void ReviveEarlierMonster() {
  PlaySoundEffect(kSpeech);
  Replace(2, "闇の中から蘇りし者…", monsterlines::kGateName);
  WaitForConfirmKey();
  PlaySoundEffect(kSpeech);
  Append(2, "我とともに来たれ…", "闇とともに喜びを分かち…ぶつぶつ…");
  PresentFrames(10);
  // The fallback, used in areas 0 and 99 and when the draw below yields no kind.
  int kind = 37;
  if (gHeroState.area != 0 && gHeroState.area != 99) {
    // Floor 0 is treated as 99, which also keeps the range of the draw below from going negative.
    const int floors = gHeroState.floor == 0 ? 99 : gHeroState.floor;
    const int32_t saved = gHeroState.floor;
    // PickSpawnKind takes no floor argument, so the hero's floor is changed for the length of the
    // draw. On floor 20 it becomes 1 to 20. The saved value must go back before anything else
    // reads it.
    gHeroState.floor = GetRand(floors - 1) + 1;
    PickSpawnKind();
    gHeroState.floor = saved;
    if (gFloorState.spawnKind >= 1) kind = gFloorState.spawnKind;
  }
  // Passes the kind through a request of its own and not through spawnReqAbilityKind, which the
  // other named summons use.
  gFloorState.spawnReqInvisibleKind = kind;
  const int made = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gFloorState.spawnReqInvisibleKind = 0;
  if (made != 0) {
    PlaySoundEffect(170);
    gPictureSeams.buildMiniMap();
    PresentFrames(10);
  } else {
    Append(2, "しかし何も起こらなかった…");
  }
}

void CallSnails() {
  // At 100 monsters or more the call does nothing at all, not even a message.
  if (gFloorState.monsterCount >= 100) return;
  const MonsterRecord& m = Acting();
  // SPAWN_MODE_IN_ROOM takes its room from here, so it is set before the tries and zeroed after
  // them.
  gFloorState.spawnTargetRoom = m.room;
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    gFloorState.spawnReqAbilityD = 1;
    const int made = ability::SpawnKeepingActor(SPAWN_MODE_IN_ROOM, 0, 0);
    gFloorState.spawnReqAbilityD = 0;
    // A failed try does not end the loop; the remaining ones still run.
    if (made == 0) continue;
    any = true;
    PlayAppearance(made);
  }
  gFloorState.spawnTargetRoom = 0;
  // The message comes after the snails here, so when none came there is nothing to announce.
  if (!any) return;
  Replace(2, ActorIs(), monsterlines::kSnailsCalled);
  gPictureSeams.buildMiniMap();
  PresentFrames(10);
}

// Cries out first, then makes seven tries in its own room. The results are not looked at, so the
// closing line is the same however many came.
void CallSquad() {
  MonsterRecord& m = Acting();
  m.specialRequest = 0;
  gHeroState.heroDashing = 0;
  PlaySoundEffect(kSpeech);
  Replace(2, "", GetRand(1) == 0 ? "全隊戦闘態勢ッ！" : "狙えェェェェェェェ～～～～～筒！");
  PresentFrames(20);
  gFloorState.spawnTargetRoom = m.room;
  for (int i = 0; i < 7; ++i) {
    // Set and cleared around each single spawn, so the request never outlives the call it was made
    // for.
    gFloorState.spawnReqLurker = 1;
    ability::SpawnKeepingActor(SPAWN_MODE_IN_ROOM, 0, 0);
    gFloorState.spawnReqLurker = 0;
  }
  gFloorState.spawnTargetRoom = 0;
  gPictureSeams.buildMiniMap();
  PlaySoundEffect(199);
  Replace(2, ActorIs(), monsterlines::kSquadCalled);
  PresentFrames(10);
}

// Reads a random volume and summons up to three monsters of its group beside the hero, or up to
// two in room 1 when the first finds no place. summonKind carries the kind to the spawn and is
// zeroed on each way out after the draw.
void ReadBookAndSummon() {
  MonsterRecord& reader = Acting();
  // 0 to 7: seven volumes that match the groups, and 7 for a boast with no summon.
  int volume = GetRand(7);
  // On a crowded floor the reader can only boast. 39 counted hostiles still allow a summon, 40 do
  // not.
  if (CountedHostiles() > 39 || gFloorState.monsterCount > 150) volume = 7;
  PlaySoundEffect(118);
  if (volume == 7) {
    PlaySoundEffect(kSpeech);
    Replace(2, ActorIs(), monsterlines::kEraBoast);
  } else {
    Replace(2, ActorIs(), volume == 6 ? "「７匹のヤギ」を読んだ" : monsterlines::kVolumeLines[volume]);
  }
  ability::PoseThrough(reader, {{1, 3}, {2, 2}, {1, 2}, {2, 2}, {3, 3}, {2, 2}, {1, 3}});
  if (volume == 7) return;

  // Made monsters in the order of the three smoke points.
  std::vector<int> made;
  int inRoom = 0;
  // The kind is drawn again before every spawn, so one reading can mix several kinds of its group.
  PickSummonKindByGroup(volume);
  // This first spawn also tells whether there is a free place beside the hero, which decides the
  // branch below.
  const int first = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  if (first != 0) {
    made.push_back(first);
    for (int i = 0; i < 2; ++i) {
      PickSummonKindByGroup(volume);
      if (const int slot = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0)) made.push_back(slot);
    }
  } else {
    // No free cell beside the hero: two tries in the floor's room 1.
    gFloorState.spawnTargetRoom = 1;
    for (int i = 0; i < 2; ++i) {
      PickSummonKindByGroup(volume);
      if (const int slot = ability::SpawnKeepingActor(SPAWN_MODE_IN_ROOM, 0, 0)) made.push_back(slot);
    }
    gFloorState.spawnTargetRoom = 0;
    // Stays 0 on the path beside the hero, so further down it also chooses the message.
    inRoom = static_cast<int>(made.size());
    if (inRoom == 0) {
      Append(2, "しかし何も起こらなかった…");
      PresentFrames(10);
      gMonsterState.summonKind = 0;
      return;
    }
  }
  // The smoke points: one per monster made, the first repeated where fewer
  // than three came.
  int32_t* const xs[3] = {&gEffectState.sparkFxX, &gEffectState.summonFxX2, &gEffectState.summonFxX3};
  int32_t* const ys[3] = {&gEffectState.sparkFxY, &gEffectState.summonFxY2, &gEffectState.summonFxY3};
  for (int i = 0; i < 3; ++i) {
    // At least one monster was made by now, so entry 0 exists. With two made, the third point
    // falls back to the first monster.
    const MonsterRecord& m = gFloorState.monsters[made[i < static_cast<int>(made.size()) ? i : 0]];
    *xs[i] = ability::ScreenX(m.x);
    *ys[i] = ability::ScreenY(m.y);
  }
  PlayOverlaySteps(gEffectState.bookReadFxStep, 10, 1, 1, 1, 168);
  gPictureSeams.buildMiniMap();
  const bool goats = volume == 6;
  if (inRoom == 0) {
    Append(2, goats ? "メェ～～" : "マンガのキャラクターが現れた！");
  } else {
    Append(2, goats ? "部屋内にヤギが増えた！" : "部屋内にマンガのキャラクターが増えた！");
  }
  PresentFrames(10);
  gMonsterState.summonKind = 0;
}

// Trades one bag item for a creature of kind 16. The spawn comes before the removal, so a failure
// costs the hero nothing.
void TurnCarriedItemIntoMonster() {
  MonsterRecord& changer = Acting();
  // Shared by both ways of failing. It runs before the bag or kindParam has been changed.
  const auto refuse = [] {
    PlaySoundEffect(kSpeech);
    Replace(1, "おまえは私の好みのﾀｲﾌﾟだから", "心苦しいわね…");
    PresentFrames(20);
  };
  // An empty bag has nothing to draw from: the same refusal as 20 misses.
  const int slot = DrawBagSlotWhere(20, IsTurnableBagSlot);
  if (slot == 0) return refuse();
  // The creature comes first: with no cell beside the hero (or no room in
  // the table) the item stays in the bag, untouched, and the changer refuses.
  gFloorState.spawnReqAbilityKind = 16;
  const int made = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gFloorState.spawnReqAbilityKind = 0;
  if (made == 0) return refuse();
  // Points the selection at the bag slot, because RemoveSelectedItem takes no argument and works
  // on what is selected.
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gItemState.selItemSlot = slot;
  // A copy, not a reference: the name is still built from it after the container has been broken.
  const ItemRecord item = gItemState.inventory[slot];
  if (item.kind >= 800 && item.kind <= 889) {
    BreakContainerAtHero(slot);
    // Selected once more, so that the removal hits this slot whatever breaking the container did
    // to the selection.
    gItemState.selItemSlot = slot;
  }
  char full[kItemNameBytes];
  // The name has to be built before the item is removed, since the message appears only after the
  // creature's cloud.
  BuildItemShortName(full, item.kind, item.star);
  char name[kItemNameBytes30 + 1];
  SjisCopy(name, full);
  gEffectState.hitFxFront = 1;
  RemoveSelectedItem();
  // Counts the items this monster has turned. It goes up on success only.
  ++changer.kindParam;
  // The cloud plays where the creature came.
  gEffectState.sparkFxX = ability::ScreenX(gFloorState.monsters[made].x);
  gEffectState.sparkFxY = ability::ScreenY(gFloorState.monsters[made].y);
  PlayOverlaySteps(gEffectState.sparkFxStep, 10, 1, 1, 1, 168);
  PlaySoundEffect(kSpeech);
  Replace(2, "「ブキャアア――ッ」");
  WaitForConfirmKey();
  Append(1, std::string("なんと") + name + "は", Named(16, "だった！"));
  gPictureSeams.buildMiniMap();
  PresentFrames(10);
  gEffectState.hitFxFront = 0;
}

// Heals the requested monster by up to 50. Kinds 100 and 134 stitch, any others soothe; the two
// differ in lines and pictures but heal the same amount.
void HealCompanion() {
  MonsterRecord& healer = Acting();
  const int target = ability::TakeRequestedTarget(healer);
  const bool stitcher = healer.kind == 100 || healer.kind == 134;
  const MonsterRecord* t = MonsterInSlot(target);
  const bool live = t != nullptr && t->kind != 0 && t->hp > 0;
  bool neighbour = false;
  bool self = false;
  // TurnToward comes after the checks on the target, since it may change the healer's facing as it
  // answers. A neighbour in full health is refused.
  if (live && target != gFloorState.currentMonster && ability::TurnToward(healer, *t) && GetMonsterHpDeficit(target) > 0)
    neighbour = true;
  // Only kind 100 may treat itself. It needs 40 or more missing health, or a kindParam below 10.
  if (live && healer.kind == 100 && target == gFloorState.currentMonster &&
      (GetMonsterHpDeficit(target) >= 40 || healer.kindParam < 10)) {
    self = true;
  }
  if (!neighbour && !self) {
    Replace(2, ActorIs(), stitcher ? monsterlines::kStitcherWorry : monsterlines::kSoothingWorry);
    PresentFrames(10);
    return;
  }
  MonsterRecord& patient = gFloorState.monsters[target];
  Replace(2, ActorIs(), stitcher ? monsterlines::kStitcherCry : monsterlines::kSoothingCry);
  if (stitcher) {
    gEffectState.healFxX = ability::ScreenX(patient.x);
    gEffectState.healFxY = ability::ScreenY(patient.y);
    healer.attacking = 1;
    gRenderState.monsterAnimFrame = ability::PhaseByFacing(healer.facing);
    PlaySoundEffect(136);
    if (neighbour) {
      PlayOverlaySteps(gEffectState.healFxStep, 20);
    } else {
      // Healing itself shows no overlay but waits for 20 frames, matching the step count used for
      // a neighbour.
      PresentFrames(20);
    }
    healer.attacking = 0;
    gRenderState.monsterAnimFrame = 0;
  } else {
    gRenderState.monsterFxFrame = 1;
    healer.attackAnim = 1;
    gMonsterState.drawFigure = 1;
    PresentFrames(3);
    PlaySoundEffect(143);
    for (int f = 0; f < 6; ++f) {
      patient.pose = f % 2 == 0 ? 1 : 0;
      PresentFrame();
    }
    patient.pose = 0;
    healer.attackAnim = 0;
    gMonsterState.drawFigure = 0;
    gRenderState.monsterFxFrame = 0;
  }
  const int cap = GetMonsterMaxHp(target);
  // Never goes beyond the maximum: 80 of 100 becomes 100, not 130. Health already above the
  // maximum is left as it is.
  if (patient.hp < cap) patient.hp = std::min(patient.hp + 50, cap);
  Append(1, Named(patient.kind, "の"), "傷がふさがった。");
  PresentFrames(10);
}

// The possessor gives up its own body to raise another monster's level. Its record is emptied on
// the way, so what is needed from it must be read first.
void PossessMonster() {
  MonsterRecord& possessor = Acting();
  const int target = ability::TakeRequestedTarget(possessor);
  MonsterRecord* t = MonsterInSlot(target);
  const bool held = t != nullptr && t->kind != 0 && t->hp > 0 && target != gFloorState.currentMonster;
  if (held) ability::TurnToward(possessor, *t);
  // Built now because ActorIs reads the acting record, which is emptied before the message is
  // shown.
  const std::string who = ActorIs();
  if (!held) {
    // No body to take: it trembles with its grudge when the hero is near.
    if (std::abs(possessor.x - gHeroState.heroX) > 3 || std::abs(possessor.y - gHeroState.heroY) > 3) return;
    gHeroState.heroDashing = 0;
    Replace(2, who, "恨みに震えている。");
    possessor.attacking = 1;
    for (int round = 0; round < 10; ++round) {
      ability::Phase(1, 1);
      ability::Phase(2, 1);
    }
    possessor.attacking = 0;
    gRenderState.monsterAnimFrame = 0;
    return;
  }
  gHeroState.heroDashing = 0;
  PlaySoundEffect(197);
  gRenderState.monsterFxFrame = 1;
  possessor.attackAnim = 1;
  PresentFrames(10);
  // Kind 164 raises two levels, the others one. This too has to be read before the record is
  // emptied.
  const int gain = possessor.kind == 164 ? 2 : 1;
  // The grid entry goes first, while the record still holds its cell. Otherwise the grid would
  // keep pointing at an empty slot.
  if (InGrid(possessor.x, possessor.y)) gFloorState.monsterGrid[GridIndex(possessor.x, possessor.y)] = 0;
  EmptyMonsterRecord(possessor);
  possessor.attackAnim = 0;
  gPictureSeams.buildMiniMap();
  // Levels 0 and 1 both count as level 1.
  t->level += 1;
  // From level 0 the first step gives 1, which is lifted to 2. Kind 164 then adds one more, for 3;
  // from level 3 it reaches 5.
  if (t->level == 1) t->level = 2;
  t->level += gain - 1;
  t->sleep = 0;
  // Health is set anew from the level, whatever was lost before: level 2 with a base of 50 gives
  // 12 * 50 / 10 = 60.
  t->hp = (t->level + 10) * MonsterKindAt(t->kind).maxHp / 10;
  char line[64];
  std::snprintf(line, sizeof line, "%sに取り憑いた！", MonsterKindAt(t->kind).name);
  Replace(2, who, line);
  WaitForConfirmKey();
  PlaySoundEffect(142);
  std::snprintf(line, sizeof line, "レベル %d になった！", t->level);
  Append(2, Named(t->kind, "は"), line);
  PresentFrames(5);
}

// Turns a monster beside the breeder into one of kind 62. The partner's slot is reused, so the
// number of monsters does not change.
void BreedWithFemale() {
  MonsterRecord& breeder = Acting();
  const int target = ability::TakeRequestedTarget(breeder);
  MonsterRecord* t = MonsterInSlot(target);
  const bool beside = t != nullptr && t->kind != 0 && target != gFloorState.currentMonster && ability::TurnToward(breeder, *t);
  // The partner must carry flag 0x8000. Without it, or with nobody alongside, the breeder just
  // asks its question and the turn ends.
  if (!beside || (t->flags & 0x8000) == 0) {
    PlaySoundEffect(kSpeech);
    Replace(2, monsterlines::kHealthQuestion1, monsterlines::kHealthQuestion2);
    PresentFrames(10);
    return;
  }
  LoadMonsterImages(62);
  t->stunTurns = 0;
  t->sleep = 0;
  gMonsterState.drawFigure = MonsterKindAt(t->kind).figureSprite;
  // Kept so that the child faces the way the partner did before it was turned round.
  const uint8_t facing = t->facing;
  // Directions are laid out like a number pad, so 10 minus a facing is its opposite: 6 becomes 4
  // and 7 becomes 3.
  t->facing = static_cast<uint8_t>(10 - breeder.facing);
  gRenderState.monsterFxFrame = 1;
  t->attackAnim = 1;
  PlaySoundEffect(104);
  PresentFrames(10);
  t->attackAnim = 0;
  for (int round = 0; round < 3; ++round) {
    breeder.attacking = 1;
    ability::Phase(6, 2);
  }
  breeder.attacking = 0;
  gRenderState.monsterAnimFrame = 0;
  gRenderState.monsterFxFrame = 0;
  gMonsterState.drawFigure = 0;
  PlaySoundEffect(kSpeech);
  Replace(2, monsterlines::kSlapPraise1, monsterlines::kSlapPraise2);
  WaitForConfirmKey();
  PlaySoundEffect(kSpeech);
  Append(1, monsterlines::kBreederRemark1, monsterlines::kBreederRemark2);
  breeder.attacking = 1;
  for (int round = 0; round < 5; ++round) {
    for (int phase = 1; phase <= 4; ++phase) {
      PlaySoundEffect(100);
      ability::Phase(phase, 3);
    }
  }
  gRenderState.monsterAnimFrame = 0;
  // The partner becomes the child.
  t->flags = MonsterKindAt(62).flags;
  // Flags and kind change together, because the flags belong to the kind. Position, level and
  // health are not rewritten here and carry over.
  t->kind = 62;
  t->facing = facing;
  PlaySoundEffect(168);
  const int32_t sx = ability::ScreenX(t->x);
  const int32_t sy = ability::ScreenY(t->y);
  // The cloud is drawn only when the cell lies within the 340 by 340 view. The sound has played
  // either way.
  if (sx >= 0 && sx < 340 && sy >= 0 && sy < 340) {
    gEffectState.sparkFxX = sx;
    gEffectState.sparkFxY = sy;
    PlayOverlaySteps(gEffectState.sparkFxStep, 10);
  }
  breeder.attacking = 0;
  // Counts the children of this breeder. A refused attempt does not reach this line.
  ++breeder.kindParam;
  Append(1, Named(62, monsterlines::kChildBorn));
  PresentFrames(10);
}

// Tries to place four traps on random free cells that share the hero's tile number. The closing
// line appears however many found a place.
void LayTrapsAroundHero() {
  MonsterRecord& layer = Acting();
  gHeroState.heroDashing = 0;
  ability::PoseThrough(layer, {{1, 5}, {2, 2}, {3, 10}, {2, 2}, {1, 2}});
  for (int trap = 0; trap < 4; ++trap) {
    // Up to 500 draws per trap. When none fits, that trap is dropped and the next one starts its
    // own 500, so a full room cannot hang the game.
    for (int i = 0; i < 500; ++i) {
      const int x = GetRand(55);
      const int y = GetRand(36);
      const int cell = GridIndex(x, y);
      // The cell must carry the hero's tile number and hold no item, trap, stairs or hero mark.
      if (gFloorState.tileMap[cell] != gHeroState.heroRoom || gFloorState.floorItemGrid[cell] != 0 || gFloorState.trapGrid[cell] != 0 ||
          gFloorState.stairsGrid[cell] != 0 || gFloorState.heroCellMark[cell] != 0)
        continue;
      gFloorState.placeX = x;
      gFloorState.placeY = y;
      PlaceTrap(x, y, TrapRequest{.trapPlaceSingle = 1, .trapAtPlaceCell = 1});
      // Leaves the search for this trap alone; the outer loop goes on to the next.
      break;
    }
  }
  Replace(2, Named(layer.kind, monsterlines::kDragonReach), "周囲の危険が増えた気がする…");
  PresentFrames(10);
  gPictureSeams.buildMiniMap();
}
