// Painters of the stand-in art: each draws one picture into a cell of a sheet
// at (x, y). Facings are keypad digits (2 down, 8 up, 4 left, 6 right, 1, 3, 7,
// 9 the diagonals); steps are the walk cells A, B, C as 0, 1, 2.
#pragma once

#include <string_view>

#include "image.h"

namespace standin {

// ---- People and creatures ---------------------------------------------------

struct HumanLook {
  Rgb skin;
  Rgb hair;
  Rgb top;
  Rgb bottom;
  Rgb accent;  // scarf or belt: trails behind, so it shows the facing too
  int hairStyle;  // 0 short, 1 spiky, 2 long, 3 bald, 4 cap, 5 hood
  int extra;      // 0 none, 1 glasses, 2 horns, 3 halo, 4 mask
};

enum class Arms { kSwing, kForward, kUp, kOneUp, kDown, kCrossed };

struct HumanPose {
  int step = 0;            // 0, 1, 2: legs and arms of the walk cycle
  Arms arms = Arms::kSwing;
  int reach = 0;           // pixels the figure leans toward its facing
  int lift = 0;            // pixels above the ground (hops, floating)
  bool eyesClosed = false;
  bool hurt = false;       // red flash, pain lines
  bool weapon = false;     // a blade in the leading hand
};

struct Dir {
  int dx;
  int dy;
};
Dir FacingDir(int facing);
int FacingBlock(int facing);  // the sheet block 0..7 of a facing (2, 4, 8, 6, 1, 7, 3, 9)
extern const int kFacingsByBlock[8];

HumanLook HeroLook();
HumanLook PersonaLook();
void DrawHuman(Image& img, int x, int y, const HumanLook& look, int facing, const HumanPose& pose);
// A figure lying on the ground, head to the left (downed, asleep, fainted).
void DrawHumanLying(Image& img, int x, int y, const HumanLook& look, bool eyesClosed, Rgb tint, double tintAmount);

// Monster kinds: every kind gets its own look (body plan, colours, trim).
struct MonsterLook {
  int body;  // 0 humanoid, 1 slime, 2 beast, 3 bird, 4 ghost, 5 golem, 6 orb, 7 serpent, 8 insect
  Rgb main;
  Rgb second;
  Rgb eye;
  int trim;  // 0 none, 1 horns, 2 spikes, 3 crown, 4 ears
  HumanLook human;
};
// Looks follow the kind's race in the monster kind catalogue, which this
// builds once when the program has not built it yet.
MonsterLook LookOfMonsterKind(int kind);
void EnsureMonsterCatalogue();
// stage: 0, 1, 2 walk cells; for attacks 0 wind-up, 1 lunge, 2 strike.
void DrawMonster(Image& img, int x, int y, const MonsterLook& look, int facing, int stage, bool attacking,
                 bool hurt);

// A fighting spirit (the figures of DISCs and of monsters' parties): stage 0
// fist drawn back, 1 halfway, 2 fully out with an impact.
void DrawSpirit(Image& img, int x, int y, int variant, int facing, int stage);
// A blade swung by facing, stage 0..2.
void DrawWeaponSwing(Image& img, int x, int y, int facing, int stage, Rgb blade);

// ---- Things -------------------------------------------------------------------

// Item pictures by family; variant picks colours and details.
enum class Icon {
  kCoins, kDisc, kAmmo, kMemoryDisc, kStone, kBread, kApple, kMeat, kBottle, kHerb, kFrog, kDeadFrog, kBook,
  kScroll, kBox, kJar, kBag, kPot, kKey, kLamp, kMask, kCamera, kRing, kBomb, kCandy, kPhone, kCard, kEgg, kComic,
  kUnknownBox, kGun, kArrow, kPaper, kFlower, kCup, kSkull, kStatue, kShell, kHourglass, kFeather, kMagnet, kChestLike,
};
void DrawIcon(Image& img, int x, int y, Icon icon, int variant);

// Trap and floor-object pictures: symbol families on a floor plate.
enum class Mark {
  kPit, kSpikes, kArrow, kGas, kMine, kWarp, kAlarm, kSleep, kRust, kHunger, kFire, kIce, kThunder, kNet, kSlip,
  kStone, kEye, kMagnet, kHole, kSign, kStatue, kPillar, kBarrel, kChest, kCross, kGlass, kPainting, kBall,
};
void DrawTrapPicture(Image& img, int x, int y, Mark mark, int variant);

// Condition marks over a figure, frame 0..2.
enum class Cond {
  kSlow, kConfused, kNoRegen, kFlesh1, kFlesh2, kFlesh3, kParalysis, kScold, kRooted, kAttached, kOrder1, kOrder2,
  kBlind, kStun, kBadge, kHoldGrip, kHoldWeb, kHoldClaw, kDrain, kSleepBubble, kDeepSleepBubble,
};
void DrawCondition(Image& img, int x, int y, Cond cond, int frame);

// Effects. Burst: 64 by 64 frames 0..7, size 0 small, 1 middle, 2 large.
void DrawBurst(Image& img, int x, int y, int size, int frame, Rgb color);
void DrawSpark(Image& img, int x, int y, int frame, Rgb color);  // 40 by 40
void DrawProjectile(Image& img, int x, int y, int style, int frame, Rgb color);  // 40 by 40
void DrawRing(Image& img, int x, int y, int w, int h, int frame, Rgb color);

}  // namespace standin
