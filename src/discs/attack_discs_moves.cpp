// The later attack DISCs that move the hero, throw or pin monsters, or ask
// the player for a cell or a peer: the rolling ball (123), sending (124),
// gravity (126), the magnetic shot (127), the energy drop (134), the rope
// (135) and friction (142). Written in the steps of discs/disc_contract.h.
#include <array>
#include <cstring>
#include <string>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_contract.h"
#include "discs/disc_geometry.h"
#include "discs/disc_handlers.h"
#include "discs/discs_state.h"
#include "discs/workshop.h"
#include "effects/effect_rows_first.h"  // up: the gravity's picture
#include "effects/effect_rows_last.h"   // up: the rope's picture
#include "effects/effects_state.h"      // up: the shot's and the guard's pictures
#include "effects/overlay_protocol.h"   // up: plays the handlers' pictures
#include "effects/small_overlays.h"     // up: the ball's flight
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/play_frame.h"
#include "hero/turn_cycle.h"
#include "items/item_menus.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/item_names.h"
#include "items/thrown_hits.h"
#include "menus/menus_state.h"      // up: the peer list shown while the sending DISC asks
#include "monsters/monsters_state.h"
#include "monsters/shop_theft.h"
#include "netchat/netchat_state.h"  // up: the peers the sending DISC may choose
#include "render/darkness_minimap.h"  // up: the mini-map after the hero moved
#include "render/hero_sprite.h"       // up: the hero's poses
#include "render/render_state.h"      // up: the ball, the recoil and the lift
#include "run/run_state.h"

namespace {

using disc::Line;

// Our cries for the powers the texts name.
constexpr Line kFrictionCry0 = "床の手ざわりも 敵の視線も";
constexpr Line kFrictionCry1 = "この手で盗み取ってやるッ！";
constexpr Line kNothingHappened = "しかし何も起こらなかった…";

constexpr int kLeftFigureKind = 50;
constexpr int kPinFlag = 1 << 22;  // the mover keeps it standing, facing the hero
constexpr int kRollSteps = 10;
constexpr int kBallFloorEvent = 9;

bool InWalkArea(int x, int y) { return x >= kMinWalkX && x <= kMaxWalkX && y >= kMinWalkY && y <= kMaxWalkY; }

// One step of the hero along gHeroFacing as the ball and the slide take it:
// off the walking area he stays on his cell; the world is told he moved, and
// leaving the shop's goods unpaid raises the alarm.
void StepHeroAlongFacing() {
  int x = gHeroX + DirDx(gHeroFacing);
  int y = gHeroY + DirDy(gHeroFacing);
  if (!InWalkArea(x, y)) {
    x = gHeroX;
    y = gHeroY;
  }
  const int from = GridIndex(gHeroX, gHeroY);
  MoveHeroTo(x, y);
  if (gRoomMarks[from] != 0 && gRoomMarks[GridIndex(x, y)] == 0 && gThiefAlarm == 0) RaiseThiefAlarm();
}

// A wall cell inside the grid becomes corridor.
void DigCell(int x, int y) {
  if (InGrid(x, y) && gTileMap[GridIndex(x, y)] == kTileWall) gTileMap[GridIndex(x, y)] = kTileCorridor;
}

// The peer list of the sending DISC: true when a peer other than the hero was
// chosen (its slot in gNetSendSlot), false when the choice was cancelled.
bool ChoosePeer() {
  gPeerListOpen = 1;
  gNetSendSlot = 0;
  gListCursorY = 45;
  bool chosen = false;
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) break;
    if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      break;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      const int k = gNetSendSlot;
      const std::string name(gPeerNames[k], strnlen(gPeerNames[k], kPeerNameBytes));
      const std::string self(gNetNickname, strnlen(gNetNickname, kNetNicknameBytes));
      if (gPeers[k][4] != 0 && name != self) {
        PlaySoundEffect(212);
        chosen = true;
        break;
      }
    }
    if (ButtonPressed(kButtonDown)) {
      gNetSendSlot = gNetSendSlot == kPeerSlots - 1 ? 0 : gNetSendSlot + 1;
      gListCursorY = 45 + 22 * gNetSendSlot;
      PlaySoundEffect(100);
      PresentFrames(2);
    }
    if (ButtonPressed(kButtonUp)) {
      gNetSendSlot = gNetSendSlot == 0 ? kPeerSlots - 1 : gNetSendSlot - 1;
      gListCursorY = 45 + 22 * gNetSendSlot;
      PlaySoundEffect(100);
      PresentFrames(2);
    }
  }
  gPeerListOpen = 0;
  return chosen;
}

// A question of one line, 4 frames, the key.
void Ask(const char* line) {
  PostMessageReplace(1, line);
  PresentFrames(4);
  WaitForConfirmKey();
}

// The monster standing on (x, y) by the records: the highest slot of a kind
// there, 0 for none.
int HighestSlotOn(int x, int y) {
  int found = 0;
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s)
    if (gMonsters[s].kind != 0 && gMonsters[s].x == x && gMonsters[s].y == y) found = s;
  return found;
}

// One value of the drop cell moved by `d` within 1..7; true when it moved.
bool MoveDropValue(uint8_t& v, int d) {
  const int next = v + d;
  if (d == 0 || next < 1 || next > 7) return false;
  v = static_cast<uint8_t>(next);
  return true;
}

}  // namespace

void ActivateDiscPlayerBall(int32_t) {
  disc::Pay(123);
  gHeroActionSprite = 123;
  gUseItemPose = 0;
  gPlayerBallState = 1;
  gPlayerBallPhase = 0;
  PresentFrames(25);
  gFlightX = gHeroX;
  gFlightY = gHeroY;
  gHeroRecoilOn = 1;
  gMessageVisible = 0;
  PresentFrame();
  gEffectFrameX = gFacingToSpriteRow[gHeroFacing % 10] * 40;
  // The hits are the ball's, whatever the bag holds after paying.
  gSelItemKind = 123;
  gPlayerBallState = 3;
  gShotInFlight = 1;
  const int dx = DirDx(gHeroFacing);
  const int dy = DirDy(gHeroFacing);
  const bool fenced = gFloorEventState == kBallFloorEvent;
  for (int step = 0; step < kRollSteps; ++step) {
    gScanPrevX = gHeroX;
    gScanPrevY = gHeroY;
    if (fenced && TileAt(gHeroX + dx, gHeroY + dy) == kTileWall) break;
    StepHeroAlongFacing();
    const int x = gHeroX;
    const int y = gHeroY;
    DigCell(x, y);
    // What lies in the ball's way is crushed, record and grid.
    if (const int item = FloorItemAt(x, y)) ClearFloorItem(item);
    if (!fenced && dx != 0 && dy != 0) {
      const int l = x - 1 < kMinWalkX ? kMinWalkX : x - 1;
      const int r = x + 1 > kMaxWalkX ? kMaxWalkX : x + 1;
      const int d = y + 1 > kMaxWalkY ? kMaxWalkY : y + 1;
      const int u = y - 1 < kMinWalkY ? kMinWalkY : y - 1;
      DigCell(l, y);
      DigCell(r, y);
      DigCell(x, d);
      DigCell(x, u);
    }
    gFlightX = x;
    gFlightY = y;
    if (LiveMonsterAt(x, y) != 0) ResolveThrownItemHit();
    PresentFrame();
    BuildMiniMap();
  }
  gShotInFlight = 0;
  gPlayerBallState = 2;
  gPlayerBallPhase = 0;
  UpdateAfterHeroMove();
  PresentFrames(16);
  gPlayerBallState = 0;
  disc::CloseWithoutPause();
}

void ActivateDiscSendItem(int32_t) {
  // The use is paid by the sending itself, once an item has gone.
  bool toPeer = false;
  if (gNetMode == 2) {
    Ask("誰に送りますか？");
    toPeer = ChoosePeer();
    if (toPeer) Ask("どれを送りますか？");
  }
  if (!toPeer) {
    Ask("どれを倉庫に送りますか？");
    gStorageSendDirect = 1;
  }
  OpenWorkshopList(gStorageSendSelect);
}

void ActivateDiscGravityFlip(int32_t) {
  disc::Pay(126);
  PostMessageReplace(1, "ガルネオを中心に重力が変わる！");
  WaitForConfirmKey();
  gHeroFacing = 2;
  PlaySoundEffect(161);
  PlayOverlaySteps(gGravityFxStep, 30);
  static constexpr int kOrder[] = {2, 8, 4, 6, 1, 3, 7, 9};
  bool moved = false;
  const int object = gHeroActionSprite;
  for (int dir : kOrder) {
    const int x = ClampX(gHeroX + DirDx(dir));
    const int y = ClampY(gHeroY + DirDy(dir));
    const int slot = HighestSlotOn(x, y);
    if (slot == 0) continue;
    // Two records on one cell: the grid names the one that is thrown.
    gMonsterGrid[GridIndex(x, y)] = slot;
    gMonsters[slot].sleep = 0;
    gBlownAway = 1;
    gFlightX = x;
    gFlightY = y;
    gTargetMonster = slot;
    gHeroFacing = static_cast<uint8_t>(dir);
    gGravityKnockActive = 1;
    gHeroActionSprite = 126;
    ResolveThrownItemHit();
    gHeroActionSprite = object;
    gGravityKnockActive = 0;
    gBlownAway = 0;
    moved = true;
  }
  gHeroFacing = 2;
  if (moved) {
    PostMessageReplace(1, "重力はわたしの肉体に対し", "逆転して落ちるッ！");
    ReleaseHeroHold();
  } else {
    PostMessageReplace(1, kNothingHappened.c_str());
  }
  disc::Close(20);
}

void ActivateDiscMagnetField(int32_t star) {
  disc::Pay(127);
  disc::TakeStar(star);
  const bool boosted = disc::ShowBoostPage();
  PresentFrames(10);
  int hit = 0;
  {
    OverlayScope<int32_t> scope(3, gFxCellX);
    gFxPointY = 2680;
    gFxCellStep = 7;
    gFxCellSheet = gStarEffect;
    gFxPointX = gFacingToSpriteRow[gHeroFacing % 10] * 120 + 80;
    int x = gHeroX;
    int y = gHeroY;
    for (int i = 0; i < 5; ++i) {
      x += DirDx(gHeroFacing);
      y += DirDy(gHeroFacing);
      gFxCellX = (x - gHeroX + 4) * 40;
      gFxCellY = (y - gHeroY) * 40 + 150;
      PresentFrames(2);
      // Off the grid is wall.
      if (TileAt(x, y) == kTileWall) break;
      hit = LiveMonsterAt(x, y);
      if (hit != 0) break;
    }
    gFxPointX = gFxPointY = gFxCellStep = gFxCellSheet = gFxCellY = 0;
  }
  if (hit != 0) {
    MonsterRecord& m = gMonsters[hit];
    m.sleep = 0;
    if (boosted) {
      m.stunTurns = 99;
    } else {
      m.flags |= kPinFlag;
    }
    PostMessageReplace(1, "ｵﾒｪらは もうこの磁界の中じゃあ", "なにやっても無駄なんだよｫｵｵｵｵｵ");
    PlaySoundEffect(105);
    ReleaseHeroHold();
  } else {
    PostMessageReplace(1, kNothingHappened.c_str());
  }
  disc::Close(20);
}

void ActivateDiscScreenEffect134(int32_t) {
  disc::Pay(134);
  gDropCellCol = gDropCellRow = 4;
  for (int z = 1; z <= 9; ++z) {
    gZoomLevel = static_cast<uint8_t>(z);
    PresentFrames(3);
  }
  // The cell is chosen; there is no way back.
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) break;
    int dx = 0;
    int dy = 0;
    if (ButtonPressed(kButtonLeft)) dx = -1;
    if (ButtonPressed(kButtonRight)) dx = 1;
    if (ButtonPressed(kButtonUp)) dy = -1;
    if (ButtonPressed(kButtonDown)) dy = 1;
    if (gKeyCounters[kKeyHome] == 1) dx = -1, dy = -1;
    if (gKeyCounters[kKeyPageUp] == 1) dx = 1, dy = -1;
    if (gKeyCounters[kKeyEnd] == 1) dx = -1, dy = 1;
    if (gKeyCounters[kKeyPageDown] == 1) dx = 1, dy = 1;
    const bool movedCol = MoveDropValue(gDropCellCol, dx);
    const bool movedRow = MoveDropValue(gDropCellRow, dy);
    if (movedCol || movedRow) PlaySoundEffect(100);
    if (ButtonPressed(kButtonConfirm)) {
      if (gDropCellCol != 4 || gDropCellRow != 4) break;
      PlaySoundEffect(163);
    }
  }
  PlaySoundEffect(231);
  gHeroProtected = 1;
  disc::CloseWithoutPause();
}

void ActivateDiscRopeMove(int32_t) {
  disc::Pay(135);
  gFlyOffVariant = 1;
  gOverlaySelector = 1;
  const int range = gResonanceKind == 179 ? 13 : 5;
  const int dx = DirDx(gHeroFacing);
  const int dy = DirDy(gHeroFacing);
  DiscCell target{gHeroX, gHeroY};
  bool found = false;
  for (int i = 1; i <= range; ++i) {
    const int x = gHeroX + dx * i;
    const int y = gHeroY + dy * i;
    // Water does not stop the rope; off the grid is wall.
    if (TileAt(x, y) == kTileWall || LiveMonsterAt(x, y) != 0) {
      found = true;
      break;
    }
    target = {x, y};
  }
  if (!found) {
    gOverlaySelector = 0;
    gFlyOffVariant = 0;
    PostMessageReplace(1, "しかしロープが届かなかった･･･");
    return disc::CloseWithoutPause();
  }
  const uint8_t facing = gHeroFacing;
  gHeroFacing = 2;
  PresentFrames(3);
  PostMessageReplace(1, "『ﾛｰﾌﾟの距離だけは肉体を", "　　バラバラにして移動できる』");
  WaitForConfirmKey();
  PlaySoundEffect(218);
  gHeroLiftPx = 200;
  for (int step = 1; step <= 21; ++step) {
    gFlyOffStep = static_cast<uint8_t>(step);
    if (step >= 5) gHeroHidden = 1;
    gHitFxFront = 0;
    PresentFrame();
    gHeroLiftPx -= 20;
  }
  gFlyOffStep = 0;
  PresentFrames(20);
  gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 0;
  gHeroX = static_cast<uint8_t>(target.x);
  gHeroY = static_cast<uint8_t>(target.y);
  gHeroCellMark[GridIndex(target.x, target.y)] = 1;
  gHeroRoom = static_cast<uint8_t>(TileAt(target.x, target.y));
  for (RoomRecord& room : gRooms) room.lastExit = 0;
  gHeroLiftPx = -200;
  for (int step = 21; step >= 1; --step) {
    gFlyOffStep = static_cast<uint8_t>(step);
    if (step < 4) gHeroHidden = 0;
    PresentFrame();
    gHeroLiftPx += 20;
  }
  gFlyOffStep = 0;
  gHeroHidden = 0;
  gHeroLiftPx = 0;
  gOverlaySelector = 0;
  gHeroFacing = facing;
  PresentFrames(20);
  gFlyOffVariant = 0;
  disc::CloseWithoutPause();
}

void ActivateDiscStealFriction(int32_t) {
  disc::Pay(142);
  enum { kNothing, kObstacle, kMonster } found = kNothing;
  int free = 0;
  int slot = 0;
  LineScan scan;
  for (int i = 0; i < 20; ++i) {
    const DiscCell c = scan.Step();
    const int tile = TileAt(c.x, c.y);
    slot = LiveMonsterAt(c.x, c.y);
    if (slot != 0 && gMonsters[slot].kind != kLeftFigureKind) {
      found = kMonster;
      break;
    }
    if (tile == kTileWall || tile == kTileWater) {
      found = kObstacle;
      break;
    }
    ++free;
  }
  PostMessageReplace(1, kFrictionCry0.c_str(), kFrictionCry1.c_str());
  WaitForConfirmKey();
  {
    OverlayScope<int32_t> scope(2, gGuardFxStep);
    const int end = (free + 1 < 5 ? free + 1 : 5) * 40;
    int last = 2;
    for (int v = 2; v < end; ++v) {
      gGuardFxStep = last = v;
      PresentFrame();
    }
    // The glow's far end: the drawer takes the thousand back off.
    for (int i = 0; i < 5; ++i) {
      gGuardFxStep = last + 1000;
      PresentFrame();
    }
  }
  PlaySoundEffect(109);
  if (found == kObstacle) {
    PostMessageReplace(1, "床の摩擦を奪った！");
    for (int i = 0; i < free; ++i) {
      StepHeroAlongFacing();
      for (int v = 1; v <= 4; ++v) {
        gStealFrictionPose = static_cast<uint8_t>(v);
        PresentFrame();
      }
      BuildMiniMap();
    }
    gStealFrictionPose = 0;
  } else if (found == kMonster) {
    MonsterRecord& m = gMonsters[slot];
    if (m.sleep == 99) m.sleep = 0;
    m.stunTurns = 0;
    m.blindTurns = 1;
    PlaySoundEffect(153);
    const int shown = m.kind == 97 && m.kindParam > 0 ? m.kindParam : m.kind;
    const std::string line = FormatItemText("%s の", MonsterKindAt(shown).name);
    PostMessageReplace(1, line.c_str(), "視力を奪った！");
  } else {
    PostMessageReplace(1, "何も起こらなかった…");
  }
  disc::CloseWithoutPause();
}
