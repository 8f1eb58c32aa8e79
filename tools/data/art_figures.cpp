/*
 * Paints people, monsters, spirits and weapon swings as 40 by 40 pixel pictures built from simple
 * shapes. FacingDir turns a facing digit into a unit step, and the drawing code multiplies offsets
 * by that step to lean heads, limbs and eyes toward the facing. The public painters work in a
 * scratch cell, outline the result and blit it to the caller's position. LookOfMonsterKind turns a
 * catalogue kind into colours and a body plan, and DrawMonster uses that plan to choose a body
 * painter. Later shapes cover earlier ones, so the order of the calls is part of the picture.
 */
#include <algorithm>
#include <cmath>

#include "art.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"

namespace standin {

// Maps a block index to a facing digit, and FacingBlock searches it in reverse. The position in
// the table is the result, so reordering the entries renumbers the blocks: facing 7 is block 5.
const int kFacingsByBlock[8] = {2, 4, 8, 6, 1, 7, 3, 9};

// Facings follow the numeric keypad: 4 is left, 6 right, 8 up, 2 down, and 1, 3, 7 and 9 are the
// diagonals. Y grows downward, so 8 gives dy -1. Other digits, 5 among them, give {0, 0}, which
// the painters that take a facing treat as a signal to return without drawing.
Dir FacingDir(int facing) {
  switch (facing) {
    case 4: return {-1, 0};
    case 6: return {1, 0};
    case 8: return {0, -1};
    case 2: return {0, 1};
    case 1: return {-1, 1};
    case 3: return {1, 1};
    case 7: return {-1, -1};
    case 9: return {1, -1};
    default: return {0, 0};
  }
}

// An unknown facing such as 5 gives -1, so a caller has to test the result before using it as an
// index.
int FacingBlock(int facing) {
  for (int i = 0; i < 8; ++i)
    if (kFacingsByBlock[i] == facing) return i;
  return -1;
}

namespace {

constexpr Rgb kEye = 0x201818;
constexpr Rgb kOutline = kNearBlack;

// Floors rather than casts, so that -0.5 goes to pixel -1; a cast toward zero would pull it onto
// pixel 0.
void Dot(Image& img, double x, double y, int size, Rgb c) {
  FillRect(img, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), size, size, c);
}

// Eyes of a round head at (hx, hy) with radius r, placed by facing.
void DrawEyes(Image& img, double hx, double hy, double r, Dir d, Rgb eye, bool closed, int size = 2) {
  if (d.dy < 0 && d.dx == 0) return;  // seen from behind
  // A closed eye is a bar one pixel high that starts one pixel further left and lower. With size 2
  // at ex 15.85 the open eye covers columns 15 and 16, the closed one 14 to 16.
  auto one = [&](double ex, double ey) {
    if (closed) {
      FillRect(img, static_cast<int>(ex) - 1, static_cast<int>(ey) + 1, size + 1, 1, eye);
    } else {
      Dot(img, ex, ey, size, eye);
    }
  };
  double ey = hy + r * 0.1;
  if (d.dy < 0) {  // back diagonal: one eye at the far edge
    // Size is taken off for a right facing because Dot grows rightward from its corner. Facing 9
    // with hx 21 and r 7 gives 21 + 5.25 - 2 + 1 = 25.25, so the eye covers columns 25 and 26,
    // inside the head's edge at 28.
    one(hx + d.dx * r * 0.75 - (d.dx > 0 ? size : 0) + (d.dx > 0 ? 1 : -1), ey - 1);
    return;
  }
  if (d.dx == 0) {
    // The extra 1 on the right eye makes up for the floor in Dot. With hx 20, r 7 and size 2 the
    // eyes start at 15.85 and 23.15 and cover columns 15 to 16 and 23 to 24, equally far from x
    // 20.
    one(hx - r * 0.45 - size / 2.0, ey);
    one(hx + r * 0.45 - size / 2.0 + 1, ey);
  } else if (d.dy == 0) {
    one(hx + d.dx * r * 0.55 - size / 2.0, ey - 1);
  } else {
    // Both eyes move toward the facing side, to 0.15 and 0.72 of the radius, so the head looks
    // turned while both stay visible.
    one(hx + d.dx * r * 0.15 - size / 2.0, ey);
    one(hx + d.dx * r * 0.72 - size / 2.0, ey);
  }
}

}  // namespace

// The initialiser is positional: values land in the order in which HumanLook declares its members.
// Swapping two members of the same type there would move colours to other parts without a compile
// error.
HumanLook HeroLook() {
  return {MakeRgb(250, 214, 178), MakeRgb(40, 60, 150), MakeRgb(235, 235, 240), MakeRgb(50, 70, 160),
          MakeRgb(220, 40, 40), 1, 0};
}

HumanLook PersonaLook() {
  return {MakeRgb(232, 196, 200), MakeRgb(150, 40, 150), MakeRgb(60, 30, 80), MakeRgb(110, 40, 120),
          MakeRgb(250, 210, 40), 2, 0};
}

// Builds the figure from legs, torso, scarf, head, hair, eyes and face, with the arms put before
// the torso or after the face depending on the view. An invalid facing leaves img untouched. The
// separate cell keeps the tint and outline at the end away from what img already holds.
void DrawHuman(Image& img, int x, int y, const HumanLook& look, int facing, const HumanPose& pose) {
  Dir d = FacingDir(facing);
  if (d.dx == 0 && d.dy == 0) return;
  Image cell = MakeImage(40, 40);
  // Reach moves the figure along its facing, with vertical travel cut to 0.6, and lift raises it.
  // Without lift, reach 3 gives lx 3 for facing 6 but ly 1.8 for facing 2, which rounds groundY to
  // 40, the bottom edge of the cell.
  double lx = pose.reach * d.dx, ly = pose.reach * d.dy * 0.6 - pose.lift;
  bool side = d.dx != 0;
  bool back = d.dy < 0;
  double cx = 20 + lx;
  int groundY = 38 + static_cast<int>(std::lround(ly));

  // Legs.
  int stride = pose.step == 1 ? 1 : pose.step == 2 ? -1 : 0;
  // Diagonals count as side views, so this branch serves facings 2 and 8. Step 1 shortens the left
  // leg by 2 pixels and raises its shoe as much; step 2 does the same on the right.
  if (!side) {
    int leftUp = stride > 0 ? 2 : 0, rightUp = stride < 0 ? 2 : 0;
    FillRect(cell, static_cast<int>(cx) - 5, groundY - 8, 4, 8 - leftUp, look.bottom);
    FillRect(cell, static_cast<int>(cx) + 1, groundY - 8, 4, 8 - rightUp, look.bottom);
    FillRect(cell, static_cast<int>(cx) - 5, groundY - 2 - leftUp, 4, 2, Shade(look.bottom, 0.55));
    FillRect(cell, static_cast<int>(cx) + 1, groundY - 2 - rightUp, 4, 2, Shade(look.bottom, 0.55));
  } else {
    // The legs scissor: step 1 sends the near foot 3 pixels along the facing and the far foot 3
    // back, step 2 swaps them, and step 0 leaves both upright. The darker far leg is drawn first
    // so that the near one covers it at the hip.
    double s = 3.0 * stride;
    DrawLine(cell, cx - 1, groundY - 8, cx - 1 - s * d.dx, groundY - 1, Shade(look.bottom, 0.8), 3.5);
    DrawLine(cell, cx + 1, groundY - 8, cx + 1 + s * d.dx, groundY - 1, look.bottom, 3.5);
  }

  // Arms behind the body for figures seen from behind are drawn after it.
  double shoulderY = 21 + ly;
  // The hand is painted after the sleeve so that it covers the sleeve's end.
  auto drawArm = [&](double sx, double ex, double ey, Rgb sleeve) {
    DrawLine(cell, sx, shoulderY, ex, ey, sleeve, 3.2);
    FillEllipse(cell, ex, ey, 1.8, 1.8, look.skin);
  };
  double armSwing = 2.0 * stride;
  auto drawArms = [&](bool front) {
    Rgb sleeve = Shade(look.top, front ? 0.92 : 0.75);
    switch (pose.arms) {
      case Arms::kSwing:
        if (!side) {
          if (front) {
            // At step 1 the left hand hangs 2 pixels lower and the right one 2 higher, while the
            // left leg is the raised one, so hand and leg on opposite sides rise together.
            drawArm(cx - 6.5, cx - 8, shoulderY + 7 + armSwing, sleeve);
            drawArm(cx + 6.5, cx + 8, shoulderY + 7 - armSwing, sleeve);
          }
        } else if (front) {
          // One arm stands for both in side views. Its hand swings 3 pixels along the facing at
          // step 1 and 3 back at step 2.
          drawArm(cx, cx + armSwing * 1.5 * d.dx, shoulderY + 7, sleeve);
        }
        break;
      case Arms::kForward: {
        if (!front) break;
        // The hand's height is chosen by case: 9 below the shoulder when facing down, 6 above when
        // facing up, 2 below in profile. Diagonals combine both parts, so facing 3 puts the hand
        // 11 right and 9 down.
        double hx = cx + 11 * d.dx, hy = shoulderY + (d.dy > 0 ? 9 : d.dy < 0 ? -6 : 2);
        drawArm(cx + 4 * d.dx, hx, hy, sleeve);
        if (!side) drawArm(cx - 6.5, cx - 8, shoulderY + 7, Shade(sleeve, 0.9));
        if (pose.weapon) {
          // The blade continues from the hand along the facing. Facing 6 without reach has the
          // hand at x 31 and the tip at x 40, the edge of the cell.
          double bx = hx + 9 * (d.dx == 0 ? 0 : d.dx), by = hy + 9 * d.dy;
          if (d.dx == 0 && d.dy == 0) by = hy;
          DrawLine(cell, hx, hy, bx, by, MakeRgb(220, 230, 240), 2.2);
          // The grip is a short stroke that runs sideways for facings 2 and 8 and downward for the
          // others, so it does not lie along the blade.
          DrawLine(cell, hx, hy, hx + 2 * (d.dx == 0 ? 1 : 0), hy + 2 * (d.dx == 0 ? 0 : 1), MakeRgb(120, 80, 40), 3);
        }
        break;
      }
      case Arms::kUp:
        if (!front) break;
        drawArm(cx - 5, cx - 8, shoulderY - 13, sleeve);
        drawArm(cx + 5, cx + 8, shoulderY - 13, sleeve);
        break;
      case Arms::kOneUp:
        if (!front) break;
        drawArm(cx + 5, cx + 8, shoulderY - 13, sleeve);
        drawArm(cx - 5, cx - 8, shoulderY + 7, sleeve);
        break;
      case Arms::kDown:
        if (!front) break;
        drawArm(cx - 5.5, cx - 6, shoulderY + 8, sleeve);
        drawArm(cx + 5.5, cx + 6, shoulderY + 8, sleeve);
        break;
      case Arms::kCrossed:
        if (!front) break;
        // Crossed arms bypass drawArm because no hands show: two bare sleeves cross over the
        // chest.
        DrawLine(cell, cx - 6, shoulderY + 2, cx + 5, shoulderY + 5, sleeve, 3);
        DrawLine(cell, cx + 6, shoulderY + 2, cx - 5, shoulderY + 5, sleeve, 3);
        break;
    }
  };
  // Seen from behind, the arms go in before the torso, which then covers their inner ends. In the
  // other views they follow the face, so they pass in front of the body.
  if (back) drawArms(true);

  // Torso.
  double tw = side ? (d.dy == 0 ? 4.5 : 5.5) : 6.5;
  FillRect(cell, static_cast<int>(std::lround(cx - tw)), static_cast<int>(18 + ly),
           static_cast<int>(std::lround(2 * tw)), 12, look.top);
  FillRect(cell, static_cast<int>(std::lround(cx - tw)), static_cast<int>(27 + ly),
           static_cast<int>(std::lround(2 * tw)), 2, look.accent);

  // Scarf tail trails behind the facing.
  if (side || back) {
    double tx = cx - 8 * d.dx, ty = 19 + ly - 4 * d.dy + (back ? 4 : 0);
    DrawLine(cell, cx, 19 + ly, tx, ty + 3, look.accent, 3);
  }
  FillRect(cell, static_cast<int>(std::lround(cx - tw)), static_cast<int>(17 + ly),
           static_cast<int>(std::lround(2 * tw)), 2, look.accent);

  // Head.
  double hx = cx + 1.0 * d.dx, hy = 11 + ly;
  const double r = 7;
  FillEllipse(cell, hx, hy, r, r, look.skin);
  Rgb hair = look.hair;
  // Style 5 borrows the accent colour, so the shared hair shapes act as a hood, and a skin ellipse
  // further down reopens the face. Style 3 skips the whole block and leaves the head bare.
  if (look.hairStyle == 5) hair = look.accent;
  if (look.hairStyle != 3) {
    if (back && d.dx == 0) {
      FillEllipse(cell, hx, hy, r, r, hair);
    } else if (back) {
      FillEllipse(cell, hx - 1.5 * d.dx, hy - 0.5, r, r, hair);
      FillEllipse(cell, hx, hy, r, r * 0.9, hair);
      // A strip of skin stays visible at the facing edge. For facing 9 at rest it covers columns
      // 25 and 26, where DrawEyes then puts its single eye.
      FillRect(cell, static_cast<int>(hx + d.dx * (r - 2.5)) - (d.dx > 0 ? 0 : 1), static_cast<int>(hy) - 1, 2, 5,
               look.skin);
    } else if (side && d.dy == 0) {
      // The hair is pushed 2.5 pixels against the facing to leave the face free, and the bar adds
      // a fringe over the top 4 rows.
      FillEllipse(cell, hx - 2.5 * d.dx, hy - 1, r - 1, r - 0.5, hair);
      FillRect(cell, static_cast<int>(hx - r), static_cast<int>(hy - r), static_cast<int>(2 * r), 4, hair);
    } else {
      FillRect(cell, static_cast<int>(hx - r), static_cast<int>(hy - r), static_cast<int>(2 * r) + 1, 5, hair);
      if (side) FillEllipse(cell, hx - 4 * d.dx, hy - 1, 4, r - 1, hair);
    }
    if (look.hairStyle == 1) {
      // Three tufts, 4 pixels apart, have their tips 11 above the head's centre. With ly 0 that is
      // row 0, so the cell has no spare room above them.
      for (int k = -1; k <= 1; ++k)
        FillPolygon(cell, {{hx + 4 * k - 3, hy - r + 3}, {hx + 4 * k + 3, hy - r + 3}, {hx + 4 * k - 1, hy - r - 4}}, hair);
    } else if (look.hairStyle == 2) {
      FillRect(cell, static_cast<int>(hx - r) - (back ? 0 : 1), static_cast<int>(hy), 3, 9, hair);
      FillRect(cell, static_cast<int>(hx + r) - 2 + (back ? 0 : 1), static_cast<int>(hy), 3, 9, hair);
      if (back) FillRect(cell, static_cast<int>(hx - r), static_cast<int>(hy), static_cast<int>(2 * r), 10, hair);
    } else if (look.hairStyle == 4) {
      FillEllipse(cell, hx, hy - 3, r + 0.5, 4.5, look.accent);
      // The brim is left out straight from behind. For facing 2 it is wide and centred; in side
      // views it is shorter and pushed 6 pixels forward.
      if (!back || d.dx != 0) {
        double bx = hx + (d.dx == 0 ? 0 : d.dx * 6), by = hy - 2 + (d.dy > 0 ? 2 : 0);
        FillEllipse(cell, bx, by, d.dx == 0 ? 7 : 4, 1.8, Shade(look.accent, 0.8));
      }
    } else if (look.hairStyle == 5) {
      if (!back) FillEllipse(cell, hx + 1.5 * d.dx, hy + 1.5, 4.5, 4.5, look.skin);
    }
  }
  if (look.extra == 2) {
    FillPolygon(cell, {{hx - 6, hy - 4}, {hx - 3, hy - 6}, {hx - 8, hy - 12}}, MakeRgb(235, 225, 200));
    FillPolygon(cell, {{hx + 6, hy - 4}, {hx + 3, hy - 6}, {hx + 8, hy - 12}}, MakeRgb(235, 225, 200));
  } else if (look.extra == 3) {
    FrameEllipse(cell, hx, hy - r - 2, 6, 2, MakeRgb(255, 240, 120), 1.5);
  }
  Rgb eye = pose.hurt ? MakeRgb(120, 0, 0) : kEye;
  // The eyes come after hair, hat and horns, so no style hides them. The bar of extra 1 and the
  // band of extra 4 come later still and lie over the face.
  DrawEyes(cell, hx, hy, r, d, eye, pose.eyesClosed);
  if (!back && look.extra == 1) {
    FillRect(cell, static_cast<int>(hx - 6 + 2 * d.dx), static_cast<int>(hy), 12, 1, MakeRgb(60, 60, 60));
  } else if (!back && look.extra == 4) {
    FillRect(cell, static_cast<int>(hx - 6 + 2 * d.dx), static_cast<int>(hy + 2), 12, 4, MakeRgb(230, 230, 230));
  }
  if (!back) {
    // A nose or mouth on the facing side.
    if (side && d.dy == 0) {
      // One skin pixel just past the head circle makes the nose: facing 6 at rest gives 21 + 7.5,
      // column 28, where the circle ends.
      PutPixel(cell, static_cast<int>(hx + d.dx * (r + 0.5)), static_cast<int>(hy + 1), look.skin);
    } else {
      FillRect(cell, static_cast<int>(hx + 2.5 * d.dx) - 1, static_cast<int>(hy + 4), 3, 1, Shade(look.skin, 0.6));
    }
  }
  if (!back) drawArms(true);

  // The tint runs before the white strokes and the outline, so those keep their own colours.
  if (pose.hurt) {
    TintRegion(cell, 0, 0, 40, 40, MakeRgb(255, 40, 40), 0.45);
    DrawLine(cell, 4, 4, 8, 8, MakeRgb(255, 255, 255), 1);
    DrawLine(cell, 36, 4, 32, 8, MakeRgb(255, 255, 255), 1);
    DrawLine(cell, 3, 14, 8, 14, MakeRgb(255, 255, 255), 1);
  }
  OutlineRegion(cell, 0, 0, 40, 40, kOutline);
  Blit(img, x, y, cell, 0, 0, 40, 40, true);
}

// Takes no facing: the head lies to the left and the legs to the right. Of the look just the
// colours are used; hair style and extra have no effect.
void DrawHumanLying(Image& img, int x, int y, const HumanLook& look, bool eyesClosed, Rgb tint, double tintAmount) {
  Image cell = MakeImage(40, 40);
  FillRect(cell, 27, 27, 10, 6, look.bottom);
  FillRect(cell, 14, 25, 14, 9, look.top);
  FillRect(cell, 14, 31, 14, 2, look.accent);
  FillEllipse(cell, 9, 29, 6.5, 6.5, look.skin);
  // The hair covers the left of the skin circle and has to come before the eyes, because closed
  // eyes start at column 11, inside it. The head lies on its side, so the eyes are stacked at rows
  // 27 and 31.
  FillEllipse(cell, 7, 28, 5, 6, look.hair);
  if (eyesClosed) {
    FillRect(cell, 11, 27, 3, 1, kEye);
    FillRect(cell, 11, 31, 3, 1, kEye);
  } else {
    FillRect(cell, 12, 27, 2, 2, kEye);
    FillRect(cell, 12, 31, 2, 2, kEye);
  }
  FillRect(cell, 18, 34, 8, 2, look.skin);
  if (tintAmount > 0) TintRegion(cell, 0, 0, 40, 40, tint, tintAmount);
  OutlineRegion(cell, 0, 0, 40, 40, kOutline);
  Blit(img, x, y, cell, 0, 0, 40, 40, true);
}

// ---- Monsters -----------------------------------------------------------------

namespace {

// The body plan of a kind, from its race in the monster kind catalogue.
int BodyPlanOf(int kind) {
  // The tests run in order of priority: the ghost flag beats the rest, and people come before
  // objects and animals. Plan 0 is drawn by DrawHuman, 1 to 8 by the body painters. Within a group
  // the kind number picks the plan, so animal kind 6 gives 6 % 4 = 2 and plan 7. A negative kind
  // would give a negative index.
  const uint32_t f = MonsterKindAt(kind).flags;
  if (f & MONSTER_FLAG_GHOST) return 4;
  if (f & (MONSTER_FLAG_HUMAN | MONSTER_FLAG_VAMPIRE | MONSTER_FLAG_ANCIENT)) return 0;
  if (f & MONSTER_FLAG_OBJECT) return kind % 2 ? 5 : 6;
  if (f & MONSTER_FLAG_ANIMAL) {
    static const int kAnimals[4] = {2, 3, 7, 8};
    return kAnimals[kind % 4];
  }
  if (f & MONSTER_FLAG_STAND) {
    static const int kStands[4] = {1, 5, 6, 8};
    return kStands[kind % 4];
  }
  static const int kOthers[7] = {1, 2, 3, 5, 6, 7, 8};
  return kOthers[kind % 7];
}

}  // namespace

// The static initialiser runs once per process and takes a maxHp of 0 in kind 1 as the sign of an
// unfilled table. A table filled earlier is left alone, and one emptied later is not refilled from
// here.
void EnsureMonsterCatalogue() {
  static const bool ready = [] {
    if (gCatalogueState.monsterKinds[1].maxHp == 0) InitMonsterKinds();
    return true;
  }();
  (void)ready;
}

// The look depends on the kind's flags, its rank among lower kinds of the same plan and noise
// seeded by the kind number. Adding or reflagging a kind can therefore change the looks of higher
// kinds in that plan.
MonsterLook LookOfMonsterKind(int kind) {
  EnsureMonsterCatalogue();
  static const Rgb kColours[16] = {0xD04040, 0x40A040, 0x4060D0, 0xD0A030, 0x9040C0, 0x30B0B0, 0xE07020, 0x808080,
                                   0xC06090, 0x70A0E0, 0xA08050, 0x50C080, 0xE0E060, 0x604090, 0xB0D040, 0x3070A0};
  static const Rgb kSkins[4] = {0xF0C8A0, 0xD8A878, 0xA07050, 0xE8E0D8};
  static const Rgb kHairs[6] = {0x302018, 0x806030, 0xE0D060, 0x303050, 0xC04020, 0xD0D0D0};
  // Every kind takes the next unused look of its body plan, so no two kinds
  // look alike: colour first, then trim (and for people hair and dress).
  const int plan = BodyPlanOf(kind);
  int ordinal = 0;
  for (int k = 1; k < kind; ++k) ordinal += BodyPlanOf(k) == plan;
  MonsterLook look{};
  look.body = plan;
  // 7 and 16 share no factor, so sixteen ordinals in a row get sixteen different colours: 0, 1, 2,
  // 3 give 0, 7, 14, 5. The trim then moves on, so ordinal 17 gets colour 7 and trim 1. Colour and
  // trim together repeat after 80 kinds of one plan.
  int ci = (ordinal * 7) % 16;
  look.trim = (ordinal / 16) % 5;
  look.main = kColours[ci];
  // The steps 5 here and 9 for the accent differ and are below 16, so main, second and accent come
  // from three different palette entries.
  look.second = Shade(kColours[(ci + 5) % 16], 0.85);
  look.eye = plan == 6 ? MakeRgb(200, 30, 30) : MakeRgb(32, 24, 24);
  Noise n{HashInts(static_cast<uint32_t>(kind), 1234)};
  // The range stops at index 2 because the fourth skin is kept for vampires.
  look.human.skin = kSkins[NoiseRange(n, 0, 2)];
  look.human.hair = kHairs[NoiseRange(n, 0, 5)];
  look.human.top = look.main;
  look.human.bottom = look.second;
  look.human.accent = kColours[(ci + 9) % 16];
  // Hair style moves on after 16 ordinals and the extra after 96, like digits of a number: ordinal
  // 100 gives style 6 % 6 = 0 and extra 1.
  look.human.hairStyle = (ordinal / 16) % 6;
  look.human.extra = (ordinal / 96) % 5;
  if (MonsterKindAt(kind).flags & MONSTER_FLAG_VAMPIRE) {
    look.human.skin = kSkins[3];
    look.human.accent = MakeRgb(200, 20, 40);
  }
  return look;
}

namespace {

// Places an ornament around hx, measured from top, the upper edge of the head. Trims 1 and 3 have
// fixed colours and ignore c; 0 and unknown values draw nothing.
void DrawTrim(Image& cell, int trim, double hx, double top, Rgb c) {
  switch (trim) {
    case 1:
      FillPolygon(cell, {{hx - 7, top + 3}, {hx - 3, top + 2}, {hx - 7, top - 5}}, MakeRgb(240, 230, 210));
      FillPolygon(cell, {{hx + 7, top + 3}, {hx + 3, top + 2}, {hx + 7, top - 5}}, MakeRgb(240, 230, 210));
      break;
    case 2:
      // Five spikes with 4 pixel bases at a 4 pixel pitch form an unbroken comb from hx - 10 to hx
      // + 10.
      for (int k = -2; k <= 2; ++k)
        FillPolygon(cell, {{hx + 4 * k - 2, top + 2}, {hx + 4 * k + 2, top + 2}, {hx + 4 * k, top - 3}},
                    Shade(c, 0.6));
      break;
    case 3:
      FillRect(cell, static_cast<int>(hx) - 5, static_cast<int>(top) - 3, 11, 4, MakeRgb(250, 210, 40));
      for (int k = -1; k <= 1; ++k) FillRect(cell, static_cast<int>(hx) + 4 * k - 1, static_cast<int>(top) - 6, 2, 3, MakeRgb(250, 210, 40));
      break;
    case 4:
      FillPolygon(cell, {{hx - 8, top + 4}, {hx - 3, top + 1}, {hx - 9, top - 4}}, Shade(c, 0.8));
      FillPolygon(cell, {{hx + 8, top + 4}, {hx + 3, top + 1}, {hx + 9, top - 4}}, Shade(c, 0.8));
      break;
    default:
      break;
  }
}

void DrawSlime(Image& cell, const MonsterLook& m, Dir d, int stage) {
  // Squash trades height for width, and the centre at 38 - ry keeps the base at 38. Stage 1 is
  // flat, with radii 14.5 and 9.5 and its top at 19; stage 2 is tall, with radii 12 and 12 and its
  // top at 14.
  double squash = stage == 1 ? 1.5 : stage == 2 ? -1.0 : 0;
  double cx = 20 + d.dx * 1.5, rx = 13 + squash, ry = 11 - squash;
  FillEllipse(cell, cx, 38 - ry, rx, ry, m.main);
  FillRect(cell, static_cast<int>(cx - rx), 36, static_cast<int>(2 * rx), 2, m.main);
  FillEllipse(cell, cx - 5 - 2 * d.dx, 38 - ry * 1.5, 3, 2, Mix(m.main, 0xFFFFFF, 0.6));
  DrawTrim(cell, m.trim, cx, 38 - 2 * ry, m.main);
  double hy = 38 - ry;
  DrawEyes(cell, cx + d.dx * 3, hy, 9, d, m.eye, false, 3);
  if (d.dy >= 0) FillRect(cell, static_cast<int>(cx + 4 * d.dx) - 3, static_cast<int>(hy) + 5, 6, 2, Shade(m.main, 0.4));
}

// A beast always has ears: round ones unless its trim gives it something else.
void DrawBeastEars(Image& cell, const MonsterLook& m, double hx, double top) {
  if (m.trim == 0) {
    FillEllipse(cell, hx - 5, top + 1, 2.5, 2.5, Shade(m.main, 0.8));
    FillEllipse(cell, hx + 5, top + 1, 2.5, 2.5, Shade(m.main, 0.8));
  } else {
    DrawTrim(cell, m.trim, hx, top, m.main);
  }
}

void DrawBeast(Image& cell, const MonsterLook& m, Dir d, int stage) {
  int leg = stage == 1 ? 2 : stage == 2 ? -2 : 0;
  if (d.dx == 0) {
    double hy = d.dy > 0 ? 22 : 16;
    // Body behind (front view) or in front (back view).
    FillEllipse(cell, 20, 24, 11, 9, d.dy > 0 ? Shade(m.main, 0.8) : m.main);
    // Neighbouring legs move one pixel in opposite directions, since leg is 2 or -2 and is halved
    // here.
    for (int k = 0; k < 4; ++k) FillRect(cell, 11 + k * 5, 31 + ((k % 2) ? leg : -leg) / 2, 4, 7, m.second);
    if (d.dy < 0) {
      DrawLine(cell, 20, 30, 20 + leg, 38, m.second, 3);
      // From behind, the ears go in before the head, which covers their roots; from the front they
      // are drawn over it.
      DrawBeastEars(cell, m, 20, 12);
      FillEllipse(cell, 20, 15, 7, 6, m.main);
    } else {
      FillEllipse(cell, 20, hy, 8, 7, m.main);
      DrawBeastEars(cell, m, 20, hy - 6);
      FillEllipse(cell, 20, hy + 4, 4, 3, m.second);
      DrawEyes(cell, 20, hy - 1, 8, d, m.eye, false, 2);
    }
    return;
  }
  // The body sits 3 pixels behind the centre to make room for the head 9 ahead. For facing 6 the
  // tail tip is at x 0 and the snout ends at 37.5, so the beast fills nearly the whole width.
  double bx = 20 - 3 * d.dx, by = 25 - d.dy;
  FillEllipse(cell, bx, by, 12, 7, m.main);
  for (int k = 0; k < 2; ++k) {
    double lx = bx - 7 + 14 * k;
    DrawLine(cell, lx, by + 4, lx + leg * (k ? 1 : -1), 38, m.second, 3);
  }
  DrawLine(cell, bx - 12 * d.dx, by - 2, bx - 17 * d.dx, by - 8, m.second, 2.5);  // tail
  double hx = 20 + 9 * d.dx, hy = 19 + 3 * d.dy;
  FillEllipse(cell, hx, hy, 7, 6.5, m.main);
  FillEllipse(cell, hx + 5 * d.dx, hy + 2, 3.5, 2.5, m.second);  // snout
  DrawBeastEars(cell, m, hx - 1 * d.dx, hy - 6);
  if (d.dy >= 0) {
    // A beast from the side shows one eye, so Dot stands in for DrawEyes, which would put two on a
    // downward diagonal.
    Dot(cell, hx + 2 * d.dx - 1, hy - 2, 2, m.eye);
  } else {
    Dot(cell, hx + 4 * d.dx - 1, hy - 3, 2, m.eye);
  }
}

void DrawBird(Image& cell, const MonsterLook& m, Dir d, int stage) {
  // Stage 0 is not a rest pose here: the wingtips are 6 pixels up, then level at stage 1 and 6
  // down at stage 2. DrawMonster passes 1 during an attack, which holds the wings level.
  double wing = stage == 0 ? -6 : stage == 1 ? 0 : 6;
  double cx = 20, cy = 22;
  FillPolygon(cell, {{cx - 6, cy - 2}, {cx - 17, cy + wing}, {cx - 8, cy + 5}}, m.second);
  FillPolygon(cell, {{cx + 6, cy - 2}, {cx + 17, cy + wing}, {cx + 8, cy + 5}}, m.second);
  FillEllipse(cell, cx - d.dx, cy + 2, 7, 8, m.main);
  FillPolygon(cell, {{cx - 3 - 6 * d.dx, cy + 8 - 2 * d.dy}, {cx + 3 - 6 * d.dx, cy + 8 - 2 * d.dy},
                     {cx - 8 * d.dx, cy + 14 - 6 * d.dy}}, m.second);  // tail feathers
  double hx = cx + 3 * d.dx, hy = cy - 7 + 2 * d.dy;
  FillEllipse(cell, hx, hy, 5.5, 5.5, m.main);
  DrawTrim(cell, m.trim, hx, hy - 5, m.main);
  if (!(d.dy < 0 && d.dx == 0)) {
    double bx = hx + 6 * d.dx, by = hy + 2 + 4 * d.dy;
    if (d.dx == 0) by = hy + 5;
    FillPolygon(cell, {{hx + 3 * d.dx - 2, hy + 1}, {hx + 3 * d.dx + 2, hy + 1}, {bx, by + 1}}, MakeRgb(240, 180, 40));
  }
  DrawEyes(cell, hx, hy - 1, 5.5, d, m.eye, false, 2);
  FillRect(cell, 16, 31, 2, 5, MakeRgb(240, 180, 40));
  FillRect(cell, 22, 31, 2, 5, MakeRgb(240, 180, 40));
}

void DrawGhost(Image& cell, const MonsterLook& m, Dir d, int stage) {
  double cy = 17 - (stage == 1 ? 2 : 0);
  Rgb body = Mix(m.main, 0xFFFFFF, 0.55);
  FillEllipse(cell, 20 + d.dx, cy, 11, 10, body);
  FillRect(cell, 9 + d.dx, static_cast<int>(cy), 22, 14, body);
  // Four bumps of radius 3 at a pitch of 6 meet edge to edge as a scalloped hem. Stage 2 slides
  // them 2 pixels sideways while the body stays put.
  for (int k = 0; k < 4; ++k) {
    double wx = 10 + d.dx + k * 6 + (stage == 2 ? 2 : 0);
    FillEllipse(cell, wx + 2, cy + 14, 3, 3, body);
  }
  // For facings 2 and 8 both ends have x 20, so the wisp is lost inside the body, which has the
  // same colour.
  DrawLine(cell, 20 - 12 * d.dx, cy + 4, 20 - 16 * d.dx, cy - 2, body, 3);  // trailing wisp
  DrawTrim(cell, m.trim, 20 + d.dx, cy - 10, m.main);
  DrawEyes(cell, 20 + 2 * d.dx, cy, 10, d, m.eye, false, 3);
  if (d.dy >= 0) FillEllipse(cell, 20 + 3 * d.dx, cy + 6, 2.5, 2, m.eye);
}

void DrawGolem(Image& cell, const MonsterLook& m, Dir d, int stage) {
  int leg = stage == 1 ? 2 : stage == 2 ? -2 : 0;
  // Clamping at 0 shortens the lifted leg without lengthening the other: stage 1 gives heights 5
  // and 7, stage 2 gives 7 and 5.
  FillRect(cell, 13, 31, 6, 7 - std::max(leg, 0), Shade(m.main, 0.6));
  FillRect(cell, 21, 31, 6, 7 - std::max(-leg, 0), Shade(m.main, 0.6));
  FillRect(cell, 10 + d.dx, 16, 20, 16, m.main);
  // Arms: the one on the facing side reaches forward.
  FillRect(cell, 6 + d.dx, 17 + leg, 4, 12, m.second);
  FillRect(cell, 30 + d.dx, 17 - leg, 4, 12, m.second);
  if (d.dx != 0) FillRect(cell, d.dx > 0 ? 30 : 4, 22 + 2 * d.dy, 6, 4, Shade(m.second, 1.1));
  // The head sits toward the facing; seen from behind a plate covers it.
  int hx = 14 + 3 * d.dx, hy = 5 + (d.dy > 0 ? 2 : d.dy < 0 ? -1 : 0);
  FillRect(cell, hx, hy, 12, 11, Shade(m.main, 1.1));
  FillRect(cell, 12 + d.dx, 20, 16, 2, Shade(m.main, 0.7));
  DrawTrim(cell, m.trim, hx + 6, hy, m.main);
  Rgb glow = MakeRgb(255, 230, 60);
  if (d.dy < 0 && d.dx == 0) {
    FillRect(cell, 16, 7, 8, 6, Shade(m.main, 0.75));
    FillRect(cell, 12, 18, 16, 3, Shade(m.main, 0.8));  // the back plate
  } else if (d.dx == 0) {
    FillRect(cell, hx + 2, hy + 4, 3, 3, glow);
    FillRect(cell, hx + 7, hy + 4, 3, 3, glow);
    FillRect(cell, hx + 3, hy + 9, 6, 1, Shade(m.main, 0.5));
  } else if (d.dy < 0) {
    FillRect(cell, d.dx > 0 ? hx + 9 : hx, hy + 3, 3, 3, glow);
  } else {
    FillRect(cell, d.dx > 0 ? hx + 6 : hx + 1, hy + 4, 5, 3, glow);
  }
}

void DrawOrb(Image& cell, const MonsterLook& m, Dir d, int stage) {
  double cy = 18 + (stage == 1 ? -1 : stage == 2 ? 1 : 0);
  // The strands go in first so that the ball covers their upper ends. Their lower ends shift by
  // -2, 0 and 2 pixels over the stages.
  for (int k = -1; k <= 1; ++k) DrawLine(cell, 20 + 5 * k, cy + 8, 20 + 6 * k + (stage - 1) * 2, 37, m.second, 2);
  FillEllipse(cell, 20, cy, 12, 12, m.main);
  DrawTrim(cell, m.trim, 20, cy - 11, m.main);
  if (d.dy < 0 && d.dx == 0) {
    DrawLine(cell, 12, cy - 3, 18, cy + 2, Shade(m.main, 0.6), 1);
    DrawLine(cell, 27, cy - 4, 22, cy + 3, Shade(m.main, 0.6), 1);
    return;
  }
  double ex = 20 + 6 * d.dx, ey = cy + 4 * d.dy - (d.dy < 0 ? 2 : 0);
  FillEllipse(cell, ex, ey, 6, 6, MakeRgb(250, 250, 250));
  FillEllipse(cell, ex + 2 * d.dx, ey + 2 * d.dy, 3, 3, m.eye);
}

void DrawSerpent(Image& cell, const MonsterLook& m, Dir d, int stage) {
  // Stages 0, 1 and 2 give -2, 0 and 2. The middle coil moves with the sway and the upper one
  // against it, while the base stays still.
  double sway = (stage - 1) * 2.0;
  FillEllipse(cell, 20 - 3 * d.dx, 33, 12, 5, m.second);
  FillEllipse(cell, 20 - 3 * d.dx + sway, 28, 9, 5, m.main);
  FillEllipse(cell, 20 - d.dx - sway, 22, 6, 5, m.second);
  double hx = 20 + 6 * d.dx, hy = 14 + 3 * d.dy;
  FillEllipse(cell, hx, hy, 6.5, 5, m.main);
  DrawTrim(cell, m.trim, hx, hy - 4, m.main);
  if (!(d.dy < 0 && d.dx == 0)) {
    double tx = hx + (d.dx ? 8 * d.dx : 0), ty = hy + (d.dx ? 1 : 0) + 7 * d.dy;
    DrawLine(cell, hx + 5 * d.dx, hy + 2 + 3 * d.dy, tx, ty + 2, MakeRgb(230, 40, 60), 1);
  }
  DrawEyes(cell, hx, hy - 1, 6, d, m.eye, false, 2);
}

void DrawInsect(Image& cell, const MonsterLook& m, Dir d, int stage) {
  int leg = stage == 1 ? 2 : stage == 2 ? -2 : 0;
  double ax = 20 - 7 * d.dx, ay = 25 - 6 * d.dy;
  if (d.dx == 0) ay = 25 - 6 * d.dy;
  // The middle leg moves against the outer two on its side and with the outer two on the other
  // side, so the legs work as two alternating groups of three.
  for (int k = -1; k <= 1; ++k) {
    DrawLine(cell, 20, 24 + 4 * k, 8, 24 + 4 * k + 3 + leg * (k == 0 ? -1 : 1), Shade(m.second, 0.7), 1.5);
    DrawLine(cell, 20, 24 + 4 * k, 32, 24 + 4 * k + 3 - leg * (k == 0 ? -1 : 1), Shade(m.second, 0.7), 1.5);
  }
  FillEllipse(cell, ax, ay, 8, 8, m.second);
  FillEllipse(cell, 20, 24, 6, 6, m.main);
  double hx = 20 + 8 * d.dx, hy = 24 + 8 * d.dy;
  FillEllipse(cell, hx, hy, 5.5, 5, m.main);
  DrawTrim(cell, m.trim, hx, hy - 4, m.main);
  DrawLine(cell, hx - 2, hy - 3, hx - 4 + 4 * d.dx, hy - 10 + 2 * d.dy, Shade(m.main, 0.5), 1);
  DrawLine(cell, hx + 2, hy - 3, hx + 4 + 4 * d.dx, hy - 10 + 2 * d.dy, Shade(m.main, 0.5), 1);
  DrawEyes(cell, hx, hy, 5.5, d, MakeRgb(250, 60, 40), false, 2);
}

}  // namespace

// Works in layers: the body, then the blow at attack stage 2, then the hurt tint over both. Stage
// means a walking frame, or the phase of the blow when attacking is set.
void DrawMonster(Image& img, int x, int y, const MonsterLook& look, int facing, int stage, bool attacking, bool hurt) {
  Dir d = FacingDir(facing);
  if (d.dx == 0 && d.dy == 0) return;
  Image cell = MakeImage(40, 40);
  if (look.body == 0) {
    HumanPose pose;
    pose.step = attacking ? 0 : stage;
    // Hurt stays off in the pose because the tint below serves all body plans; setting it here too
    // would tint people twice.
    pose.hurt = false;
    if (attacking) {
      pose.arms = stage == 0 ? Arms::kDown : Arms::kForward;
      pose.reach = stage == 0 ? -1 : stage == 1 ? 1 : 3;
      pose.weapon = stage == 2;
    }
    DrawHuman(cell, 0, 0, look.human, facing, pose);
  } else {
    // The body painters take no offset, so the lunge is made by blitting their picture shifted
    // along the facing: 2 back, 2 forward, then 3 forward. The outline follows the blit; people
    // need none here because DrawHuman adds its own.
    Image body = MakeImage(40, 40);
    int walkStage = attacking ? 1 : stage;
    switch (look.body) {
      case 1: DrawSlime(body, look, d, walkStage); break;
      case 2: DrawBeast(body, look, d, walkStage); break;
      case 3: DrawBird(body, look, d, walkStage); break;
      case 4: DrawGhost(body, look, d, walkStage); break;
      case 5: DrawGolem(body, look, d, walkStage); break;
      case 6: DrawOrb(body, look, d, walkStage); break;
      case 7: DrawSerpent(body, look, d, walkStage); break;
      default: DrawInsect(body, look, d, walkStage); break;
    }
    int shift = attacking ? (stage == 0 ? -2 : stage == 1 ? 2 : 3) : 0;
    Blit(cell, shift * d.dx, shift * d.dy, body, 0, 0, 40, 40, true);
    OutlineRegion(cell, 0, 0, 40, 40, kOutline);
  }
  if (attacking && stage == 2) {
    // The blow: a bright arc on the facing side.
    double ax = 20 + 14 * d.dx, ay = 22 + 13 * d.dy;
    Rgb slash = MakeRgb(255, 250, 200);
    // The strokes run across the facing. For facing 6 the first goes from (31, 27) to (31, 17) and
    // the second, further out, from (34, 26) to (34, 18).
    DrawLine(cell, ax - 5 * d.dy - 3 * d.dx, ay + 5 * d.dx - 3 * d.dy, ax + 5 * d.dy - 3 * d.dx,
             ay - 5 * d.dx - 3 * d.dy, slash, 2);
    DrawLine(cell, ax - 4 * d.dy, ay + 4 * d.dx, ax + 4 * d.dy, ay - 4 * d.dx, MakeRgb(255, 200, 60), 1.5);
  }
  if (hurt) {
    TintRegion(cell, 0, 0, 40, 40, MakeRgb(255, 30, 30), 0.5);
    DrawLine(cell, 3, 5, 8, 9, MakeRgb(255, 255, 255), 1);
    DrawLine(cell, 37, 5, 32, 9, MakeRgb(255, 255, 255), 1);
    DrawLine(cell, 2, 16, 7, 16, MakeRgb(255, 255, 255), 1);
    DrawLine(cell, 38, 16, 33, 16, MakeRgb(255, 255, 255), 1);
  }
  Blit(img, x, y, cell, 0, 0, 40, 40, true);
}

// ---- Spirits and weapons ----------------------------------------------------------

void DrawSpirit(Image& img, int x, int y, int variant, int facing, int stage) {
  Dir d = FacingDir(facing);
  if (d.dx == 0 && d.dy == 0) return;
  static const Rgb kBodies[12] = {0xF0D040, 0x60D0F0, 0xF080C0, 0x80F080, 0xC0A0F0, 0xF0A050,
                                  0xE0E0E0, 0x50B0A0, 0xF06060, 0xA0C0F0, 0xD0F070, 0xB08060};
  // Variant packs two choices: the colour in variant % 12 and the crest in variant / 12 % 4, so 29
  // gives colour 5 and the helmet. It must not be negative, because the remainder is used as an
  // index unchanged.
  Rgb body = kBodies[variant % 12];
  Rgb dark = Shade(body, 0.55);
  Image cell = MakeImage(40, 40);
  // The body backs off 2 pixels to leave room for the punch. At stage 2 with facing 6 the fist's
  // centre is at 18 + 15 = 33 and its edge at 36.2.
  double cx = 20 - 2 * d.dx, cy = 20 - 2 * d.dy;
  // A tapering tail in place of legs: a spirit floats.
  FillPolygon(cell, {{cx - 5, cy + 6}, {cx + 5, cy + 6}, {cx - 4 * d.dx, cy + 17}}, Shade(body, 0.8));
  FillEllipse(cell, cx, cy + 2, 7, 8, body);
  FillRect(cell, static_cast<int>(cx) - 7, static_cast<int>(cy) - 1, 14, 2, dark);
  double hx = cx + d.dx, hy = cy - 9;
  FillEllipse(cell, hx, hy, 5.5, 5.5, body);
  // Crest by variant: fin, horns, helmet or none.
  switch ((variant / 12) % 4) {
    case 0: FillPolygon(cell, {{hx - 2, hy - 4}, {hx + 2, hy - 4}, {hx, hy - 10}}, dark); break;
    case 1:
      DrawLine(cell, hx - 3, hy - 4, hx - 6, hy - 9, dark, 1.5);
      DrawLine(cell, hx + 3, hy - 4, hx + 6, hy - 9, dark, 1.5);
      break;
    case 2: FillRect(cell, static_cast<int>(hx) - 5, static_cast<int>(hy) - 6, 11, 3, dark); break;
    default: break;
  }
  DrawEyes(cell, hx, hy, 5.5, d, MakeRgb(30, 30, 90), false, 2);
  // The punching arm: shoulder to fist along the facing.
  double reach = stage == 0 ? 3 : stage == 1 ? 9 : 15;
  double sx = cx + 5 * d.dx, sy = cy - 1 + 3 * d.dy;
  double fx = cx + reach * d.dx, fy = cy + reach * d.dy;
  // Facing up or down, the fist moves 4 pixels to the right so that the arm is not in line with
  // the body's middle.
  if (d.dx == 0) fx = cx + 4;
  DrawLine(cell, sx, sy, fx, fy, body, 3.5);
  FillEllipse(cell, fx, fy, 3.2, 3.2, Shade(body, 1.15));
  if (stage == 2) {
    Rgb flash = MakeRgb(255, 255, 230);
    for (int k = 0; k < 4; ++k) {
      double a = k * 1.5708 + 0.7854;
      DrawLine(cell, fx + 3 * std::cos(a), fy + 3 * std::sin(a), fx + 7 * std::cos(a), fy + 7 * std::sin(a), flash, 1);
    }
  }
  OutlineRegion(cell, 0, 0, 40, 40, Shade(body, 0.35));
  Blit(img, x, y, cell, 0, 0, 40, 40, true);
}

void DrawWeaponSwing(Image& img, int x, int y, int facing, int stage, Rgb blade) {
  Dir d = FacingDir(facing);
  if (d.dx == 0 && d.dy == 0) return;
  Image cell = MakeImage(40, 40);
  // The blade turns from behind the shoulder to the facing over the stages.
  double base = std::atan2(static_cast<double>(d.dy), static_cast<double>(d.dx));
  // Y points down, so angles grow clockwise and the negative offsets hold the blade back
  // counterclockwise. For facing 6 the tip goes from about (23, 3) at stage 0 to (37, 20) at stage
  // 2.
  double ang = base + (stage == 0 ? -1.4 : stage == 1 ? -0.7 : 0.0);
  double hx = 20 + 4 * std::cos(ang), hy = 20 + 4 * std::sin(ang);
  double tx = 20 + 17 * std::cos(ang), ty = 20 + 17 * std::sin(ang);
  DrawLine(cell, hx, hy, tx, ty, blade, 3);
  DrawLine(cell, 20, 20, hx, hy, MakeRgb(120, 80, 40), 3);
  FillRect(cell, static_cast<int>(hx) - 2, static_cast<int>(hy) - 2, 4, 4, MakeRgb(200, 170, 60));
  if (stage == 2) {
    for (int k = 1; k <= 3; ++k) {
      // White pixels trail the blade in steps of 0.35 radians on the side it came from.
      double a = ang - 0.35 * k;
      PutPixel(cell, static_cast<int>(20 + 16 * std::cos(a)), static_cast<int>(20 + 16 * std::sin(a)), MakeRgb(255, 255, 255));
    }
  }
  OutlineRegion(cell, 0, 0, 40, 40, kOutline);
  Blit(img, x, y, cell, 0, 0, 40, 40, true);
}

}  // namespace standin
