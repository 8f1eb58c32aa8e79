#include "render/hero_sprite.h"

#include <algorithm>
#include <cstdint>

#include "discs/attack_discs.h"
#include "discs/discs_state.h"
#include "effects/action_overlays.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "render/hero_marks.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

// gResourceState.images slots.
constexpr int kCharacterSheet = 3;
constexpr int kItemIconSheet = 9;
constexpr int kEffectSheet = 14;
constexpr int kActionSheet = 34;

// What the drawers stepped in this frame, so a second drawing in the same
// frame neither steps again nor shows another picture.
struct PoseFrame {
  bool lampStepped = false;
  uint8_t lampShown = 0;
  bool yellStepped = false;
  int8_t yellShown = 0;
};
PoseFrame gPoseFrame;

// One drawing of the hero: full size or the shrunk twin, at point P.
struct Hero {
  bool shrunk;
  int px;
  int py;
};

// The facing block of a keypad facing; -1 for 5 and anything not a facing.
int FacingBlock(int facing) {
  if (facing < 1 || facing > 9 || facing == 5) return -1;
  return gRunState.facingToSpriteRow[facing];
}

// A 40 by 40 hero cell of `slot` whose full-size place is (x, y); the twin
// puts it into the middle 20 by 20 pixels of that place.
void HeroCellOf(const Hero& h, int slot, int sx, int sy, int x, int y) {
  if (h.shrunk) {
    DrawRectExtendGraph(x + 10, y + 10, x + 30, y + 30, sx, sy, 40, 40, gResourceState.images[slot], 1);
  } else {
    DrawRectGraph(x, y, sx, sy, 40, 40, gResourceState.images[slot], 1, 0);
  }
}
void CellAt(const Hero& h, int sx, int sy, int x, int y) { HeroCellOf(h, kCharacterSheet, sx, sy, x, y); }
void Cell(const Hero& h, int sx, int sy) { CellAt(h, sx, sy, h.px, h.py); }
void Marks(const Hero& h) { DrawHeroStatusMarks(h.px, h.py); }

// The hurt cell of a facing (nothing for facing 5).
void HurtCell(const Hero& h, int facing) {
  const int r = FacingBlock(facing);
  if (r >= 0) Cell(h, 960 + 40 * r, 0);
}

// Cell `abc` (0 A, 1 B, 2 C) of the facing's block in the row at y.
void BlockCell(const Hero& h, int y, int abc) {
  const int r = FacingBlock(gHeroState.heroFacing);
  if (r >= 0 && abc >= 0) Cell(h, 120 * r + 40 * abc, y);
}

// The flattened hero: the downed cell squeezed into the lower 30 pixels.
void DrawFlattened(const Hero& h) {
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  DrawRectExtendGraph(h.px, h.py + 10, h.px + 40, h.py + 40, 960, 0, 40, 40, gResourceState.images[kCharacterSheet], 1);
  SetDrawMode(DX_DRAWMODE_NEAREST);
}

// Afterimages of erased time: swing cell C of each of the last five turns.
void DrawTimeEraseTrail(const Hero& h) {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  int s = gRenderState.stepSlidePx;
  if (gHeroState.stepScroll >= 0 && gHeroState.stepScroll <= 4) {
    s = 10 * gHeroState.stepScroll;
    gRenderState.stepSlidePx = s;
  }
  int dx = 0;
  int dy = 0;
  if (gHeroState.heroStayed != 1) FacingOffset(gHeroState.heroFacing, s, &dx, &dy);
  for (int i = 1; i <= 5; ++i) {
    const int r = FacingBlock(gHeroState.timeEraseTrail[i][0]);
    if (r < 0) continue;
    const int x = 40 * (gHeroState.timeEraseTrail[i][1] - gHeroState.heroX + 4) + dx;
    const int y = 40 * (gHeroState.timeEraseTrail[i][2] - gHeroState.heroY + 4) - 10 + dy;
    CellAt(h, 120 * r + 80, 40, x, y);
  }
}

// The throw: the hero cell and the item leaving his hand, in front of him or
// behind him by his facing.
struct ThrowPlace {
  int facing;
  int cellX;
  int iconX;
  int iconY;
  bool iconFirst;
};
constexpr ThrowPlace kThrowPlaces[] = {
    {1, 120, 150, 140, true},  {2, 480, 145, 140, false}, {3, 480, 170, 140, true},
    {4, 560, 175, 150, false}, {6, 720, 145, 150, false}, {7, 480, 160, 160, false},
    {8, 920, 175, 150, false}, {9, 480, 160, 160, false},
};
void DrawThrowPose(const Hero& h) {
  for (const ThrowPlace& t : kThrowPlaces) {
    if (t.facing != gHeroState.heroFacing) continue;
    if (t.iconFirst) DrawHeldItemIcon(gRenderState.throwItemKind, t.iconX, t.iconY);
    CellAt(h, t.cellX, 0, 160, 150);
    if (!t.iconFirst) DrawHeldItemIcon(gRenderState.throwItemKind, t.iconX, t.iconY);
    return;
  }
}

// Cells A, B, C of the walk cycle by the hero's tick; -1 for a tick outside 0..11.
int WalkCell(int tick, bool doublePace) {
  static constexpr int kNormal[12] = {0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 1, 1};
  static constexpr int kDouble[12] = {0, 0, 1, 2, 2, 1, 0, 0, 1, 2, 2, 1};
  if (tick < 0 || tick > 11) return -1;
  return doublePace ? kDouble[tick] : kNormal[tick];
}

// Cell A, B or C of the swing by the attack step; -1 outside 1..11.
int SwingCell(int step) {
  if (step == 1 || step == 2 || step == 10 || step == 11) return 0;
  if (step == 3) return 1;
  if (step >= 4 && step <= 9) return 2;
  return -1;
}

// The effect on the hero after an item use. False when the kind has no
// picture here (the poses after it are tried).
bool DrawItemEffectPose(const Hero& h) {
  const int kind = gRenderState.heroItemFxKind;
  const int p = gRenderState.heroItemFxPhase;
  const int i = p <= 1 ? 0 : p == 2 ? 1 : 2;
  switch (kind) {
    case 1:
    case 5:
      Cell(h, 120 + 40 * i, 80);
      if (kind == 5 && !h.shrunk) DrawRectGraph(h.px, h.py - 3, 440, 80, 40, 40, gResourceState.images[kItemIconSheet], 1, 0);
      break;
    case 2: Cell(h, 240 + 40 * i, 80); break;
    case 3: Cell(h, 1160 + 40 * i, 200); break;
    case 4: Cell(h, 1320 + 40 * i, 1240); break;
    case 6: Cell(h, i == 1 ? 1240 : 1200, 1240); break;
    case 7: Cell(h, 1280, 1240); break;
    case 8: {
      // The yell steps once per frame, however often the hero is drawn.
      const int s = gPoseFrame.yellStepped ? gPoseFrame.yellShown : gRenderState.yellStep;
      if (s >= 0 && s <= 3) Cell(h, 1320, 1280);
      else if (s >= 4 && s <= 7) Cell(h, 1360, 1280);
      else if (s >= 8 && s <= 19) Cell(h, 1400, 1280);
      Marks(h);
      if (!gPoseFrame.yellStepped) {
        gPoseFrame.yellStepped = true;
        gPoseFrame.yellShown = static_cast<int8_t>(s);
        const int next = s + 1;
        gRenderState.yellStep = static_cast<int8_t>(next >= 20 ? 0 : next);
      }
      return true;
    }
    default: return false;
  }
  Marks(h);
  return true;
}

// DISC 123's ball sequence by its phase. False outside states 1..3.
bool DrawPlayerBall(const Hero& h) {
  const int b = gRenderState.playerBallPhase;
  int sx = -1;
  int sy = 240;
  switch (gRenderState.playerBallState) {
    case 1:
      if (b <= 4) sx = 40, sy = 0;
      else if (b <= 16) sx = 40 * ((b - 5) / 2);
      else if (b <= 20) sx = -1;
      else if (b == 21) sx = 240;
      else if (b == 22) sx = 280;
      else sx = 320;
      break;
    case 2:
      if (b >= 15) sx = 0;
      else if (b >= 10) sx = 40 * (15 - b);
      else if (b >= 6) sx = -1;
      else if (b == 5) sx = 240;
      else if (b == 4) sx = 280;
      else sx = 320;
      break;
    case 3: sx = 320; break;
    default: return false;
  }
  if (sx >= 0) Cell(h, sx, sy);
  return true;
}

// The mirror's pull. False outside steps 5..82.
bool DrawMirrorPull(const Hero& h) {
  const int s = gRenderState.mirrorPullStep;
  if (s < 5 || s > 82) return false;
  int sx = 880;
  if (s <= 9 || s >= 78) sx = 920;
  else if (s == 10 || s == 77) sx = 960;
  else if (s == 11 || s == 76) sx = 1000;
  Cell(h, sx, 360);
  return true;
}

// The light bursting out of the hero: its level 0..6 by the burst's step
// 1..20 (rising, flickering between the two brightest, dying away).
int BurstLevel(int step) {
  if (step <= 1 || step >= 20) return 0;
  if (step <= 9) return std::min(1 + (step - 2) / 2, 4);
  if (step <= 11) return step - 5;
  return 4 - (step - 12) / 2;
}

// The hero's own late pictures: the self-wound, choking, the feast, the
// buckling DISC, the burst of light, the guard stance, straining against a
// hold (three pictures in turn) and receiving a gift. False when none is
// set.
bool DrawLatePose(const Hero& h) {
  if (gDiscState.heroPoseStep >= 2 && gDiscState.heroPoseStep <= 8) return Cell(h, 960 + 40 * (gDiscState.heroPoseStep - 2), 1320), true;
  if (gRenderState.heroChokeStep >= 1 && gRenderState.heroChokeStep <= 5) return Cell(h, 1240 + 40 * (gRenderState.heroChokeStep - 1), 1320), true;
  if (gRenderState.heroFeastPose == 1) return Cell(h, 1440, 1320), true;
  if (gRenderState.buckleFxStep >= 1 && gRenderState.buckleFxStep <= 5) return Cell(h, 960 + 40 * (gRenderState.buckleFxStep - 1), 1360), true;
  if (gRenderState.burstFxStep >= 1 && gRenderState.burstFxStep <= 20) return Cell(h, 1160 + 40 * BurstLevel(gRenderState.burstFxStep), 1360), true;
  if (gHeroState.heldFxFrame >= 1 && gHeroState.heldFxFrame <= 9) return Cell(h, 160 + 40 * ((gHeroState.heldFxFrame - 1) % 3), 1240), true;
  if (gHeroState.guardPose >= 1 && gHeroState.guardPose <= 4) return Cell(h, 40 * (gHeroState.guardPose - 1), 1240), true;
  if (gRenderState.bombGiftShown == 1) return Cell(h, 280, 1240), true;
  return false;
}

// The special poses, the first that applies winning. True when one drew (or
// hid) the hero and the drawer ends.
bool DrawSpecialPose(const Hero& h) {
  // The downed hero.
  if (gHeroState.heroHp == 0) {
    if (gHeroState.fadingCounter >= 30) {
      CellAt(h, 280, 880, 160, 160);
      return true;
    }
    if (gHeroState.fadingCounter >= 1) {
      Cell(h, 0, 880);
      return true;
    }
    if (gMenuState.giveUpStage == 3) {
      if (gRenderState.despairPose == 0 && gHeroState.altPersonaCounter != 0) {
        Cell(h, 1120, 1200);
        return true;
      }
    } else if (gMenuState.giveUpStage == 0 && gRenderState.despairPose == 0) {
      HurtCell(h, gHeroState.heroFacing);
      return true;
    }
  }
  // Persona, scenes and item reactions.
  if (gHeroState.altPersonaCounter == 91) return Cell(h, 960, 1200), true;
  if (gRenderState.personaSwitchPose == 1) return Cell(h, 40 * (25 + gRenderState.framePhase / 2), 1200), true;
  if (gRenderState.hubReturnPose == 1) return Cell(h, 440, 1080), true;
  if (gRenderState.hubReturnPose == 2) return Cell(h, 480, 1080), true;
  if (gRenderState.synthesisStage == 3) return Cell(h, 40, 0), true;
  if (gRenderState.heroReactPose == 1) return Cell(h, 40, 0), true;
  if (gRenderState.heroReactPose == 2) return Cell(h, 1240, 1200), true;
  if (gRenderState.nutritionPose >= 1) return Cell(h, 1280, 160), true;
  if (gRenderState.despairPose >= 1 && gRenderState.despairPose <= 3) {
    static constexpr int kX[] = {1240, 1160, 1200};
    return Cell(h, kX[gRenderState.despairPose - 1], 40), true;
  }
  if (gRenderState.warpPose >= 1 && gRenderState.warpPose <= 3) return Cell(h, 1200 + 40 * gRenderState.warpPose, 240), true;
  if (gRenderState.smashPose >= 1) return Cell(h, 1120, 120), true;
  if (DrawLatePose(h)) return true;
  // The UV lamp; 5 and 6 take turns, once per frame.
  if (gRenderState.uvLampPose >= 1) {
    if (gRenderState.uvLampPose > 7) return true;
    const int v = gPoseFrame.lampStepped ? gPoseFrame.lampShown : gRenderState.uvLampPose;
    static constexpr int kX[] = {0, 40, 80, 120, 160, 200, 160};
    if (v >= 1 && v <= 7) Cell(h, kX[v - 1], 1080);
    if (!gPoseFrame.lampStepped) {
      gPoseFrame.lampStepped = true;
      gPoseFrame.lampShown = static_cast<uint8_t>(v);
      if (v == 5) gRenderState.uvLampPose = 6;
      else if (v == 6) gRenderState.uvLampPose = 5;
    }
    return true;
  }
  // Throwing, hand signs, masks, items held up.
  if (gRenderState.throwPose >= 1) return DrawThrowPose(h), true;
  if (gRenderState.heroHandSign == 1) return Cell(h, 440, 80), true;
  if (gRenderState.heroHandSign >= 2 && gRenderState.heroHandSign <= 4) return Cell(h, 720 + 40 * (gRenderState.heroHandSign - 2), 80), true;
  if (gRenderState.maskPose >= 1) {
    if (gRenderState.maskPose <= 4) Cell(h, 480 + 40 * (gRenderState.maskPose - 1), 1160);
    else if (gRenderState.maskPose <= 8) Cell(h, 480 + 40 * (gRenderState.maskPose - 5), 1040);
    return true;
  }
  if (gRenderState.holdUpPose == 1) return Cell(h, gRenderState.framePhase < 3 ? 1160 : 1200, 160), true;
  if (gRenderState.holdUpPose == 2) {
    Cell(h, 1240, 160);
    DrawHeldItemIcon(gRenderState.poseItemKind, 175, 135);
    return true;
  }
  if (gRenderState.holdUpPose == 3) return Cell(h, 1240, 160), true;
  if (gRenderState.presentItemPose == 1) {
    Cell(h, 1280, 160);
    DrawItemIcon(gRenderState.poseItemKind, 175, 135);
    return true;
  }
  if (gRenderState.healSoundPose == 1) return Cell(h, 520, 80), true;
  if (gRenderState.holyWaterPose == 1) return Cell(h, 640, 80), true;
  if (gRenderState.holyWaterPose == 2) return Cell(h, 680, 80), true;
  if (gRenderState.discCapacityPose == 1) return Cell(h, 560, 80), true;
  if (gRenderState.spiritPhotoPose >= 1 && gRenderState.spiritPhotoPose <= 3) return Cell(h, 680 + 40 * gRenderState.spiritPhotoPose, 80), true;
  // Fading, transforming, splitting.
  if (gHeroState.fadingCounter >= 1 && gHeroState.fadingCounter <= 29) return Cell(h, 0, 880), true;
  if (gRenderState.transformPose >= 1) {
    if (gRenderState.transformPose <= 16) Cell(h, 40 * (gRenderState.transformPose - 1), 960);
    else if (gRenderState.transformPose <= 20) Cell(h, 40 * (gRenderState.transformPose - 17), 920);
    return true;
  }
  if (gHeroState.fadingCounter >= 30) return CellAt(h, 280, 880, 160, 160), true;
  if (gRenderState.bodySplitPose >= 1) {
    struct Split {
      int sx, x, y;  // y < 0: at P
    };
    static constexpr Split kSplit[] = {{40, 0, -1},    {80, 0, -1},    {120, 160, 120}, {160, 160, 125},
                                       {200, 160, 130}, {240, 160, 135}, {120, 160, 140}, {160, 160, 150},
                                       {160, 160, 160}, {120, 160, 160}};
    if (gRenderState.bodySplitPose <= 10) {
      const Split& s = kSplit[gRenderState.bodySplitPose - 1];
      if (s.y < 0) Cell(h, s.sx, 880);
      else CellAt(h, s.sx, 880, s.x, s.y);
    }
    return true;
  }
  // DISC and trap poses.
  if (gRenderState.swordDoublePose >= 1 && gRenderState.swordDoublePose <= 3) return Cell(h, 1120 + 40 * gRenderState.swordDoublePose, 80), true;
  if (gRenderState.stealFrictionPose >= 1) {
    if (h.shrunk) Cell(h, 480, 80);
    else Cell(h, 40 * (6 + gRenderState.stealFrictionPose), 1080);
    return true;
  }
  if (gRenderState.commandPose == 1) return Cell(h, 360, 80), true;
  if (gRenderState.commandPose == 2) return Cell(h, 1040, 40), true;
  if (gRenderState.commandPose == 3) return Cell(h, 1080, 40), true;
  if (gRenderState.stripPose >= 1) {
    if (gRenderState.stripPose <= 4) CellAt(h, gRenderState.stripPose <= 2 ? 960 : 1000, 40, 160, gRenderState.stripPose % 2 == 0 ? 152 : 150);
    return true;
  }
  if (gRenderState.detonatePose == 1) return Cell(h, 1080, 120), true;
  // The plane's pass ends with the hero under its shadow.
  if (gEffectState.planeShotFxMode == 10) {
    static constexpr int kPiece[4][2] = {{1000, 200}, {1080, 200}, {1000, 240}, {1080, 240}};
    const int step = gEffectState.planeFxPhase;
    if (step >= 5 && step <= 8) {
      const int* p = kPiece[step - 5];
      if (h.shrunk) {
        DrawRectExtendGraph(130, 150, 150, 170, p[0], p[1], 80, 40, gResourceState.images[kCharacterSheet], 1);
      } else {
        DrawRectGraph(120, 140, p[0], p[1], 80, 40, gResourceState.images[kCharacterSheet], 1, 0);
      }
    }
    CellAt(h, 880, 80, 160, 150);
    return true;
  }
  // The star pose, with the star of the DISC's figure sheet.
  if (gRenderState.starPose >= 1) {
    struct Star {
      int heroX, starX, starY;  // starX 0: no star
    };
    static constexpr Star kStar[] = {{1200, 0, 0}, {1200, 1080, 144}, {1160, 1120, 145}, {1160, 1160, 148}};
    if (gRenderState.starPose <= 4) {
      const Star& s = kStar[gRenderState.starPose - 1];
      Cell(h, s.heroX, 1200);
      if (s.starX != 0 && gRenderState.starEffect >= 0 && gRenderState.starEffect < kImageSlots) {
        const int sheet = gResourceState.images[gRenderState.starEffect];
        if (h.shrunk) DrawRectExtendGraph(160, s.starY, 180, s.starY + 20, s.starX, 320, 40, 40, sheet, 1);
        else DrawRectGraph(160, s.starY, s.starX, 320, 40, 40, sheet, 1, 0);
      }
    }
    return true;
  }
  // Spinning, using items, the ball and the mirror.
  if (gRenderState.spinPose >= 1) return Cell(h, 40 * (25 + gRenderState.spinPose), 1280), true;
  if (gRenderState.useItemPose == 1) {
    Cell(h, 40 * (gRenderState.framePhase / 2), 80);
    Marks(h);
    return true;
  }
  if (gRenderState.heroItemFxKind >= 1 && DrawItemEffectPose(h)) return true;
  if (gRenderState.abilityPose >= 1) return Cell(h, 1000, 400), true;
  if (DrawPlayerBall(h)) return true;
  if (DrawMirrorPull(h)) return true;
  // Asleep, frozen, flattened.
  if (gHeroState.heroAsleepTurns >= 1 || gMenuState.giveUpStage == 3) {
    Cell(h, 1280, 0);
    if (gMenuState.giveUpStage == 0) Cell(h, 360 + 40 * (gRenderState.framePhase / 2), 320);
    Marks(h);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    return true;
  }
  if (gHeroState.heroFrozenTurns >= 1) {
    Cell(h, 960, 0);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 170);
    Cell(h, 40, 360);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    return true;
  }
  if (!h.shrunk && static_cast<int8_t>(gHeroState.heroFlattenedTurns) >= 1) {
    DrawFlattened(h);
    return true;
  }
  return false;
}

// The swing, the hurt poses, the shot and the throw. True
// when the drawer ends.
bool DrawActionPose(const Hero& h) {
  // The swing; a hurt pose in the same frame draws over it.
  if (gEffectState.attackAnimStep >= 1) {
    int row = 40;
    if (gItemState.equippedAttackKind == 133) row = 1320;
    else if (!h.shrunk && gItemState.equippedAttackKind == 129 && gDiscState.raining == 1) row = 1360;
    BlockCell(h, row, SwingCell(gEffectState.attackAnimStep));
    Marks(h);
  }
  if (gRenderState.stormPose == 1) {
    Cell(h, 400, 80);
    Marks(h);
    return true;
  }
  // A monster's blow: the hero turns to face an attacker he can see.
  bool otherHurt = false;
  if (gRenderState.hitFxOnHero == 1) {
    const int slot = gFloorState.currentMonster;
    const MonsterRecord* attacker = MonsterInSlot(slot);
    const int invisible = attacker ? attacker->invisible : 1;
    if (invisible == 1 || gHeroState.heroBlind != 0 || gHeroState.heroBlindSensing != 0) {
      HurtCell(h, gHeroState.heroFacing);
      Marks(h);
      return true;
    }
    if (invisible == 0) {
      const int f = attacker->facing;
      if (f >= 1 && f <= 9 && f != 5) gHeroState.heroFacing = static_cast<uint8_t>(10 - f);
      HurtCell(h, gHeroState.heroFacing);
      Marks(h);
      return true;
    }
  } else {
    otherHurt = gRenderState.hitFxOnHero == 2 || gEffectState.hitFxActive == 1;
  }
  // Hurt, paralysed, or his maximum HP raised.
  if (otherHurt || gRenderState.maxHpRaisedPose == 1 || gHeroState.heroParalysedTurns >= 1) {
    if (gHeroState.heroParalysedTurns == 99) Cell(h, 1280, 1280);
    else if (gRenderState.yellStep == 0) HurtCell(h, gHeroState.heroFacing);
    else Cell(h, 40 * (23 + gRenderState.yellStep), 1240);
    Marks(h);
    return true;
  }
  if (!h.shrunk && gRenderState.hitFxOnHero == 5) {
    DrawFlattened(h);
    return true;
  }
  // The shot, the throw and the recoil.
  const bool figure = gRenderState.heroRecoilOn == 1 || gEffectState.thrownItemOn == 1 || gRenderState.shotFigureFade >= 1;
  if ((figure || gEffectState.throwFlashFrame >= 1) && gHeroState.abilityShotRequest != 1) {
    BlockCell(h, 40, 2);
    if (figure) DrawHeroActionFigure();
    return true;
  }
  if (gEffectState.hitFxFront == 1 || gEffectState.hitFxFront == 2) {
    if (gEffectState.hitFxFront == 1) Cell(h, 960, 0);
    else Cell(h, 1160, 1240);
    Marks(h);
    return true;
  }
  return gRenderState.heroRecoilOn != 0 || gEffectState.thrownItemOn != 0 || gEffectState.attackAnimStep != 0;
}

// Standing and walking, then the damage shield over him.
void DrawWalkCycle(const Hero& h) {
  const int abc = WalkCell(gRenderState.heroAnimTick, gHeroState.heroHaste >= 1 || gHeroState.heroDashing == 1);
  if (gHeroState.altPersonaCounter != 0) {
    BlockCell(h, 1200, abc);
  } else {
    BlockCell(h, 0, abc);
    Marks(h);
  }
  if (static_cast<int8_t>(gRenderState.damageShield) >= 1) HeroCellOf(h, kEffectSheet, 440, 200, h.px, h.py);
}

void DrawHero(bool shrunk) {
  Hero h{shrunk, 160, 150};
  // Afterimages of erased time.
  if (gDiscState.timeErased >= 1) DrawTimeEraseTrail(h);
  // See-through inside a wall or while invisible.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  const bool inGrid = gHeroState.heroX < kGridW && gHeroState.heroY < kGridH;
  if (!inGrid || gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)] == kTileWall) SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
  if (gHeroState.heroInvisible >= 1) SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  // His place, moved by the lunge.
  HeroPicturePoint(shrunk, &h.px, &h.py);

  // The self-shot charge, the hub seat and hiding come first.
  if (static_cast<int8_t>(gRenderState.selfShotTurns) >= 1) {
    const int t = gRenderState.heroAnimTick % 6;
    const int sx = 480 + 40 * (t / 2);
    const int sy = 200 + 40 * (t % 2);
    if (shrunk) HeroCellOf(h, kEffectSheet, sx, sy, h.px, h.py);
    else DrawRectGraph(160, 160, sx, sy, 40, 40, gResourceState.images[kEffectSheet], 1, 0);
    return;
  }
  if (gRenderState.hubSeatScene == 1) {
    DrawRectGraph(170, 80, 480, 400, 40, 80, gResourceState.images[kCharacterSheet], 1, 0);
    DrawRectGraph(130, 63, 40 * (13 + gRenderState.framePhase / 2), 400, 40, 40, gResourceState.images[kCharacterSheet], 1, 0);
    return;
  }
  if (gHeroState.heroHidden == 1) return;
  if (DrawSpecialPose(h)) return;
  if (DrawActionPose(h)) return;
  DrawWalkCycle(h);
}

}  // namespace

void BeginHeroPoseFrame() { gPoseFrame = PoseFrame{}; }

void HeroPicturePoint(bool shrunk, int* x, int* y) {
  *x = 160;
  *y = 150;
  const int step = gEffectState.attackAnimStep;
  if (step < 1 || step > 11) return;
  int lunge = step == 3 ? 4 : (step >= 4 && step <= 7) ? 6 : 2;
  const bool longReach = gItemState.equippedAttackKind == 133 || (!shrunk && gItemState.equippedAttackKind == 129 && gDiscState.raining == 1);
  if (longReach && step >= 3 && step <= 7) lunge += 16;
  gRenderState.heroLungeOffset = static_cast<uint8_t>(lunge);
  int dx = 0;
  int dy = 0;
  FacingOffset(gHeroState.heroFacing, lunge, &dx, &dy);
  *x += dx;
  *y += dy;
}

void DrawHeroSprite() { DrawHero(false); }

void DrawHeroSpriteSpecialMode() { DrawHero(true); }

void DrawHeroFigure() {
  if (gHeroState.heroShrunk == 0) {
    DrawHeroSprite();
  } else {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawHeroSpriteSpecialMode();
    SetDrawMode(DX_DRAWMODE_NEAREST);
  }
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawHeroActionFigure() {
  if (gItemState.flightLanding >= 1 || gEffectState.throwFlashFrame >= 1) return;
  const int r = FacingBlock(gHeroState.heroFacing);
  if (r < 0) return;
  int dx = 0;
  int dy = 0;
  FacingOffset(gHeroState.heroFacing, 20, &dx, &dy);
  int row = -1;
  switch (gHeroState.heroActionSprite) {
    case 400:
    case 407: row = gItemState.equippedAbilityKind == 201 ? 360 : 400; break;
    case 401: row = 720; break;
    case 402:
    case 490: row = 0; break;
    case 403: row = 560; break;
    case 404: row = 520; break;
    case 405: row = 760; break;
    case 406: row = 640; break;
    case 410: row = 1200; break;
    case 414:
    case 415:
    case 416: row = 1240; break;
    default: return;
  }
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  static constexpr int kFade[] = {30, 60, 100, 150, 200};
  if (gRenderState.shotFigureFade >= 1 && gRenderState.shotFigureFade <= 5) SetDrawBlendMode(DX_BLENDMODE_ALPHA, kFade[gRenderState.shotFigureFade - 1]);
  DrawRectGraph(160 + dx, 150 + dy, 40 * r, row, 40, 40, gResourceState.images[kActionSheet], 1, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
