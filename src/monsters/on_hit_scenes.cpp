// The special touches that play a longer scene: the tower changer, the
// rival's challenge, the memory writer and the mirror man.
#include <cstdio>

#include "audio/music.h"
#include "discs/item_use_steps.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/after_move.h"
#include "run/hub_seams.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/ability_steps.h"
#include "monsters/attack_phase.h"
#include "monsters/monster_move.h"
#include "monsters/monsters_state.h"
#include "monsters/on_hit_handlers.h"
#include "monsters/on_hit_lines.h"
#include "monsters/on_hit_steps.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

namespace {

using ability::Acting;
using ability::Append;
using onhit::Consume;
using onhit::Pose;
using onhit::Show;
using onhit::Unpose;
namespace lines = onhitlines;

constexpr int kFrogKind = 650;
constexpr int kMemoryDiscKind = 580;

// The monster leaves the floor.
void Vanish(int slot) {
  // The record is emptied last, because its cell is still needed to clear the grid.
  MonsterRecord& m = gFloorState.monsters[slot];
  m.attackAnim = 0;
  // The cell is cleared only if it still names this slot, so another monster standing there is not
  // wiped from the grid. InGrid comes first to keep the index within the table.
  if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  EmptyMonsterRecord(m);
}

// The hand shuffle of the rival's challenge: ten pictures of three frames.
void ShuffleHands() {
  for (int picture = 0; picture < 10; ++picture) {
    // The signs run 2, 3, 4 and round again, 30 frames in all.
    gRenderState.heroHandSign = 2 + picture % 3;
    PresentFrames(3);
  }
}

// The bag slot holding a memory DISC, or 0.
int MemoryDiscSlot() {
  // Bag slots count from 1, which leaves 0 free to mean that none was found; an empty bag skips
  // the loop.
  for (int s = 1; s <= gItemState.inventoryCount; ++s)
    if (gItemState.inventory[s].kind == kMemoryDiscKind) return s;
  return 0;
}

}  // namespace

// This works only while the hero stands on the tower's own cell. The tower is taken away first,
// then the frogs are laid around him as floor items.
void OnHitTurnTowerIntoFrog() {
  // The tower stands while gHeroState.inTower counts its turns (1 and up).
  if (gHeroState.inTower == 0 || gHeroState.heroX != gHeroState.towerX || gHeroState.heroY != gHeroState.towerY) return;
  MonsterRecord& m = Acting();
  Pose(m);
  gMonsterState.drawFigure = 1;
  PlaySoundEffect(121);
  Show(2, 10, lines::kTowerShout);
  WaitForConfirmKey();
  gMonsterState.drawFigure = 0;
  // The turn count and the cell are cleared together, since the test at the top reads both to tell
  // whether a tower stands.
  gHeroState.inTower = 0;
  gHeroState.towerX = gHeroState.towerY = 0;
  FaceHeroToMonster(gFloorState.currentMonster);
  gRenderState.hitFxOnHero = 2;
  gEffectState.frogFxX = 100;
  gEffectState.frogFxY = 155;
  PlaySoundEffect(200);
  PlayOverlaySteps(gEffectState.frogFxStep, 10);
  // Up to five frogs are laid. The loop ends early when no landing cell is found or no floor item
  // record is free, so a crowded floor gets fewer. The cell is sought before a record is taken, so
  // a failed search uses up no record.
  for (int frog = 0; frog < 5; ++frog) {
    FindLandingCellFrom(gHeroState.heroX, gHeroState.heroY);
    if (gItemState.dropCellFound != 1) break;
    const int record = AllocFloorItemSlot();
    if (record == 0) break;
    gFloorState.floorItems[record].kind = kFrogKind;
    LayFloorItemOnCell(record, gItemState.dropCellX, gItemState.dropCellY);
  }
  MarkNearbyItemsSeen();
  Append(1, "鉄塔がカエルに変化した！");
  PresentFrames(10);
  gRenderState.hitFxOnHero = 0;
  Unpose(m);
  Consume();
}

void OnHitRockPaperScissors() {
  MonsterRecord& m = Acting();
  // One try in three passes, and either counter at 3 ends the challenges. Neither counter is
  // changed in this function.
  if (GetRand(2) != 0 || m.kindParam >= 3 || m.kindCounter >= 3) return;
  gHeroState.heroStayed = 1;
  PlaySoundEffect(178);
  PlayOverlaySteps(gEffectState.splashFxStep, 40);
  gRenderState.monsterAnimFrame = 0;
  Show(2, 0, "「いくぞッ！！」");
  PlaySoundEffect(ability::kSoundSpeech);
  PresentFrame();
  gHeroState.heroFacing = 2;
  m.attacking = 1;
  for (int i = 0; i < 10; ++i) {
    // The two pictures alternate for ten turns of two frames, 20 frames in all.
    gRenderState.monsterAnimFrame = i % 2 == 0 ? 1 : 2;
    PresentFrames(2);
  }
  ShuffleHands();
  gRenderState.heroHandSign = 2 + GetRand(2);
  ShuffleHands();
  gRenderState.heroHandSign = 0;
  PresentFrame();
  PlaySoundEffect(ability::kSoundSpeech);
  Append(1, "「ジャアァ―――ンケン」");
  WaitForConfirmKey();
  // The cursor and prompt are set before the choice runs through the seam, which takes no
  // arguments.
  gHubState.choiceCursor = 0;
  gMenuState.choicePrompt = 2;
  gMenuState.menuCursorX = 19;
  gMenuState.menuCursorY = 45;
  gHubSeams.runRockPaperScissorsChoice();
  // The contest closes its prompt; nothing is left open behind it.
  gMenuState.choicePrompt = 0;
  Unpose(m);
  Consume();
}

// The writing ends in one of four ways: shooting item 412 costs the hero his knowledge of the
// memory DISCs, a known memory DISC in the bag is given up for the other persona, and otherwise
// his HP drops to 1 or, if already below 2, to 0. The writer then vanishes, except in the hub
// case.
void OnHitWriteMemory() {
  const int slot = gFloorState.currentMonster;
  MonsterRecord& m = Acting();
  Pose(m);
  PresentFrames(10);
  gEffectState.hitFxFront = 2;
  PlaySoundEffect(104);
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 0, "「うわあぁあああ", "　　あああぁあっ！！");
  WaitForConfirmKey();
  ability::Say("「だっ　だめだッ！", "逃れられないッ！！");
  const int memoryDisc = MemoryDiscSlot();
  // This is tested first, so a hero with item 412 equipped keeps his DISC and his HP. Kinds 560 to
  // 599 become unknown, except 583, which is set as known.
  if (onhit::ShotItemIs(412)) {
    // He cuts his own memory of the memory DISCs instead.
    for (int kind = 560; kind <= 599; ++kind) gItemState.kindKnown[kind] = kind == 583 ? 1 : 0;
    WaitForConfirmKey();
    Append(2, "「切る」ッ！　自分を切らねばッ！", "自分の記憶をッ！");
    WaitForConfirmKey();
    ability::Say("記憶を書き込むッ！", lines::kMemoryPower);
    gRenderState.commandPose = 1;
    PlayOverlaySteps(gEffectState.bookEffectStep, 14);
    WaitForConfirmKey();
    Append(1, "ガルネオは", "記憶DISCの記憶をなくした！");
    PresentFrames(10);
    gRenderState.commandPose = 0;
  } else if (gItemState.kindKnown[kMemoryDiscKind] != 0 && memoryDisc != 0) {
    onhit::RemoveBagSlot(memoryDisc);
    WaitForConfirmKey();
    Append(2, "「切る」ッ！　自分を切らねばッ！", "自分の記憶をッ！");
    WaitForConfirmKey();
    // The front effect is cleared here as well as at the end, because the hub case returns before
    // the common ending.
    gEffectState.hitFxFront = 0;
    gRenderState.commandPose = 1;
    PlaySoundEffect(117);
    PresentFrames(12);
    gRenderState.commandPose = 0;
    if (gHeroState.area == 0) {
      // At the hub the other persona cannot come out: the writer stays and
      // its blow goes on.
      Unpose(m);
      // Returning without Consume is what lets the ordinary blow go on.
      return;
    }
    use::HandOverToOtherPersona();
    ability::Say(lines::kPersonaHandOver);
  } else if (gHeroState.heroHp < 2) {
    gHeroState.heroHp = 0;
    // The cause is set along with the HP, so that the death is put down to 192.
    gHeroState.deathCause = 192;
    PresentFrames(9);
  } else {
    gHeroState.heroHp = 1;
  }
  Unpose(m);
  // The pose must end first, as Vanish empties the record that m refers to. The small map is built
  // after it, so it no longer counts the writer.
  Vanish(slot);
  gEffectState.hitFxFront = 0;
  gPictureSeams.buildMiniMap();
  Consume();
}

void OnHitPullIntoMirror() {
  // Only one captor is kept at a time; while one is set, the touch does nothing and the ordinary
  // blow goes on.
  if (gMonsterState.mirrorCaptor != 0) return;
  const int slot = gFloorState.currentMonster;
  MonsterRecord& m = Acting();
  gEffectState.thiefSlot = slot;
  gRenderState.monsterAnimFrame = 5;
  m.attacking = 1;
  PresentFrames(10);
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 0, "「許可してやるッ！");
  WaitForConfirmKey();
  ability::Say("おまえ自身だけ", "鏡の中にくることをーッ」");
  PresentFrames(10);
  struct Pull {
    int phase, picture, frames;
  };
  // The rows run to picture 12 in the middle and back the same way, 42 frames in all. A row gives
  // the monster's picture, the pull picture and the frames to hold them.
  static constexpr Pull kPull[] = {{2, 5, 10}, {3, 10, 3}, {4, 11, 3}, {1, 12, 10}, {4, 11, 3}, {3, 10, 3}, {2, 5, 10}};
  for (int i = 0; i < 7; ++i) {
    if (i == 1) PlaySoundEffect(218);
    // The captor is set just after the middle row, so the hero counts as inside while the pictures
    // run back.
    if (i == 4) gMonsterState.mirrorCaptor = slot;
    gRenderState.monsterAnimFrame = kPull[i].phase;
    gRenderState.mirrorPullStep = kPull[i].picture;
    PresentFrames(kPull[i].frames);
  }
  gRenderState.mirrorPullStep = 0;
  Unpose(m);
  // The captor turns to retreat with the hero inside. Unpose leaves moveMode alone, so the order
  // of these two lines is free.
  m.moveMode = kMoveRetreat;
  Consume();
}
