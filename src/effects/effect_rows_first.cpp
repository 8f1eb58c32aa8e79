// Effect rows 1..59.
#include "effects/effect_rows_first.h"

#include <array>

#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "effects/effect_rows.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/map_objects.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

using namespace fx;

// The sprite row of a facing (0 for a value outside the table).
int SpriteRowOf(int facing) { return facing >= 0 && facing <= 9 ? gRunState.facingToSpriteRow[facing] : 0; }

// An item icon of `kind` with star mark `star`: both stored as the selected
// item's before the draw, as the icons of the effect rows are.
void DrawStoredIcon(int kind, int star, int x, int y) {
  gItemState.selItemKind = kind;
  gItemState.selItemStar = star;
  DrawItemIcon(kind, x, y);
}

// Row 1: the aura strip beside the hero, 64 by 64 cells of slot 35 (the
// kind's sheet row). Whenever the trigger is set the aura's point becomes the
// drawing position, also after the strip's last value.
Flow Aura(int v, Frame& frame) {
  const int k = gEffectState.auraFxKind;
  Point at{148, 138};
  if (k == 0) at = {148, 98};
  if (k == 1 || k == 3 || k == 4 || k == 5 || k == 8 || k == 9 || k == 10) at = {148, 128};
  if (k == 2) at = {165, 125};
  frame.p = at;
  // The sheet holds rows 0..10 only.
  if (v >= 1 && v <= 20 && k >= 0 && k <= 10) DrawCell(ImageHandle(Slot(35)), 64 * (v - 1), 64 * k, 64, 64, at.x, at.y);
  return Flow::kGoOn;
}

// Row 2: a monster's shot striking the hero with a state.
constexpr Draw kShotStateRow[] = {Cell(Slot(14), 40, 280).At(AtHero, 0, 0).Alpha(180).On(1),
                                  Cell(Slot(14), 160, 440).At(AtHero, 0, 0).Alpha(180).On(2)};

// Row 3: the ability mark at (gEffectState.fxMarkX, gEffectState.fxMarkY); the point becomes the
// drawing position while the trigger is set.
Flow AbilityMarkPoint(int v, Frame& frame) {
  frame.p = {gEffectState.fxMarkX, gEffectState.fxMarkY};
  if (gEffectState.fxMarkVariant < 0 || gEffectState.fxMarkVariant > 2) return Flow::kGoOn;
  const int left = v >= 1 && v <= 3 ? 760 - 40 * v : 600;
  DrawCell(ImageHandle(Slot(34)), left, 280 + 40 * gEffectState.fxMarkVariant, 40, 40, gEffectState.fxMarkX, gEffectState.fxMarkY);
  return Flow::kGoOn;
}

// Row 4: burning flashes, 64 by 64 cells of slot 35.
constexpr Draw kHeatRow[] = {Cell(Slot(35), 0, 704, 64, 64).At(148, 128).On(1),
                             Cell(Slot(35), 64, 704, 64, 64).At(148, 128).Strip(64, 2).On(2, 7),
                             Cell(Slot(35), 256, 704, 64, 64).At(148, 128).Strip(64).On(8, 11)};

// Rows 5, 7: marks at the drawing position.
constexpr Draw kWarpRow[] = {Cell(Slot(3), 80, 360).At(AtP, 0, 0).On(1, 4),
                             Cell(Slot(3), 80, 360).At(AtP, 0, 0).Alpha(100).On(5),
                             Cell(Slot(3), 80, 360).At(AtP, 0, 0).From(6)};
constexpr Draw kSleepRow[] = {Cell(Slot(11), 960, 280).At(AtP, 0, 0).Alpha(100).On(1, 2),
                              Cell(Slot(11), 960, 280).At(AtP, 0, 0).On(3, 13),
                              Cell(Slot(11), 960, 280).At(AtP, 0, 0).Alpha(100).From(14)};

// Row 6: the ability mark of its kind at the drawing position.
Flow AbilityMark(int v, Frame& frame) {
  if (gEffectState.abilityMarkFxKind != 1 && gEffectState.abilityMarkFxKind != 2) return Flow::kGoOn;
  const int alpha = v == 8 ? 150 : v == 9 ? 50 : -1;
  DrawCell(ImageHandle(Slot(3)), 640 + 40 * gEffectState.abilityMarkFxKind, 200, 40, 40, frame.p.x, frame.p.y, alpha);
  return Flow::kGoOn;
}

// Row 8: the guard's flash on the hero and the glow above him.
constexpr Draw kGuardRow[] = {Cell(Slot(11), 1000, 1360).At(AtHero, 0, 0).Strip(40, 2).On(1, 6),
                              Cell(Slot(11), 1120, 1360).At(160, 110)};

// Row 9: the bomb given to the hero.
constexpr Draw kBombGiftRow[] = {Cell(Slot(34), 320, 920).At(160, 160)};

// Row 10: the bomb trap, 64 by 64 cells of slot 14, shaken 2 pixels down on
// values 11, 13 and 15.
constexpr uint8_t kBombFade[] = {200, 150, 100, 60, 30};
constexpr Draw kBombTrapRow[] = {Cell(Slot(14), 80, 480, 64, 64).At(145, 100).Strip(64).On(1, 5),
                                 Cell(Slot(14), 400, 480, 64, 64).At(145, 100).On(6, 10),
                                 Cell(Slot(14), 464, 480, 64, 64).At(145, 100).Shake(0, 2).On(11, 15),
                                 Cell(Slot(14), 464, 480, 64, 64).At(145, 100).On(16, 20),
                                 Cell(Slot(14), 528, 480, 64, 64).At(145, 100).On(21),
                                 Cell(Slot(14), 80, 544, 64, 64).At(145, 100).Strip(64).On(22, 25),
                                 Cell(Slot(14), 272, 544, 64, 64).At(145, 100).Fade(26, kBombFade).On(26, 30)};

// Row 11: the opening scene's picture.
constexpr Draw kOpeningRow[] = {Cell(Slot(17), 0, 1120).At(AtPixel<gEffectState.openingFxX, gEffectState.openingFxY>, 0, 0).On(1),
                                Cell(Slot(17), 0, 1120).At(AtPixel<gEffectState.openingFxX, gEffectState.openingFxY>, 0, 0).Alpha(150).On(2),
                                Cell(Slot(17), 0, 1120).At(AtPixel<gEffectState.openingFxX, gEffectState.openingFxY>, 0, 0).Alpha(50).On(3),
                                Cell(Slot(17), 0, 1120).At(AtPixel<gEffectState.openingFxX, gEffectState.openingFxY>, 0, 0).From(4)};

// Row 12: the launch burst of a shooter of kind 121, 126, 151, 169 or 172 on
// the flight cell, fading in; kind 169's moved 15 pixels along its facing.
Flow MonsterShotLaunch(int v, Frame&) {
  const MonsterRecord* m = MonsterInSlot(gEffectState.monsterShotFxSlot);
  if (m == nullptr) return Flow::kGoOn;
  int top = 0;
  switch (m->kind) {
    case 121: case 126: top = 400; break;
    case 151: case 172: top = 1200; break;
    case 169: top = 480; break;
    default: return Flow::kGoOn;
  }
  Point at = CellPoint(gHeroState.flightX, gHeroState.flightY);
  if (m->kind == 169) {
    int dx = 0, dy = 0;
    FacingOffset(m->facing, 15, &dx, &dy);
    at.x += dx;
    at.y += dy;
  }
  static constexpr int kFadeIn[5] = {30, 60, 100, 150, 200};
  const int alpha = v >= 1 && v <= 5 ? kFadeIn[v - 1] : -1;
  DrawCell(ImageHandle(Slot(34)), 40 * SpriteRowOf(m->facing), top, 40, 40, at.x, at.y, alpha);
  return Flow::kGoOn;
}

// Row 13: four frogs hopping at (gEffectState.frogFxX, gEffectState.frogFxY), v 1..10.
Flow Frogs(int v, Frame&) {
  if (v < 1 || v > 10) return Flow::kGoOn;
  static constexpr int kHop[10] = {-5, -10, -15, -18, -20, -10, 0, 10, 20, 30};
  static constexpr Point kFrogs[4] = {{0, 0}, {8, 20}, {3, 40}, {5, 60}};
  const int d = kHop[v - 1];
  for (const Point& f : kFrogs) DrawCell(ImageHandle(Slot(9)), 120, 40, 40, 40, gEffectState.frogFxX + f.x, gEffectState.frogFxY + f.y + d);
  return Flow::kGoOn;
}

// Row 14: the storm's particles, drawn by kind and phase, then moved.
Flow Storm(int, Frame&) {
  struct Source {
    int16_t left, top, size;
  };
  static constexpr Source kCells[3][4] = {
      {{560, 160, 20}, {580, 160, 20}, {560, 180, 20}, {580, 160, 20}},
      {{600, 160, 20}, {620, 160, 20}, {600, 180, 20}, {620, 180, 20}},
      {{640, 160, 40}, {680, 160, 40}, {720, 160, 40}, {760, 160, 40}},
  };
  const int handle = ImageHandle(Slot(3));
  for (int i = 0; i < kStormParticlesShown; ++i) {
    StormParticle& p = gEffectState.stormParticles[i];
    if (p.kind >= 0 && p.kind <= 2 && p.phase >= 0 && p.phase <= 3) {
      const Source& c = kCells[p.kind][p.phase];
      DrawCell(handle, c.left, c.top, c.size, c.size, p.x, p.y);
    }
    p.x -= p.dx;
    p.y += p.dy;
    p.phase = p.phase >= 0 && p.phase < 3 ? p.phase + 1 : 0;
  }
  return Flow::kGoOn;
}

// Row 15: the storm cloud settling, then held.
Flow StormCloud(int v, Frame&) {
  static constexpr int kY[7] = {0, 50, 80, 105, 110, 105, 110};
  DrawCell(ImageHandle(Slot(3)), 840, 160, 160, 120, 105, v >= 1 && v <= 7 ? kY[v - 1] : 105);
  return Flow::kGoOn;
}

// Row 16: the rider on the hero's back talking.
constexpr Draw kWhisperRow[] = {Cell(Slot(3), 80, 120).At(160, 160).Fly(0, -5).Alpha(100).On(1, 3),
                                Cell(Slot(3), 80, 120).At(160, 160).Fly(0, -5).On(4, 6),
                                Cell(Slot(3), 80, 120).At(160, 130).On(7, 13),
                                Cell(Slot(3), 80, 120).At(160, 130).Alpha(100).From(14)};

// Row 17: a page closing in on (gEffectState.pageFxX, gEffectState.pageFxY), then lying there.
Flow PageClosing(int v, Frame&) {
  const int handle = ImageHandle(Slot(3));
  if (handle == 0) return Flow::kGoOn;
  const int x = gEffectState.pageFxX, y = gEffectState.pageFxY;
  if (v >= 11) {
    DrawCell(handle, 720, 520, 40, 40, x, y);
    return Flow::kGoOn;
  }
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (v <= 7) {
    x0 = x - 65 + 5 * v, y0 = y - 65 + 5 * v, x1 = x + 105 - 5 * v, y1 = y + 105 - 5 * v;
  } else {
    const int grow = 10 * (10 - v);  // 20, 10, 0 for v 8, 9, 10
    x0 = x - grow, y0 = y - grow, x1 = x + 40 + grow, y1 = y + 40 + grow;
  }
  DrawRectExtendGraph(x0, y0, x1, y1, 720, 520, 40, 40, handle, 1);
  return Flow::kGoOn;
}

// Row 18: the six warning blots, v 1..40.
constexpr Draw kSplashRow[] = {SplashBlotEntry(0, 40), SplashBlotEntry(1, 40), SplashBlotEntry(2, 40),
                               SplashBlotEntry(3, 40), SplashBlotEntry(4, 40), SplashBlotEntry(5, 40)};

// Row 19: a monster's turn mark, stepping down beside the hero.
constexpr Draw kTurnMarkRow[] = {Cell(Slot(3), 240, 360).At(170, 140).On(1, 3),
                                 Cell(Slot(3), 240, 360).At(180, 150).On(4, 6),
                                 Cell(Slot(3), 240, 360).At(180, 160).On(7, 9)};

// Row 20: the facing arrow in the cell the hero faces and, under the ability
// of DISC kind 316 for a hero who can see, the faced monster's HP in percent
// (and the experience of the kinds that give it away).
Flow FacingArrow(int v, Frame&) {
  if (v != 1) return Flow::kGoOn;
  struct Arrow {
    int facing, left, x, y;
  };
  static constexpr Arrow kArrows[8] = {{8, 280, 160, 110}, {4, 320, 120, 150}, {2, 360, 160, 190},
                                       {6, 400, 200, 150}, {1, 440, 120, 190}, {7, 480, 120, 110},
                                       {3, 520, 200, 190}, {9, 560, 200, 110}};
  const Arrow* arrow = nullptr;
  for (const Arrow& a : kArrows)
    if (a.facing == gHeroState.heroFacing) arrow = &a;
  if (arrow == nullptr) return Flow::kGoOn;
  DrawCell(ImageHandle(Slot(3)), arrow->left, 360, 40, 40, arrow->x, arrow->y);

  if (gItemState.abilityActive[316] == 0 || gEffectState.hpReadoutSlot == 0 || gHeroState.heroBlind != 0) return Flow::kGoOn;
  const MonsterRecord* m = MonsterInSlot(gEffectState.hpReadoutSlot);
  if (m == nullptr || m->kind < 0 || m->kind >= kMonsterKindCount) return Flow::kGoOn;
  int64_t maxHp = gCatalogueState.monsterKinds[m->kind].maxHp;
  if (m->level >= 2) maxHp = maxHp * (m->level + 10) / 10;
  // A kind without hit points shows no percentage.
  if (maxHp <= 0) return Flow::kGoOn;
  switch (m->kind) {
    case 36: case 105: case 106: case 107: case 108: case 180:
      DrawFormatStringToHandle(arrow->x + 30, arrow->y, gResourceState.colorGreen, gResourceState.fontUi12, "EXP : %d", m->exp);
      break;
    default: break;
  }
  const int percent = static_cast<int>(100 * static_cast<int64_t>(m->hp) / maxHp);
  DrawFormatStringToHandle(arrow->x, arrow->y, gResourceState.colorGreen, gResourceState.fontUi12, "%d %%", percent);
  return Flow::kGoOn;
}

// Row 21: the capture bottle, its own picture once the bottle (kind 851) is
// known.
Flow CaptureBottle(int, Frame&) {
  DrawCell(ImageHandle(Slot(9)), gItemState.kindKnown[851] != 0 ? 320 : 360, 280, 40, 40, gEffectState.thrownHitFxX, gEffectState.thrownHitFxY);
  return Flow::kGoOn;
}

// Row 22: the fuse mark on a bomb's cell.
constexpr Draw kFuseRow[] = {Cell(Slot(11), 1160, 600).At(AtCell<gEffectState.fuseFxCol, gEffectState.fuseFxRow>, -15, -10)};

// Rows 23, 24: the thief at its cell holding the item, then its mark flying
// off (row 23) or the vanishing mark rising (row 24). The icon is drawn by
// the row's function, after the cells.
constexpr Anchor kThief = AtMonster<gEffectState.thiefSlot>;
constexpr Anchor kPickUpCell = AtCell<gEffectState.fxCellX, gEffectState.fxCellY>;
constexpr Draw kStealRow[] = {Cell(Slot(3), 1440, 0, 40, 45).At(kThief, 0, 0).Alpha(100).On(1, 14),
                              Cell(Slot(3), 600, 360).At(kThief, 40, -40).On(1, 14),
                              Cell(Slot(11), 1120, 640).At(kThief, 0, 0).On(1, 14),
                              Cell(Slot(11), 1120, 640).At(kThief, 0, 560).Fly(0, -40).On(15, 20)};
constexpr Draw kPickUpRow[] = {Cell(Slot(3), 1440, 0, 40, 45).At(kPickUpCell, 0, 0).Alpha(100).On(1, 14),
                               Cell(Slot(3), 600, 360).At(kPickUpCell, 40, -40).On(1, 14),
                               Cell(Slot(3), 40, 1040).At(kPickUpCell, 0, 0).On(1, 14)};
Flow StolenIcon(int v, Frame& frame) {
  Point at;
  if (v > 14 || !kThief(frame, &at)) return Flow::kGoOn;
  DrawStoredIcon(gEffectState.stolenItemKind, gEffectState.catchStar, at.x - 10, at.y - 10);
  return Flow::kGoOn;
}
Flow PickedUpIcon(int v, Frame& frame) {
  Point at;
  kPickUpCell(frame, &at);
  if (v <= 14) {
    DrawStoredIcon(gEffectState.stolenItemKind, gEffectState.catchStar, at.x - 10, at.y - 10);
  } else if (v <= 20) {
    const int rise = gEffectState.pickUpFxRise == 1 ? 40 * (v - 14) : 0;
    DrawCell(ImageHandle(Slot(3)), 40, 1040, 40, 40, at.x, at.y - rise);
  }
  return Flow::kGoOn;
}

// Row 25: a monster warping out: its cell, then rising; a monster at half
// size drawn at half size.
Flow MonsterWarp(int v, Frame&) {
  Point at;
  if (v > 10 || !MonsterPoint(gEffectState.warpMonsterSlot, &at)) return Flow::kGoOn;
  const MonsterRecord& m = gFloorState.monsters[gEffectState.warpMonsterSlot];
  const int handle = SpriteHandle(m.kind, false);
  if (handle == 0) return Flow::kGoOn;
  const int dy = v <= 4 ? 0 : -40 * (v - 4);
  if (m.halfHp != 0) {
    DrawRectExtendGraph(at.x + 10, at.y + 10 + dy, at.x + 30, at.y + 30 + dy, 40, 0, 40, 40, handle, 1);
  } else {
    DrawCell(handle, 40, 0, 40, 40, at.x, at.y + dy);
  }
  return Flow::kGoOn;
}

// Row 26: an item smashed in the hero's hands: its icon under the blow and
// four shards flying apart.
constexpr Draw kSmashCells[] = {
    Cell(Slot(3), 1160, 120).At(AtHero, 0, 0).On(1),     Cell(Slot(3), 1160, 240).At(120, 120).On(1),
    Cell(Slot(3), 1200, 240).At(147, 102).On(1),         Cell(Slot(3), 1160, 240).At(180, 110).On(1),
    Cell(Slot(3), 1200, 240).At(212, 142).On(1),         Cell(Slot(3), 1200, 120).At(AtHero, 0, 0).On(2),
    Cell(Slot(3), 1160, 240).At(122, 122).On(2),         Cell(Slot(3), 1200, 240).At(145, 100).On(2),
    Cell(Slot(3), 1160, 240).At(182, 112).On(2),         Cell(Slot(3), 1200, 240).At(210, 140).On(2)};
Flow Smash(int v, Frame& frame) {
  if (v == 1) DrawStoredIcon(gEffectState.smashItemKind, gEffectState.catchStar, 170, 155);
  if (v == 2) DrawStoredIcon(gEffectState.smashItemKind, gEffectState.catchStar, 172, 156);
  for (const Draw& d : kSmashCells)
    if (d.Covers(v)) DrawEntry(d, v, frame);
  return Flow::kGoOn;
}

// Row 27: the return to the hub on the fixed-map sheet.
constexpr Draw kReturnHubRow[] = {Cell(Slot(18), 1440, 1160).At(240, 200).On(1, 10),
                                  Cell(Slot(18), 0, 800, 80, 80).At(220, 170).On(11, 15),
                                  Cell(Slot(18), 0, 880, 80, 80).At(220, 170).On(16),
                                  Cell(Slot(18), 0, 960, 80, 80).At(220, 170).On(17),
                                  Cell(Slot(18), 0, 1040, 80, 80).At(220, 170).On(18),
                                  Cell(Slot(18), 0, 1120, 80, 80).At(220, 170).On(19)};

// Row 28: the hero falling back into the hub along a path, then landing.
Flow HubFall(int v, Frame&) {
  static constexpr Point kLanding[18] = {{225, 165}, {220, 163}, {215, 165}, {210, 170}, {200, 177}, {200, 180},
                                         {200, 177}, {200, 180}, {195, 160}, {180, 150}, {175, 145}, {170, 143},
                                         {165, 145}, {160, 150}, {160, 157}, {160, 160}, {160, 157}, {160, 160}};
  const int handle = ImageHandle(Slot(3));
  Point at;
  if (v >= 1 && v <= 9) {
    at = {240, 20 * v - 20};
  } else if (v >= 10 && v <= 14) {
    at = {240, v % 2 == 0 ? 187 : 190};
  } else if (v >= 15 && v <= 17) {
    at = {315 - 5 * v, 340 - 10 * v};
  } else if (v >= 18 && v <= 35) {
    at = kLanding[v - 18];
  } else {
    if (v == 36) DrawCell(handle, 400, 1080, 40, 40, 160, 160);
    if (v == 37) DrawCell(handle, 280, 1080, 40, 40, 160, 160);
    return Flow::kGoOn;
  }
  DrawCell(handle, 360, 1080, 40, 40, at.x, at.y);
  return Flow::kGoOn;
}

// Row 29: the light column of an uncursed item, fading.
constexpr uint8_t kUncurseFade[] = {230, 220, 210, 190, 170, 150, 130, 110, 90, 70, 50, 30};
constexpr Draw kUncurseRow[] = {Cell(Slot(8), 120, 525, 40, 240).At(160, 0).Fade(1, kUncurseFade).On(1, 4),
                                Cell(Slot(8), 160, 525, 40, 240).At(160, 0).Strip(40, 2).Fade(1, kUncurseFade).On(5, 12)};

// Rows 30, 31: the dark space swallowing, shaken 5 pixels right on even
// values, fading out.
constexpr uint8_t kVanishFade[] = {180, 100, 50};
bool AtHitScreenCell(const Frame&, Point* at) {
  *at = {40 * gHeroState.hitFxX, 40 * gHeroState.hitFxY};
  return true;
}
constexpr Draw kVanishRow[] = {
    Cell(Slot(11), 960, 240).At(AtHitScreenCell, 5, -10).Shake(-5, 0).Fade(8, kVanishFade).On(1, 10)};
constexpr Draw kMonsterVanishRow[] = {
    Cell(Slot(11), 960, 240).At(AtPixel<gHeroState.hitFxX, gHeroState.hitFxY>, 5, -40).Shake(-5, 0).Fade(8, kVanishFade).On(1, 10)};

// Row 32: the hero frozen: the monster's breath on its cell, then the frost
// on the hero.
Flow Freeze(int v, Frame&) {
  if (v < 1 || v > 20) return Flow::kGoOn;
  if (gEffectState.freezeFxFromMonster == 1) {
    if (const MonsterRecord* m = MonsterInSlot(gHeroState.targetMonster)) {
      const Point at = CellPoint(gEffectState.freezeFxCol, gEffectState.freezeFxRow);
      const int alpha = v == 1 || v == 20 ? 50 : v == 2 || v == 19 ? 100 : -1;
      DrawCell(ImageHandle(Slot(34)), 40 * SpriteRowOf(m->facing), 520, 40, 40, at.x, at.y, alpha);
    }
  }
  DrawCell(ImageHandle(Slot(3)), v % 2 == 1 ? 680 : 640, 520, 40, 40, 160, 150, 150);
  return Flow::kGoOn;
}

// Row 33: the frost on a monster's cell.
constexpr Draw kMonsterFreezeRow[] = {
    Cell(Slot(3), 640, 520).At(AtCell<gEffectState.freezeFxCol, gEffectState.freezeFxRow>, 0, 0).Shake(0, 0, 40).Alpha(150)};

// Rows 34, 35: a figure sliding out of a monster's cell: the offsets move by
// the speed each frame, then the sprite's cell for the direction is drawn.
Flow Slide(int kind) {
  int dx = 0, dy = 0, left = 0;
  switch (gEffectState.slideFxDir) {
    case 8: dy = -1, left = 960; break;
    case 6: dx = 1, left = 1000; break;
    case 2: dy = 1, left = 1040; break;
    case 4: dx = -1, left = 1080; break;
    case 9: dx = 1, dy = -1, left = 1120; break;
    case 3: dx = 1, dy = 1, left = 1160; break;
    case 7: dx = -1, dy = -1, left = 1200; break;
    case 1: dx = -1, dy = 1, left = 1240; break;
    default: return Flow::kGoOn;
  }
  gEffectState.slideFxOffsetX += dx * gEffectState.slideFxSpeed;
  gEffectState.slideFxOffsetY += dy * gEffectState.slideFxSpeed;
  DrawCell(SpriteHandle(kind, false), left, 0, 40, 40, 40 * gEffectState.slideFxCol + gEffectState.slideFxOffsetX,
           40 * gEffectState.slideFxRow + gEffectState.slideFxOffsetY - 10);
  return Flow::kGoOn;
}
Flow SplitSlide(int, Frame&) { return Slide(13); }
Flow SpawnSlide(int, Frame&) { return Slide(gEffectState.slideFxKind); }

// Row 36: the impostor unmasked: kind 121's pictures, a pause, kind 156's.
constexpr Anchor kBossPoint = AtPixel<gEffectState.bossFxX, gEffectState.bossFxY>;
constexpr Draw kBossFormRow[] = {Cell(SpriteB(121), 960, 0).At(kBossPoint, 0, 0).Strip(40, 2).On(1, 10),
                                 Cell(SpriteB(156), 960, 0).At(kBossPoint, 0, 0).Strip(40, 2).On(21, 30)};

// Rows 37..41: the drip, the shaking binds, a monster's blow.
constexpr Draw kDripRow[] = {Cell(Slot(9), 200, 120).At(165, 140)};
constexpr Draw kHeatShakeRow[] = {Cell(Slot(3), 720, 120).At(162, 150).Shake(-2, 0).On(1, 8)};
constexpr Draw kEntangleRow[] = {Cell(Slot(3), 120, 120).At(162, 150).Shake(-2, 0).On(1, 8)};
constexpr Draw kDrainRow[] = {Cell(Slot(3), 40, 120).At(162, 150).Shake(-2, 0).On(1, 8)};
constexpr Draw kMeleeHitRow[] = {Cell(Slot(3), 440, 120).At(AtHero, 0, 0).Strip(40).On(1, 4),
                                 Cell(Slot(3), 520, 120).At(AtHero, 0, 0).Strip(40).On(5, 6),
                                 Cell(Slot(3), 600, 120).At(AtHero, 0, 0).Strip(40).On(7, 9)};

// Row 42: the doll's two pictures cross-fading over v 15..19.
constexpr uint8_t kChangeOut[] = {200, 180, 150, 100, 50};
constexpr uint8_t kChangeIn[] = {50, 100, 150, 180, 200};
constexpr Draw kMonsterChangeRow[] = {
    Cell(SpriteB(49), 960, 0).At(AtMonster<gHeroState.turnLoopMonster>, 0, 0).Fade(15, kChangeOut).On(1, 19),
    Cell(SpriteB(49), 1080, 0).At(AtMonster<gHeroState.turnLoopMonster>, 0, 0).Fade(15, kChangeIn).On(15, 25)};

// Row 43: the knocked-back monster coming down 20 pixels back along the
// hero's facing, its sprite's cell for that facing.
Flow KnockFlight(int v, Frame&) {
  if (v != 1) return Flow::kGoOn;
  const MonsterRecord* m = MonsterInSlot(gEffectState.catchRecord);
  if (m == nullptr) return Flow::kGoOn;
  gEffectState.knockedKind = m->kind;
  struct Back {
    int facing, dx, dy, left;
  };
  static constexpr Back kBacks[8] = {{4, 20, 0, 1080},    {6, -20, 0, 1000},  {8, 0, 20, 960},    {2, 0, -20, 1040},
                                     {1, 20, -20, 1240}, {3, -20, -20, 1160}, {7, 20, 20, 1200}, {9, -20, 20, 1120}};
  for (const Back& b : kBacks) {
    if (b.facing != gHeroState.heroFacing) continue;
    const Point at = CellPoint(gHeroState.flightX, gHeroState.flightY);
    DrawCell(SpriteHandle(gEffectState.knockedKind, false), b.left, 0, 40, 40, at.x + b.dx, at.y + b.dy);
  }
  return Flow::kGoOn;
}

// Row 44: pepper on the target monster, three cells in turn.
constexpr Draw kPepperRow[] = {Cell(SpriteB(44), 1240, 0).At(AtMonster<gHeroState.targetMonster>, 0, 0).On(1),
                               Cell(SpriteB(44), 1160, 0).At(AtMonster<gHeroState.targetMonster>, 0, 0).Strip(40, 1, 3).On(2, 10)};

// Row 45: the blast strip, 128 by 128 cells of slot 35, two values a cell.
constexpr uint8_t kBlastFade[] = {100};
constexpr Draw kBlastRow[] = {Cell(Slot(35), 0, 384, 128, 128)
                                  .At(AtCell<gHeroState.blastX, gHeroState.blastY>, -43, -60)
                                  .Strip(128, 2)
                                  .Fade(20, kBlastFade)
                                  .On(1, 20)};

// Row 46: the opening scene's glow and the light fading under it.
constexpr uint8_t kOpeningGlowFade[] = {250, 250, 220, 220, 190, 190, 160, 160, 130, 130,
                                        100, 100, 70,  70,  50,  50,  30,  30,  10,  10};
constexpr uint8_t kOpeningLightFade[] = {120, 120, 100, 100, 60, 60, 30, 30};
constexpr Draw kOpeningGlowRow[] = {Cell(Slot(3), 960, 0).At(20, 210).Fade(1, kOpeningGlowFade).On(1, 20),
                                    Cell(Slot(3), 840, 560).At(20, 210).Strip(40, 2).Alpha(160).On(1, 10),
                                    Cell(Slot(3), 960, 560).At(20, 210).Strip(-40, 2).Fade(11, kOpeningLightFade).On(11, 18)};

// The band of rows 47..49: 280 by 80 cells of slot 3 at tops 400..720, two
// values each from value `first`, at alpha 120.
constexpr std::array<Draw, 5> Band(Anchor at, int x, int y, int first) {
  std::array<Draw, 5> out{};
  for (int i = 0; i < 5; ++i)
    out[i] = Cell(Slot(3), 1160, 400 + 80 * i, 280, 80).At(at, x, y).Alpha(120).On(first + 2 * i, first + 2 * i + 1);
  return out;
}
// The ageing glow of rows 47, 48: fading in over v 3..9, held, fading out
// over v 22..28.
constexpr uint8_t kAgingIn[] = {20, 60, 80, 120, 160, 200, 230};
constexpr uint8_t kAgingOut[] = {230, 200, 160, 120, 80, 60, 20};
constexpr std::array<Draw, 8> Ageing(Image image, Anchor glowAt, int gx, int gy, Anchor bandAt, int bx, int by) {
  const Draw glow = Cell(image, 80, 1240).At(glowAt, gx, gy);
  const std::array<Draw, 5> band = Band(bandAt, bx, by, 11);
  return {glow.Fade(3, kAgingIn).On(3, 9), glow.On(10, 21), glow.Fade(22, kAgingOut).On(22, 28),
          band[0], band[1], band[2], band[3], band[4]};
}
// Row 47: on the attacker (gEffectState.fxMonsterSlot).
constexpr auto kAgingRow = Ageing(Slot(11), AtMonster<gEffectState.fxMonsterSlot>, 0, 10, AtMonster<gEffectState.fxMonsterSlot>, -120, -10);
// Row 48: round the hero.
constexpr auto kAgingGasRow = Ageing(StarSheet(), AtScreen, 160, 160, AtScreen, 40, 150);
// Row 49: the gravity band.
constexpr auto kGravityRow = Band(AtScreen, 40, 150, 1);

// Row 50: the wave of a flattening on the target cell.
constexpr Draw kKnockBackRow[] = {Cell(Slot(3), 1040, 1080).At(AtTarget, -10, -20).Strip(40).On(1, 4)};

// Rows 51..54: the fear marks of kind 168's second sprite round (gEffectState.fearFxX,
// gEffectState.fearFxY). Value 1 draws two marks and leaves 3; 2 draws two and leaves 0;
// 3 draws one and leaves 0: a trigger set to 1 shows two frames.
Flow FearMarks(uint8_t& trigger, int v, Point a, Point b) {
  const int handle = SpriteHandle(168, true);
  const int x = gEffectState.fearFxX, y = gEffectState.fearFxY;
  switch (v) {
    case 1:
      DrawCell(handle, 1080, 0, 40, 40, x + a.x, y + a.y);
      DrawCell(handle, 1120, 0, 40, 40, x + b.x, y + b.y);
      trigger = 3;
      break;
    case 2:
      DrawCell(handle, 1120, 0, 40, 40, x + a.x, y + a.y);
      DrawCell(handle, 1160, 0, 40, 40, x + b.x, y + b.y);
      trigger = 0;
      break;
    case 3:
      DrawCell(handle, 1160, 0, 40, 40, x + a.x, y + a.y);
      trigger = 0;
      break;
    default: break;
  }
  return Flow::kGoOn;
}
Flow FearA(int v, Frame&) { return FearMarks(gEffectState.fearFxStepA, v, {-40, -50}, {30, 30}); }
Flow FearB(int v, Frame&) { return FearMarks(gEffectState.fearFxStepB, v, {-50, 40}, {60, -20}); }
Flow FearC(int v, Frame&) { return FearMarks(gEffectState.fearFxStepC, v, {-60, -40}, {30, 50}); }
Flow FearD(int v, Frame&) { return FearMarks(gEffectState.fearFxStepD, v, {50, -30}, {-40, 30}); }

// Rows 55, 57: a thing flying in from below or falling from above, landing
// with a bounce; row 58: the pincer's halves closing.
constexpr Draw kMagnetBladeRow[] = {Cell(Slot(14), 120, 360).At(160, 320).Fly(0, -40).On(1, 4),
                                    Cell(Slot(14), 120, 360).At(160, 160).Shake(0, 5).On(5, 7),
                                    Cell(Slot(14), 120, 360).At(160, 160).On(8, 19)};
constexpr Draw kMagnetCarRow[] = {Cell(Slot(14), 320, 80, 80, 80).At(140, -40).Fly(0, 40).On(1, 4),
                                  Cell(Slot(14), 320, 80, 80, 80).At(140, 120).Shake(0, 5).On(5, 7),
                                  Cell(Slot(14), 320, 80, 80, 80).At(140, 120).On(8, 19)};
constexpr Draw kMagnetPincerRow[] = {Cell(Slot(14), 440, 0, 80, 80).At(-30, 130).Fly(40, 0).On(1, 3),
                                     Cell(Slot(14), 520, 0, 80, 80).At(320, 130).Fly(-40, 0).On(1, 3),
                                     Cell(Slot(14), 440, 0, 80, 80).At(120, 130).Shake(5, 0).On(4, 7),
                                     Cell(Slot(14), 520, 0, 80, 80).At(170, 130).Shake(5, 0).On(4, 7),
                                     Cell(Slot(14), 440, 0, 80, 80).At(120, 130).On(8, 29),
                                     Cell(Slot(14), 520, 0, 80, 80).At(170, 130).On(8, 29)};

// Row 56: the pulled thing (picture 1..5) flying in from its side (0 below,
// 1 left, 2 right) and bouncing on the hero.
Flow MagnetPull(int v, Frame&) {
  static constexpr Point kPictures[5] = {{160, 360}, {200, 360}, {200, 320}, {200, 280}, {320, 160}};
  static constexpr Point kPaths[3][4] = {{{160, 280}, {160, 240}, {160, 200}, {160, 160}},
                                         {{40, 150}, {80, 150}, {120, 150}, {150, 150}},
                                         {{280, 150}, {240, 150}, {200, 150}, {170, 150}}};
  static constexpr Point kBounce[3] = {{0, 5}, {5, 0}, {5, 0}};
  if (v < 1 || v > 19 || gEffectState.magnetFxPicture < 1 || gEffectState.magnetFxPicture > 5 || gEffectState.magnetFxSide > 2) return Flow::kGoOn;
  const Point& cell = kPictures[gEffectState.magnetFxPicture - 1];
  Point at = kPaths[gEffectState.magnetFxSide][v <= 4 ? v - 1 : 3];
  if (v == 5 || v == 7) {
    at.x += kBounce[gEffectState.magnetFxSide].x;
    at.y += kBounce[gEffectState.magnetFxSide].y;
  }
  DrawCell(ImageHandle(Slot(14)), cell.x, cell.y, 40, 40, at.x, at.y);
  return Flow::kGoOn;
}

// Row 59: the mask on the hero: its first strip, then the second strip back
// and forth.
Flow Mask(int v, Frame&) {
  const int first = gEffectState.maskFxAlt == 1 ? 1000 : 1120;
  const int second = first + 40;
  int left = 0, top = second;
  if (v >= 1 && v <= 15) {
    left = 40 * v, top = first;
  } else if (v <= 18) {
    left = 40 * (v - 16);
  } else if (v <= 28) {
    left = 80;
  } else if (v <= 32) {
    left = 40 * (v - 26);
  } else if (v <= 35) {
    left = 240;
  } else if (v <= 39) {
    left = 1640 - 40 * v;
  } else if (v <= 45) {
    left = 80;
  } else if (v <= 49) {
    left = 40 * v - 1560;
  } else {
    return Flow::kGoOn;
  }
  DrawCell(ImageHandle(Slot(3)), left, top, 40, 40, 160, 150);
  return Flow::kGoOn;
}

constexpr Row kRows[] = {
    {1, gEffectState.auraFxStep, {}, Aura},
    {2, gEffectState.fxCellSheet, kShotStateRow},
    {3, gEffectState.fxCellStep, {}, AbilityMarkPoint},
    {4, gEffectState.heatFxStep, kHeatRow},
    {5, gEffectState.warpFxStep, kWarpRow},
    {6, gEffectState.abilityMarkFxStep, {}, AbilityMark},
    {7, gEffectState.sleepFxStep, kSleepRow},
    {8, gEffectState.guardFxStep, kGuardRow},
    {9, gEffectState.shrinkFxShown, kBombGiftRow},
    {10, gEffectState.bombTrapFxStep, kBombTrapRow},
    {11, gEffectState.openingFxStep, kOpeningRow},
    {12, gEffectState.monsterShotFxStep, {}, MonsterShotLaunch},
    {13, gEffectState.frogFxStep, {}, Frogs},
    {14, gEffectState.stormFxOn, {}, Storm},
    {15, gEffectState.stormCloudFxStep, {}, StormCloud},
    {16, gEffectState.whisperFxStep, kWhisperRow},
    {17, gEffectState.pageFxStep, {}, PageClosing},
    {18, gEffectState.splashFxStep, kSplashRow},
    {19, gEffectState.turnMarkFxStep, kTurnMarkRow},
    {20, gEffectState.facingArrowShown, {}, FacingArrow},
    {21, gEffectState.thrownHitFxShown, {}, CaptureBottle},
    {22, gEffectState.fuseFxShown, kFuseRow},
    {23, gEffectState.stealFxStep, kStealRow, StolenIcon},
    {24, gEffectState.pickUpFxStep, kPickUpRow, PickedUpIcon},
    {25, gEffectState.monsterWarpFxStep, {}, MonsterWarp},
    {26, gEffectState.smashFxStep, {}, Smash},
    {27, gEffectState.returnHubFxStep, kReturnHubRow},
    {28, gEffectState.hubFallFxStep, {}, HubFall},
    {29, gEffectState.uncurseFxStep, kUncurseRow},
    {30, gEffectState.vanishFxStep, kVanishRow},
    {31, gEffectState.monsterVanishFxStep, kMonsterVanishRow},
    {32, gEffectState.freezeFxStep, {}, Freeze},
    {33, gEffectState.monsterFreezeFxStep, kMonsterFreezeRow},
    {34, gEffectState.splitFxStep, {}, SplitSlide},
    {35, gEffectState.spawnSlideFxStep, {}, SpawnSlide},
    {36, gEffectState.bossFormFxStep, kBossFormRow},
    {37, gEffectState.dripFxStep, kDripRow},
    {38, gEffectState.heatShakeFxStep, kHeatShakeRow},
    {39, gEffectState.entangleFxStep, kEntangleRow},
    {40, gEffectState.drainFxStep, kDrainRow},
    {41, gEffectState.meleeHitFxStep, kMeleeHitRow},
    {42, gEffectState.monsterChangeFxStep, kMonsterChangeRow},
    {43, gEffectState.knockFlightFxShown, {}, KnockFlight},
    {44, gEffectState.pepperFxStep, kPepperRow},
    {45, gEffectState.blastFrame, kBlastRow},
    {46, gEffectState.openingGlowFxStep, kOpeningGlowRow},
    {47, gEffectState.agingFxStep, kAgingRow},
    {48, gEffectState.agingGasFxStep, kAgingGasRow},
    {49, gEffectState.gravityFxStep, kGravityRow},
    {50, gEffectState.knockBackFxStep, kKnockBackRow},
    {51, gEffectState.fearFxStepA, {}, FearA},
    {52, gEffectState.fearFxStepB, {}, FearB},
    {53, gEffectState.fearFxStepC, {}, FearC},
    {54, gEffectState.fearFxStepD, {}, FearD},
    {55, gEffectState.magnetFxStepA, kMagnetBladeRow},
    {56, gEffectState.magnetFxStepB, {}, MagnetPull},
    {57, gEffectState.magnetFxStepC, kMagnetCarRow},
    {58, gEffectState.magnetFxStepD, kMagnetPincerRow},
    {59, gEffectState.maskFxStep, {}, Mask},
};
static_assert(RowsInOrder(kRows, 1, 59));
static_assert(std::size(kRows) == 59);

}  // namespace

std::span<const fx::Row> EffectRowsFirst() { return kRows; }
