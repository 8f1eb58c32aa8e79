// The activation handlers of the later attack DISCs, 121..142, written in the
// steps of discs/disc_contract.h; their cells come from discs/disc_geometry.h.
#include <cstring>

#include <string>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/attack_discs.h"
#include "discs/disc_activation.h"
#include "discs/disc_contract.h"
#include "discs/disc_geometry.h"
#include "discs/disc_handlers.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/melee.h"
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

namespace {

using disc::Line;

// Our lines for the powers the texts name.
constexpr Line kSpinName = "回転の力よ、道を開けッ！";
constexpr Line kNothingHappened = "しかし何も起こらなかった…";

// Serves both as the picture set loaded before the sweep and as the kind written into the records,
// so the two can't drift apart.
constexpr int kDinosaurKind = 186;
constexpr int kEvolvingShot = 414;
constexpr int kEvolvedShot = 416;

// Pays and nothing else; a DISC used up says so, and the turn stays open.
void PayOnly(int32_t id) {
  disc::Pay(id);
  if (gDiscState.discVanished == 1) {
    // Cleared before the message is shown, so the same loss is not announced again by a later
    // check of the flag.
    gDiscState.discVanished = 0;
    ShowDiscVanishedMessage();
  }
}

}  // namespace

void ActivateDiscMeasureStep(int32_t) {
  disc::Pay(122);
  // The whole array of kinds is wiped and the streak restarts at 1, not 0, so hits landed before
  // this use no longer count towards it.
  std::memset(gHeroState.streakKinds, 0, sizeof gHeroState.streakKinds);
  gHeroState.sameTargetStreak = 1;
  PlaySoundEffect(173);
  PostMessageReplace(1, "「どの程度の ふみ込みまで", "　耐えられるか 憶えるゼ！」");
  PresentFrames(10);
  PlaySoundEffect(140);
  disc::Close(10);
}

void ActivateDiscBottleCharge(int32_t) {
  disc::Pay(125);
  // The use is already paid here: with the flag still standing, a second use costs the same and
  // changes nothing.
  if (gDiscState.bottleUsesKept == 1) {
    ShowMessageReplace(1, "しかし、何も起こらなかった･･･", "");
  } else {
    PlaySoundEffect(182);
    ShowMessageReplace(1, "ﾋﾞﾝを押しても", "回数が減らなくなったぞ！");
    gDiscState.bottleUsesKept = 1;
  }
  disc::Close(10);
}

void ActivateDiscApology(int32_t) {
  disc::Pay(129);
  PostMessageReplace(1, "しかし何も起こらなかった…");
  gDiscState.rainBlessing = 1;
  WaitForConfirmKey();
  PostMessageAppend(1, "スイませェん……");
  disc::Close(5);
}

void ActivateDiscShrinkEnemies(int32_t) {
  disc::Pay(139);
  bool shrank = false;
  ForEachSwept(DiscSweep{.ring = SweepRing::kClamped}, [&](int s) {
    MonsterRecord& m = gFloorState.monsters[s];
    // halfHp marks a monster as already shrunk. It keeps both a second use and a second meeting in
    // the same sweep from halving again: 41 HP becomes 20 and stays there.
    if (m.halfHp != 0) return;
    m.halfHp = 1;
    m.hp /= 2;
    shrank = true;
  });
  // When the sweep finds no one left to shrink, the use ends without sound or text, though it has
  // been paid.
  if (shrank) {
    PlaySoundEffect(151);
    PostMessageAppend(1, "周りの敵は半分の大きさに", "縮んでしまった！");
    WaitForConfirmKey();
  }
  disc::CloseWithoutPause();
}

void ActivateDiscPlain140(int32_t) { PayOnly(140); }
void ActivateDiscPlain141(int32_t) { PayOnly(141); }

void ActivateDiscVirus(int32_t) {
  disc::Pay(121);
  const bool boosted = disc::ShowBoostPage();
  FillWorkScreen(GetColor(150, 0, 150));
  gRenderState.screenTintOn = 1;
  // The work line and indirectDamage are set before the sweep and reset after it, so they cover
  // just these hits. Leaving either set would carry it over into later damage.
  SjisCopy(gHeroState.messageWorkLine, "ウイルスが敵の体を蝕んでいる！");
  gHeroState.indirectDamage = 1;
  // With a spirit of 10 and no boost, each hit deals 40 plus the small random part. The total
  // returned is not needed here.
  HitRoomSweep(4, boosted, PlayMonsterEffectC);
  PresentFrames(10);
  gRenderState.screenTintOn = 0;
  gHeroState.indirectDamage = 0;
  gHeroState.messageWorkLine[0] = '\0';
  disc::CloseWithoutPause();
}

void ActivateDiscSprayHeal(int32_t) {
  disc::Pay(128);
  gHeroState.heroHp += 80;
  const char* second = "";
  // Reaching the maximum exactly also counts as full: 20 of 100 HP plus 80 gives 100 and the
  // second line.
  if (gHeroState.heroHp >= gHeroState.heroMaxHp) {
    gHeroState.heroHp = gHeroState.heroMaxHp;
    second = "体力が完全に回復した。";
  }
  PostMessageReplace(1, "スプレーで怪我を治した。", second);
  PlaySoundEffect(123);
  // Slots start at 1, and the second bound keeps the loop inside the table whatever the count
  // says. Companions are healed wherever they stand on the floor, since no distance is tested.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind == 0 || (m.flags & MONSTER_FLAG_COMPANION) == 0) continue;
    WaitForConfirmKey();
    // A companion's ceiling grows by a tenth of its kind's maxHp per level: level 5 with maxHp 40
    // gives 15 * 40 / 10 = 60, so 30 HP rises to 60, not 110. The 64-bit arithmetic keeps the
    // product and the sum from overflowing.
    const int64_t most = (int64_t{m.level} + 10) * MonsterKindAt(m.kind).maxHp / 10;
    const int64_t hp = int64_t{m.hp} + 80;
    m.hp = static_cast<int32_t>(hp > most ? most : hp);
    PlaySoundEffect(123);
    const std::string line = FormatItemText("%sを回復した。", MonsterKindAt(m.kind).name);
    PostMessageAppend(1, "さらにスプレーで", line.c_str());
  }
  disc::Close(5);
}

void ActivateDiscSpinAttack(int32_t) {
  disc::Pay(130);
  // Two unrelated outcomes: with kind 414 equipped the shot evolves and the hero is unharmed; with
  // any other shot, or none, he is hurt instead.
  if (gItemState.equippedShotKind == kEvolvingShot) {
    PostMessageReplace(1, kSpinName.c_str());
    WaitForConfirmKey();
    PostMessageAppend(1, "『新しい道』へ行くぞ");
    PlaySoundEffect(225);
    for (int v = 1; v <= 5; ++v) {
      gRenderState.buckleFxStep = static_cast<uint8_t>(v);
      PresentFrames(5);
    }
    // The last step is held for five more frames before 0 takes the picture down.
    PresentFrames(5);
    gRenderState.buckleFxStep = 0;
    // The known table, the equipped kind and the bag entry must change together, or the bag would
    // still show the old DISC while the new one is in use. The range check skips the bag when the
    // mask leads to no valid slot.
    gItemState.kindKnown[kEvolvedShot] = 1;
    gItemState.equippedShotKind = kEvolvedShot;
    const int slot = FindSlotByEquipMask(gItemState.equippedShotSlotMask);
    if (slot >= 1 && slot <= gItemState.inventoryCount) gItemState.inventory[slot].kind = kEvolvedShot;
    // The evolution is told as the synthesis tells its own.
    const std::string oldName(ItemCatalogueName(kEvolvingShot));
    const std::string newName(ItemCatalogueName(kEvolvedShot));
    SjisCopy(gDiscState.useResultLine1, ("なんと" + oldName + "のDISCは").c_str());
    SjisCopy(gDiscState.useResultLine2, (newName + "のDISCになった！").c_str());
    PostMessageAppend(1, gDiscState.useResultLine1, gDiscState.useResultLine2);
    WaitForConfirmKey();
    return disc::CloseWithoutPause();
  }
  // The sins of the past: what the hero threw away comes back at him.
  gHeroState.damageValue = gItemState.discardedValue / 100 < 1 ? 1 : gItemState.discardedValue / 100;
  // The damage is a hundredth of the discarded value, rounded down but at least 1: 2550 gives 25,
  // while 99 or 0 gives 1.
  HurtHero(gHeroState.damageValue, 288, {.count = HurtCount::kNone, .facesDown = true});
  gRenderState.hitFxOnHero = 2;
  PostMessageReplace(1, "過去に捨て去ってきた罪が", "　　　　　　ガルネオを襲った！");
  WaitForConfirmKey();
  const std::string line = FormatItemText("%dのダメージをうけた。", gHeroState.damageValue);
  PostMessageAppend(2, line.c_str());
  WaitForConfirmKey();
  gRenderState.hitFxOnHero = 0;
  disc::CloseWithoutPause();
}

void ActivateDiscEffect131(int32_t star) {
  disc::TakeStar(star);
  disc::Pay(131);
  // The hero is turned to 2 for the picture alone. The inner block ends the overlay before his own
  // facing is put back.
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  {
    OverlayScope<uint8_t> scope(2, gEffectState.synthesisFxStep);
    for (int v = 1; v <= 60; ++v) {
      gEffectState.synthesisFxStep = static_cast<uint8_t>(v);
      if (v == 10 || v == 20) {
        gRenderState.damageShield = 1;
        PlaySoundEffect(121);
      }
      PresentFrame();
    }
  }
  gHeroState.heroFacing = facing;
  disc::CloseWithoutPause();
}

void ActivateDiscDinosaurs(int32_t) {
  disc::Pay(133);
  // The boost replaces the transformation: this branch returns before any monster is touched.
  if (disc::ShowBoostPage()) {
    PlaySoundEffect(173);
    PostMessageAppend(1, "「地球上の生物で恐竜の", "動体視力に勝てる動きはない！」");
    gRenderState.useItemPose = 0;
    // Haste and slowness cancel out: a slowed hero merely returns to normal speed, and another use
    // is needed to hasten him.
    if (gHeroState.heroSlowed == 0) {
      gHeroState.heroHaste = 1;
      gHeroState.hasteTurns = 0;
      PlaySoundEffect(154);
    } else {
      gHeroState.heroSlowed = 0;
    }
    PresentFrames(5);
    return disc::CloseWithoutPause();
  }
  // The pictures must be in place before the sweep, because the spark steps inside it show frames
  // with monsters already changed.
  LoadMonsterImages(kDinosaurKind);
  PresentFrames(10);
  bool changed = false;
  ForEachSwept(DiscSweep{.ring = SweepRing::kUnclamped}, [&](int s) {
    MonsterRecord& m = gFloorState.monsters[s];
    // The dinosaur kind is in its own list, so a monster the sweep meets twice is not converted or
    // levelled again.
    static constexpr int kKept[] = {171, 180, 186, 20, 33, 34, 132, 143, 184};
    for (int k : kKept)
      if (m.kind == k) return;
    if ((m.flags & kCompanionFlags) != 0) return;
    // The former kind is stored before SetMonsterKind overwrites it; after that call it would be
    // lost.
    m.kindCounter = m.kind;
    m.sleep = 0;
    // The flags are rebuilt from the catalogue, so those of the old kind do not survive; the
    // companion flag is added on top.
    m.flags = MonsterKindAt(kDinosaurKind).flags | MONSTER_FLAG_COMPANION;
    m.fastState = 1;
    SetMonsterKind(m, kDinosaurKind);
    // Level 0 is treated like level 1, so both become 2; level 3 becomes 4.
    if (gDiscState.resonanceKind == 178) m.level = m.level == 0 ? 2 : m.level + 1;
    changed = true;
    // Cells are 40 pixels wide with the hero at offset 4: a monster two cells to his right gives
    // (2 + 4) * 40 = 240. Beyond four cells right or down the value passes 340 and the spark is
    // skipped, though the change still happens.
    gEffectState.sparkFxX = (m.x - gHeroState.heroX + 4) * 40;
    gEffectState.sparkFxY = (m.y - gHeroState.heroY + 4) * 40;
    PlaySoundEffect(168);
    if (gEffectState.sparkFxX <= 340 && gEffectState.sparkFxY <= 340) PlayOverlaySteps(gEffectState.sparkFxStep, 10);
  });
  PlaySoundEffect(173);
  if (changed) {
    PostMessageReplace(1, "「こいつらは史上最強の", "　　　　護衛であり攻撃生物だ」");
  } else {
    PostMessageReplace(1, "しかしなにも起こらなかった");
  }
  PresentFrames(5);
  disc::CloseWithoutPause();
}

void ActivateDiscIdentifyAll(int32_t star) {
  disc::Pay(136);
  disc::TakeStar(star);
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  {
    OverlayScope<int32_t> scope(2, gEffectState.whisperFxStep);
    for (int v = 0; v <= 9; ++v) {
      gEffectState.whisperFxStep = v;
      PresentFrames(5);
    }
    PlaySoundEffect(173);
    PostMessageReplace(1, "スゲェー見えるッ！");
    WaitForConfirmKey();
    PostMessageAppend(1, "持ち物すべてが識別された！");
  }
  IdentifyCarriedAndUnderfoot();
  gFloorState.floorLit = 1;
  gHeroState.heroFacing = facing;
  disc::CloseWithoutPause();
}

void ActivateDiscRideOnBack(int32_t) {
  disc::Pay(137);
  const DiscCell front = FrontCell();
  const int slot = LiveMonsterAt(front.x, front.y);
  const int kind = slot != 0 ? gFloorState.monsters[slot].kind : 0;
  const char* refusal = nullptr;
  // An empty cell gives slot 0 and is refused like the kinds that can't be carried. This is tested
  // before the occupied back, so its message wins when both apply. A refusal does not return the
  // payment.
  if (slot == 0 || kind == 33 || kind == 34 || kind == 50) {
    refusal = kNothingHappened.c_str();
  } else if (gHeroState.hasCarriedMonster != 0) {
    refusal = "既に背中に誰か入っている…";
  }
  if (refusal != nullptr) {
    PostMessageReplace(1, refusal);
    gDiscState.rainBlessing = 1;
    WaitForConfirmKey();
    return disc::CloseWithoutPause();
  }
  // Holds the slot number rather than a plain yes, which works as a flag because valid slots are
  // never 0.
  gHeroState.hasCarriedMonster = slot;
  gEffectState.rideFxKind = kind;
  // The record is copied before its slot is emptied below; the other way round the rider would be
  // blank.
  gHeroState.carriedMonster = gFloorState.monsters[slot];
  gFloorState.monsterGrid[GridIndex(front.x, front.y)] = 0;
  // The slot is kept for the rider but holds no one until it is set down:
  // a record left live on the cell it left would act, be struck or be killed
  // there, on another monster's cell once one steps in.
  EmptyMonsterRecord(gFloorState.monsters[slot]);
  gHeroState.carriedMonsterTurns = 1;
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 8;
  {
    OverlayScope<uint8_t> scope(2, gEffectState.rideFxStep);
    for (int v = 2; v <= 51; ++v) {
      gEffectState.rideFxStep = static_cast<uint8_t>(v);
      if (v == 22) PlaySoundEffect(218);
      PresentFrame();
    }
  }
  gHeroState.heroFacing = facing;
  // Rebuilt after the monster has left the grid, so the map is drawn from the new state.
  gPictureSeams.buildMiniMap();
  disc::CloseWithoutPause();
}

void ActivateDiscSharpGaze(int32_t) {
  disc::Pay(138);
  gRenderState.useItemPose = 0;
  // A worn shot DISC alone does not count: one of the other three must be equipped.
  if (gItemState.equippedAttackKind == 0 && gItemState.equippedDefenceKind == 0 && gItemState.equippedAbilityKind == 0) {
    PostMessageReplace(1, "しかし、何も起こらなかった");
    return disc::Close(5);
  }
  // The draw picks between two lines of text; the effect is the same either way.
  const int r = GetRand(1);
  PlaySoundEffect(173);
  if (r == 0) {
    PostMessageReplace(1, "すこしいい「眼光」になったッ！！");
  } else {
    PostMessageReplace(1, "「光の道」を見ろ･･･", "進むべき「輝ける道」を･･･");
  }
  WaitForConfirmKey();
  PlaySoundEffect(173);
  PostMessageAppend(1, "", "ようこそ･･････『男の世界』へ･･････");
  WaitForConfirmKey();
  WrapWornDiscsInDarkAura();
  PostMessageAppend(1, "なんと装備しているDISCが", "漆黒の殺意に包まれた！");
  disc::CloseWithoutPause();
}
