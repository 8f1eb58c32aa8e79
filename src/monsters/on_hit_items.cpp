// The special touches that take, destroy, change, curse or weaken the hero's
// things: the thieves, the pullers, the curser, the burners, the melter, the
// dismantler, the life-giver, the soul cleaner and the bombers.
#include <cstdio>
#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effect_rows_first.h"  // up: starts the touches' pictures
#include "effects/effects_state.h"  // up: starts the effect pictures it shows
#include "effects/overlay_protocol.h"  // up: plays the touches' pictures
#include "floors/floor_grid.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"  // up: sets the story flags
#include "items/bag.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/ability_steps.h"
#include "monsters/attack_phase.h"
#include "monsters/monster_move.h"
#include "monsters/monsters_state.h"
#include "monsters/on_hit_handlers.h"
#include "monsters/on_hit_lines.h"
#include "monsters/on_hit_steps.h"
#include "monsters/thief_flight.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "render/hero_sprite.h"       // up: the hero's hurt picture
#include "render/render_state.h"      // up: the acting monster's picture

namespace {

using ability::Acting;
using ability::Append;
using onhit::Ability;
using onhit::Consume;
using onhit::Pose;
using onhit::Show;
using onhit::Unpose;
namespace lines = onhitlines;


constexpr int kCharcoalKind = 641;
constexpr int kFrogKind = 650;
constexpr int kRelicKind = 728;

bool IsLiveFrog(int kind) { return kind == 650 || kind == 651 || kind == 653 || kind == 654; }

// "<name>は" / `second`, with the item's name as a bounded argument.
void ShowNamed(int color, const char* format, const char* name, const char* second) {
  char line[80];
  std::snprintf(line, sizeof line, format, name);
  Show(color, 0, line, second);
}

// The hand that takes: the pose, the flicker on the hero, the pose ended.
void TakingFlicker(MonsterRecord& m, bool figure) {
  Pose(m);
  if (figure) gDrawFigure = 1;
  gHitFxOnHero = 3;
  ability::FlickerHero();
  gHitFxOnHero = 0;
  Unpose(m);
}

// The bag slot worn in `mask`'s role, or 0.
int WornSlot(int32_t mask) {
  const int slot = FindSlotByEquipMask(mask);
  return slot >= 1 && slot <= gInventoryCount ? slot : 0;
}

// The picked item (a container spilt first) named, then changed by
// `change`; the report "<name>は" / `tail`, the hero thawed, 10 frames.
void ChangePickedItem(int slot, const char* tail, void (*change)(int slot)) {
  onhit::SpillIfContainer(slot);
  char name[30];
  onhit::NameBagSlot(slot, name);
  change(slot);
  ShowNamed(2, "%sは", name, tail);
  ability::ThawHero();
  PresentFrames(10);
}

// The burning of the fire mage and the flame warrior after their own entry:
// the protections, else the item (a container spilt first) turned charcoal.
void BurnPickedItem(int slot) {
  if (gColdFireResist == 1) {
    Show(1, 10, "燃やす攻撃に強くなっていて平気だった");
    return;
  }
  if (onhit::AbilityDiscIs(109)) {
    Show(1, 10, "装備DISCの効果で燃やされなかった");
    return;
  }
  ChangePickedItem(slot, "消し炭になった！", [](int s) { onhit::TurnToCharcoal(gInventory[s]); });
}

bool BurnableSlot(int s) { return onhit::FreeToTake(s) && gInventory[s].kind != kCharcoalKind; }
bool TurnableSlot(int s) { return onhit::FreeToTake(s) && !IsLiveFrog(gInventory[s].kind); }

// The DISC puller's touch (kinds 59 and 205): takes one worn attack, defence
// or ability DISC as its loot.
void PullOutDisc() {
  MonsterRecord& m = Acting();
  const int slot = gCurrentMonster;
  ItemRecord* loot = onhit::LootRecordOf(slot);
  const int worn[3] = {gEquippedAttackKind != 0 ? 1 : 0, gEquippedDefenceKind != 0 ? 2 : 0,
                       gEquippedAbilityKind != 0 ? 4 : 0};
  int roles[3];
  int count = 0;
  for (int role : worn)
    if (role != 0) roles[count++] = role;
  if (loot == nullptr || m.holdsLoot != 0 || count == 0 || gRoomMarks[GridIndex(gHeroX, gHeroY)] != 0) return;
  if (GetRand(2) != 0) return;
  m.attackAnim = 1;
  gMonsterFxFrame = 1;
  m.attacking = 1;
  gDrawFigure = 0;
  PlaySoundEffect(122);
  // The pull: frames 1, 2 and 10 reach, 3, 4 and 9 grip, 5 to 8 pull; the
  // pictures of each by the facing (down, sideways, up).
  const int row = (m.facing >= 1 && m.facing <= 3) ? 0 : (m.facing >= 7 ? 6 : 3);
  for (int frame = 1; frame <= 10; ++frame) {
    const int stage = (frame <= 2 || frame == 10) ? 1 : (frame <= 4 || frame == 9) ? 2 : 3;
    gMonsterAnimFrame = row + stage;
    PresentFrame();
  }
  Unpose(m);
  ability::ThawHero();
  if (Ability(361)) {
    Show(1, 10, "装備スタンドの効果のおかげで", "DISCを抜き取られなかった。");
    Consume();
    return;
  }
  int role = roles[0];
  if (count == 3) role = roles[GetRand(2)];
  if (count == 2) role = roles[GetRand(1)];
  const int32_t mask = role == 1 ? gEquippedAttackSlotMask : role == 2 ? gEquippedDefenceSlotMask : gEquippedAbilitySlotMask;
  const int bagSlot = WornSlot(mask);
  const int kind = bagSlot != 0 ? gInventory[bagSlot].kind : 0;
  onhit::UnequipForTaking(role);
  if (bagSlot != 0) {
    m.holdsLoot = 1;
    gSelItemKind = kind;
    RestoreAreaTrack();
    *loot = gInventory[bagSlot];
    onhit::RemoveBagSlot(bagSlot);
  }
  char line[80];
  std::snprintf(line, sizeof line, "装備中の%sを", ItemKindAt(kind).name);
  Show(2, 0, line, "抜き取られてしまった！");
  FaceHeroToMonster();
  PresentFrames(10);
  Consume();
}

}  // namespace

void OnHitStealItem() {
  const int slot = gCurrentMonster;
  MonsterRecord& m = Acting();
  gThiefSlot = slot;
  ItemRecord* loot = onhit::LootRecordOf(slot);
  if (loot == nullptr || m.holdsLoot != 0) return;
  int pick = 0;
  if (!onhit::OverCrowdingLimit()) {
    pick = onhit::PickBagSlot(onhit::FreeToTake);
    if (GetRand(2) == 0) pick = 0;
  }
  if (pick == 0) {
    Show(2, 10, lines::kThiefWatching);
    Consume();
    return;
  }
  PlaySoundEffect(122);
  TakingFlicker(m, false);
  if (Ability(362)) {
    Show(1, 10, "装備DISCの効果で盗まれなかった。");
    Consume();
    return;
  }
  m.fastState = 1;
  m.rooted = 0;
  m.holdsLoot = 1;
  gSelItemKind = gStolenItemKind = gInventory[pick].kind;
  char name[30];
  onhit::NameBagSlot(pick, name);
  *loot = gInventory[pick];
  onhit::RemoveBagSlot(pick);
  ShowNamed(2, "%sを盗まれた！", name, "");
  ability::ThawHero();
  PresentFrames(10);
  Consume();

  if (loot->special == 2) {
    // A bomb goes off in the thief's hands; it stays where it is.
    loot->special = 0;
    m.blinkState = 1;
    PlayOverlaySteps(gStealFxStep, 14);
    m.blinkState = 0;
    ShowNamed(1, "なんと%sは", name, "爆弾だった！");
    gEventFlags[40] = 1;
    gFlightX = m.x;
    gFlightY = m.y;
    m.pose = 1;
    ExplodeAroundPoint();
    if (IsLiveSlot(slot)) gMonsters[slot].pose = 0;
    return;
  }
  int x = 0, y = 0;
  const bool found = FindThiefHideout(&x, &y);
  m.blinkState = 1;
  if (found) {
    PlayOverlaySteps(gStealFxStep, 20, 1, 1, 15, 216);
    MoveMonsterToCell(slot, x, y);
    // Fast now, it would strike again this turn from where it ran to.
    m.turnAction = 0;
    m.blinkState = 0;
    BuildMiniMap();
  } else {
    PlayOverlaySteps(gStealFxStep, 14);
    m.blinkState = 0;
  }
}

void OnHitTurnThingIntoBomb() {
  const int r = GetRand(5);
  if (r == 0) {
    if (onhit::MakeCarriedBomb()) Consume();
    return;
  }
  if (r != 1) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 16, "誰にも私を追うことはできない…");
  gSpawnReqBombTank = 1;
  const int tank = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gSpawnReqBombTank = 0;
  if (tank != 0) {
    gSparkFxX = ability::ScreenX(gMonsters[tank].x);
    gSparkFxY = ability::ScreenY(gMonsters[tank].y);
    PlayOverlaySteps(gSparkFxStep, 10, 1, 1, 1, 168);
    BuildMiniMap();
    ability::Say(lines::kHomingBombSent);
  } else {
    ability::Say("君さえ消えていなくなってくれればね…");
  }
  Consume();
}

void OnHitCurseEquipment() {
  if (gInventoryCount <= 0 || GetRand(3) != 0) return;
  const int slot = DrawBagSlotWhere(100, [](int s) {
    const ItemRecord& it = gInventory[s];
    return it.kind >= 100 && it.kind <= 399 && it.curse != 1;
  });
  if (slot == 0) return;
  char name[30];
  onhit::NameBagSlot(slot, name);
  ItemRecord& disc = gInventory[slot];
  const uint32_t bit = BagSlotBit(slot);
  const bool worn = ((gEquippedAttackSlotMask | gEquippedDefenceSlotMask | gEquippedAbilitySlotMask) & bit) != 0;
  const bool aura = disc.curse == 2;
  const bool shielded = !aura && onhit::ShotItemIs(405) && worn;
  if (!aura && !shielded) {
    disc.curse = 1;
    if ((gEquippedAttackSlotMask & bit) != 0) gEquippedAttackCursed = 1;
    if ((gEquippedDefenceSlotMask & bit) != 0) gEquippedDefenceCursed = 1;
    if ((gEquippedAbilitySlotMask & bit) != 0) gEquippedAbilityCursed = 1;
  }
  MonsterRecord& m = Acting();
  FaceHeroToMonster();
  m.attacking = 1;
  gMonsterAnimFrame = ability::PhaseByFacing(m.facing);
  gHitFxOnHero = 2;
  PlaySoundEffect(223);
  {
    // The curse flashes over the hero five times.
    OverlayScope<uint8_t> scope(1, gGazeFxStep);
    for (int flash = 0; flash < 5; ++flash) {
      gGazeFxStep = 1;
      PresentFrame();
      gGazeFxStep = 0;
      PresentFrame();
    }
  }
  PresentFrames(5);
  gHitFxOnHero = 0;
  Unpose(m);
  ShowNamed(2, "%sが", name, "呪われた！");
  if (aura) {
    WaitForConfirmKey();
    Append(1, "･･･と思ったが、", "漆黒のオーラに守られて無事だった。");
  } else if (shielded) {
    Append(1, "･･･と思ったが、", "装備DISCの効果によって呪いを防いだ！");
    WaitForConfirmKey();
    switch (GetRand(3)) {
      case 0: Append(1, lines::kCurserRetort0, "勝つことはできない！"); break;
      case 1: Append(1, "「大嫌い」だ！"); break;
      case 2: Append(1, "言ったってわからないから", "こんな目に遭ったんだよ！"); break;
      default: Append(1, "僕を捕まえることはできない…！"); break;
    }
  }
  PresentFrames(10);
  Consume();
}

void OnHitPullOutDisc() { PullOutDisc(); }

void OnHitBoilAndPullDisc() {
  if (onhit::LootRecordOf(gCurrentMonster) == nullptr) return;
  bool boiled = false;
  for (int s = 1; s <= gInventoryCount; ++s) {
    if (gInventory[s].kind == 401 && gInventory[s].count > 1) {
      gInventory[s].count = 1;
      boiled = true;
    }
  }
  if (boiled && GetRand(1) == 1) {
    MonsterRecord& m = Acting();
    Show(1, 10, "お前が触れた水はお前の能力で", "　　　　次々と沸騰して行くッ！");
    m.attackAnim = 1;
    m.attacking = 1;
    for (int phase = 1; phase <= 5; ++phase) {
      gMonsterAnimFrame = phase;
      if (phase == 3) {
        gMonsterFxFrame = 1;
        PlaySoundEffect(117);
      }
      PresentFrames(5);
    }
    Unpose(m);
    PlaySoundEffect(175);
    gSparkFxX = gSparkFxY = 160;
    PlayOverlaySteps(gSparkFxStep, 10);
    Consume();
    return;
  }
  PullOutDisc();
}

void OnHitHeatWeaken() {
  if (!onhit::HeroAwakeAndFree()) return;
  MonsterRecord& m = Acting();
  const int a = ability::PuzzleSkipsOdds(m) ? 0 : GetRand(3);
  if (a >= 2) return;
  if (a == 1) {
    if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
    const int slot = onhit::PickBagSlot(BurnableSlot);
    if (slot == 0) return;
    PlaySoundEffect(ability::kSoundSpeech);
    Show(2, 5, "「消し炭にしてくれる！」");
    FaceHeroToMonster();
    Pose(m);
    gDrawFigure = 1;
    PresentFrames(3);
    PlaySoundEffect(128);
    {
      OverlayScope<int32_t> scope(1, gHeatFxStep);
      for (int flash = 0; flash < 6; ++flash) {
        ++gHeatFxStep;
        gHitFxOnHero = 2;
        PresentFrame();
        ++gHeatFxStep;
        gHitFxOnHero = 0;
        PresentFrame();
      }
    }
    Unpose(m);
    BurnPickedItem(slot);
    Consume();
    return;
  }
  // The fire bind.
  if (onhit::HeroHolder() != 0) return;
  FaceHeroToMonster();
  PlaySoundEffect(128);
  Pose(m);
  gDrawFigure = 1;
  ability::GrabHero();
  Show(2, 3, lines::kFireBind1, lines::kFireBind2);
  PlaySoundEffect(136);
  PlayOverlaySteps(gHeatShakeFxStep, 10);
  Unpose(m);
  if (onhit::AbilityDiscIs(109) || gColdFireResist == 1) {
    WaitForConfirmKey();
    gHeldBy = 0;
    Show(1, 10, "装備DISCの効果で平気だった");
    Consume();
    return;
  }
  ability::FixHeldCell();
  if (gHeroHp > 0) {
    const int attack = WornSlot(gEquippedAttackSlotMask);
    const int defence = WornSlot(gEquippedDefenceSlotMask);
    const bool attackWeakens = attack != 0 && gInventory[attack].plus != 0;
    const bool defenceWeakens = defence != 0 && gInventory[defence].plus != 0;
    int role = 0;
    if (attackWeakens && defenceWeakens) {
      role = GetRand(1) == 0 ? 1 : 2;
    } else if (attackWeakens) {
      role = 1;
    } else if (defenceWeakens) {
      role = 2;
    }
    if (role != 0) {
      ItemRecord& disc = gInventory[role == 1 ? attack : defence];
      if (disc.curse == 2) {
        Append(2, "スタンドが弱まりそうになったが", "漆黒のオーラに包まれていて無事だった");
        WaitForConfirmKey();
      } else {
        disc.plus -= 1;
        if (role == 1) {
          gAttackBonus -= 1;
          gAttackDiscBonus -= 1;
        } else {
          gDefenceBonus -= 1;
          gDefenceDiscBonus -= 1;
        }
        Append(2, "い・・・息が・・・");
        Append(2, "熱で呼吸が苦しくなると", "スタンドは弱まってしまう！");
        char line[80];
        std::snprintf(line, sizeof line, "%sは", ItemKindAt(disc.kind).name);
        Append(2, line, "弱くなってしまった…");
        WaitForConfirmKey();
      }
    }
  }
  PresentFrames(10);
  Consume();
}

void OnHitBurnItem() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  const int slot = onhit::PickBagSlot(BurnableSlot);
  if (GetRand(2) != 0 || slot == 0) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 5, "くらってくたばれ", lines::kFlameMode);
  m.attackAnim = 1;
  gMonsterFxFrame = 1;
  m.attacking = 1;
  gMonsterAnimFrame = 1;
  PresentFrame();
  gMonsterAnimFrame = 2;
  PresentFrame();
  gMonsterAnimFrame = 3;
  PlaySoundEffect(128);
  {
    OverlayScope<int32_t> scope(1, gHeatFxStep);
    for (int flash = 0; flash < 6; ++flash) {
      ++gHeatFxStep;
      gHitFxOnHero = 1;
      PresentFrame();
      ++gHeatFxStep;
      gHitFxOnHero = 3;
      PresentFrame();
    }
  }
  gHitFxOnHero = 0;
  Unpose(m);
  BurnPickedItem(slot);
  Consume();
}

void OnHitStealRelicAndEvolve() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  bool taken = false;
  for (int s = 1; s <= gInventoryCount && !taken; ++s) {
    if (gInventory[s].kind != kRelicKind) continue;
    onhit::RemoveBagSlot(s);
    taken = true;
  }
  for (int s = 1; s <= gInventoryCount && !taken; ++s) {
    const ItemRecord& c = gInventory[s];
    if (c.kind != 800 || !IsContainerBlock(c.containerIndex)) continue;
    for (int r = 1; r <= 10; ++r) {
      if (gContainers[c.containerIndex][r].kind != kRelicKind) continue;
      const int openBlock = gOpenContainer;
      const int openSlot = gOpenContainerBagSlot;
      gOpenContainer = c.containerIndex;
      gOpenContainerBagSlot = s;
      gSelItemSlot = r;
      RemoveSelectedItemFromContainer();
      gOpenContainer = openBlock;
      gOpenContainerBagSlot = openSlot;
      taken = true;
      break;
    }
    if (taken) break;
  }
  if (!taken) return;
  LoadMonsterImages(111);
  FaceHeroToMonster();
  PlaySoundEffect(122);
  TakingFlicker(m, false);
  Show(2, 0, lines::kRelicStolen1, lines::kRelicStolen2);
  m.attacking = 1;
  PlaySoundEffect(178);
  {
    OverlayScope<uint8_t> scope(1, gSplashFxStep);
    for (int frame = 1; frame <= 40; ++frame) {
      gSplashFxStep = static_cast<uint8_t>(frame);
      gMonsterAnimFrame = frame / 5 + 1;
      PresentFrame();
    }
  }
  m.attacking = 0;
  gMonsterAnimFrame = 0;
  const MonsterKindRecord& evolved = MonsterKindAt(111);
  m.kind = 111;
  m.flags = evolved.flags;
  m.fastState = 1;
  m.rooted = 0;
  m.hp = (m.level + 10) * evolved.maxHp / 10;
  Show(2, 0, lines::kUltimateForm);
  gEventFlags[35] = 1;
  m.turnAction = 0;
  Consume();
}

void OnHitTurnItemIntoCreature() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  const int slot = onhit::PickBagSlot(TurnableSlot);
  if (GetRand(4) != 0 || slot == 0) return;
  Show(2, 15, lines::kLifeShout);
  PlaySoundEffect(121);
  TakingFlicker(m, true);
  if (onhit::AbilityDiscIs(202)) {
    Show(1, 10, lines::kLifeBlocked, "生命が生まれるのを防いだ！");
  } else if (Ability(360)) {
    Show(1, 10, "装備DISCの効果で きかなかった");
  } else {
    ChangePickedItem(slot, "ｶｴﾙに生まれ変わった！", [](int s) {
      gInventory[s] = ItemRecord{};
      gInventory[s].kind = kFrogKind;
      PlaySoundEffect(200);
    });
  }
  Consume();
}

void OnHitBombOrHelper() {
  const int e = GetRand(5);
  if (e == 1) {
    if (onhit::MakeCarriedBomb()) Consume();
    return;
  }
  if (e != 0) return;
  const MonsterRecord& bomber = Acting();
  if (bomber.room != gHeroRoom || gHeroRoom == 0 || gHeroRoom == kTileWater || gHeroRoom == 14) return;
  gSpawnReqAbilityC = 2;
  const int ally = ability::SpawnKeepingActor(SPAWN_MODE_AT_OR_NEAR_CELL, bomber.x, bomber.y);
  gSpawnReqAbilityC = 0;
  if (ally == 0) return;
  MonsterRecord& father = gMonsters[ally];
  father.attackAnim = 1;
  for (int facing : {3, 6, 9, 8, 7, 4, 1, 2}) {
    father.facing = static_cast<uint8_t>(facing);
    PresentFrame();
  }
  father.attackAnim = 0;
  BuildMiniMap();
  const int q = GetRand(2);
  std::string quote = q == 0 ? "こォ～～ろォ～～すゥ～～っ！" : q == 1 ? "カワイイおまえを守ってやるよ…" : "";
  if (q == 2) quote = std::string("「") + MonsterKindAt(32).name + lines::kCallByNameTail;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 15, quote);
  Append(2, lines::kFatherCame);
  PresentFrames(15);
  Consume();
}

void OnHitStealGold() {
  const int slot = gCurrentMonster;
  MonsterRecord& m = Acting();
  ItemRecord* loot = onhit::LootRecordOf(slot);
  if (loot == nullptr) return;
  const int a = GetRand(1);
  if ((gGold <= 9 && a == 0) || m.holdsLoot != 0) return;
  gThiefSlot = slot;
  PlaySoundEffect(a == 1 ? 126 : 122);
  TakingFlicker(m, true);
  if (a == 1) {
    Show(2, 10, "今、髪の毛一本を「爆弾」に変えた", "死んでもらうッ！死ね！小僧ッ！");
    gHeroBombTurns = 10;
    Consume();
    return;
  }
  m.holdsLoot = 1;
  gSelItemKind = gStolenItemKind = 1;
  const int32_t taken = gGold / 2;
  gGold -= taken;
  *loot = ItemRecord{};
  loot->kind = 1;
  loot->star = taken;
  const bool unseen = gHeroBlind != 0 || gHeroBlindSensing != 0;
  char who[60];
  std::snprintf(who, sizeof who, "%s%s", unseen ? "何者か" : MonsterKindAt(m.kind).name, lines::kGoldTakenBy);
  char amount[60];
  std::snprintf(amount, sizeof amount, "%d Gを盗まれた！", taken);
  Show(2, 0, who, amount);
  ability::ThawHero();
  PresentFrames(10);
  Consume();
}

void OnHitDismantleItem() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  const int slot = onhit::PickBagSlot(
      [](int s) { return onhit::IsContainerKind(gInventory[s].kind) && gInventory[s].unpaid == 0; });
  if (GetRand(2) != 0 || slot == 0) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 15, "いいもの持ってるな…", "解体してやる！");
  PlaySoundEffect(122);
  TakingFlicker(m, false);
  if (Ability(119)) {
    Show(1, 10, "破壊されそうになったが", "柔らかくしていて平気だった。");
  } else {
    PlayItemSound(gInventory[slot].kind);
    ChangePickedItem(slot, "バラバラにされてしまった！", onhit::RemoveBagSlot);
  }
  Consume();
}

void OnHitMeltItem() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  const int slot = onhit::PickBagSlot(onhit::FreeToTake);
  if (GetRand(2) != 0 || slot == 0) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 15, lines::kMeltChant1, lines::kMeltChant2);
  PlaySoundEffect(122);
  TakingFlicker(m, false);
  PlaySoundEffect(175);
  ChangePickedItem(slot, "溶かされてしまった！", onhit::RemoveBagSlot);
  Consume();
}

void OnHitTransformItem() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.berserkTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  const int slot = onhit::PickBagSlot(TurnableSlot);
  if (GetRand(2) != 0 || slot == 0) return;
  const int actor = gCurrentMonster;
  Show(2, 15, "「チクヴァアア―」");
  PlaySoundEffect(121);
  const uint8_t facing = gHeroFacing;
  Pose(m);
  for (int frame = 0; frame < 7; ++frame) {
    gHitFxOnHero = frame % 2 == 0 ? 3 : 1;
    PresentFrame();
  }
  gHitFxOnHero = 3;
  PresentFrame();
  gHitFxOnHero = 2;
  PresentFrame();
  gHitFxOnHero = 0;
  Unpose(m);
  onhit::SpillIfContainer(slot);
  char name[30];
  onhit::NameBagSlot(slot, name);
  gInventory[slot] = ItemRecord{};
  onhit::RemoveBagSlot(slot);
  PlaySoundEffect(178);
  ShowNamed(2, "%sは", name, "別の生き物に変えられた！");
  gSpawnReqNewLife = 2;
  const int made = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gSpawnReqNewLife = 0;
  if (made != 0) {
    ability::PoseThrough(gMonsters[made], {{1, 3}, {2, 3}, {3, 3}, {4, 6}});
    gMonsters[made].moveMode = kMoveChase;
  }
  gHeroFacing = facing;
  gCurrentMonster = actor;
  PresentFrames(10);
  Consume();
}
