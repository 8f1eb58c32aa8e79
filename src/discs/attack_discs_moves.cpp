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
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "hero/after_move.h"
#include "items/item_menus.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/item_names.h"
#include "items/thrown_hits.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "monsters/shop_theft.h"
#include "run/netchat_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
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
// While the floor event holds this value the rolling ball respects walls: it stops in front of one
// instead of breaking through, and a diagonal roll leaves the side cells undug.
constexpr int kBallFloorEvent = 9;

bool InWalkArea(int x, int y) { return x >= kMinWalkX && x <= kMaxWalkX && y >= kMinWalkY && y <= kMaxWalkY; }

// One step of the hero along gHeroState.heroFacing as the ball and the slide take it:
// off the walking area he stays on his cell; the world is told he moved, and
// leaving the shop's goods unpaid raises the alarm.
void StepHeroAlongFacing() {
  // The sum is held in an int so that a step past the low edge gives a negative number that
  // InWalkArea can refuse, before anything is written back to the hero.
  int x = gHeroState.heroX + DirDx(gHeroState.heroFacing);
  int y = gHeroState.heroY + DirDy(gHeroState.heroFacing);
  if (!InWalkArea(x, y)) {
    x = gHeroState.heroX;
    y = gHeroState.heroY;
  }
  // The index of the old cell has to be taken before MoveHeroTo, since the hero's coordinates name
  // the new cell afterwards.
  const int from = GridIndex(gHeroState.heroX, gHeroState.heroY);
  MoveHeroTo(x, y);
  // The alarm needs a marked cell behind and an unmarked one ahead. A hero held at the edge has
  // the same cell at both ends, so he cannot set it off, and an alarm already raised is not raised
  // again.
  if (gFloorState.roomMarks[from] != 0 && gFloorState.roomMarks[GridIndex(x, y)] == 0 && gMonsterState.thiefAlarm == 0) RaiseThiefAlarm();
}

// A wall cell inside the grid becomes corridor.
void DigCell(int x, int y) {
  // InGrid is tested first so that no index is formed for a cell outside the map. Water, room
  // floor and corridor keep their tile.
  if (InGrid(x, y) && gFloorState.tileMap[GridIndex(x, y)] == kTileWall) gFloorState.tileMap[GridIndex(x, y)] = kTileCorridor;
}

// The peer list of the sending DISC: true when a peer other than the hero was
// chosen (its slot in gChatState.netSendSlot), false when the choice was cancelled.
bool ChoosePeer() {
  gMenuState.peerListOpen = 1;
  gChatState.netSendSlot = 0;
  // The cursor stands 22 pixels lower for each slot, starting at 45: slot 0 is at 45, slot 3 at
  // 111. The slot and the cursor must change together, as the two key branches below do.
  gItemState.listCursorY = 45;
  bool chosen = false;
  for (;;) {
    PresentFrame();
    // A nonzero result ends the list with nothing chosen, so the caller goes on as after a cancel.
    if (PumpModalFrame() != 0) break;
    if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      break;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      const int k = gChatState.netSendSlot;
      // The names sit in fixed-size arrays, so their length is bounded by the array size in case
      // no terminator is present.
      const std::string name(gChatState.peerNames[k], strnlen(gChatState.peerNames[k], kPeerNameBytes));
      const std::string self(gChatState.netNickname, strnlen(gChatState.netNickname, kNetNicknameBytes));
      // A slot whose element 4 is zero, or one that bears the player's own nickname, is passed
      // over without a sound and the list stays open.
      if (gChatState.peers[k][4] != 0 && name != self) {
        PlaySoundEffect(212);
        chosen = true;
        break;
      }
    }
    if (ButtonPressed(kButtonDown)) {
      gChatState.netSendSlot = gChatState.netSendSlot == kPeerSlots - 1 ? 0 : gChatState.netSendSlot + 1;
      gItemState.listCursorY = 45 + 22 * gChatState.netSendSlot;
      PlaySoundEffect(100);
      PresentFrames(2);
    }
    if (ButtonPressed(kButtonUp)) {
      gChatState.netSendSlot = gChatState.netSendSlot == 0 ? kPeerSlots - 1 : gChatState.netSendSlot - 1;
      gItemState.listCursorY = 45 + 22 * gChatState.netSendSlot;
      PlaySoundEffect(100);
      PresentFrames(2);
    }
  }
  gMenuState.peerListOpen = 0;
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
  // The loop runs on after a match, so with records in slots 2 and 5 on the same cell the answer
  // is 5. Records of kind 0 are skipped even if their coordinates fit.
  int found = 0;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (gFloorState.monsters[s].kind != 0 && gFloorState.monsters[s].x == x && gFloorState.monsters[s].y == y) found = s;
  return found;
}

// One value of the drop cell moved by `d` within 1..7; true when it moved.
bool MoveDropValue(uint8_t& v, int d) {
  // The sum is an int, so it is checked before it is narrowed: 1 moved by -1 gives 0 and 7 moved
  // by 1 gives 8, and both are refused with the value left as it was.
  const int next = v + d;
  if (d == 0 || next < 1 || next > 7) return false;
  v = static_cast<uint8_t>(next);
  return true;
}

}  // namespace

// Rolls the hero up to ten cells along his facing. He really moves cell by cell, and at each one
// the wall is dug, a floor item removed and a monster hit, before the frame and the small map are
// drawn. The after-move update runs once, when the roll is over.
void ActivateDiscPlayerBall(int32_t) {
  disc::Pay(123);
  gHeroState.heroActionSprite = 123;
  gRenderState.useItemPose = 0;
  gRenderState.playerBallState = 1;
  gRenderState.playerBallPhase = 0;
  PresentFrames(25);
  gHeroState.flightX = gHeroState.heroX;
  gHeroState.flightY = gHeroState.heroY;
  gRenderState.heroRecoilOn = 1;
  gFrameState.messageVisible = 0;
  PresentFrame();
  gEffectState.effectFrameX = gRunState.facingToSpriteRow[gHeroState.heroFacing % 10] * 40;
  // The hits are the ball's, whatever the bag holds after paying.
  gItemState.selItemKind = 123;
  gRenderState.playerBallState = 3;
  gEffectState.shotInFlight = 1;
  const int dx = DirDx(gHeroState.heroFacing);
  const int dy = DirDy(gHeroState.heroFacing);
  // Read once before the roll, so the rule about walls holds for the whole of it.
  const bool fenced = gFloorState.floorEventState == kBallFloorEvent;
  for (int step = 0; step < kRollSteps; ++step) {
    // The cell being left is noted before the step changes the hero's coordinates.
    gDiscState.scanPrevX = gHeroState.heroX;
    gDiscState.scanPrevY = gHeroState.heroY;
    // The look ahead comes before the step, so on a fenced floor the hero ends on the last open
    // cell.
    if (fenced && TileAt(gHeroState.heroX + dx, gHeroState.heroY + dy) == kTileWall) break;
    StepHeroAlongFacing();
    const int x = gHeroState.heroX;
    const int y = gHeroState.heroY;
    DigCell(x, y);
    // What lies in the ball's way is crushed, record and grid.
    if (const int item = FloorItemAt(x, y)) ClearFloorItem(item);
    // A diagonal step touches the previous cell only at a corner, so the four straight neighbours
    // are opened too and the track is joined edge to edge. From (9,9) to (10,10) this digs (9,10),
    // (11,10), (10,11) and (10,9). At the border a neighbour is clamped back into the walking
    // area.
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
    // The hit routine takes no arguments, so the flight cell has to be brought up to the ball's
    // place before it is called.
    gHeroState.flightX = x;
    gHeroState.flightY = y;
    if (LiveMonsterAt(x, y) != 0) ResolveThrownItemHit();
    PresentFrame();
    gPictureSeams.buildMiniMap();
  }
  gEffectState.shotInFlight = 0;
  gRenderState.playerBallState = 2;
  gRenderState.playerBallPhase = 0;
  UpdateAfterHeroMove();
  PresentFrames(16);
  gRenderState.playerBallState = 0;
  disc::CloseWithoutPause();
}

// With netMode 2 the player is first asked for a peer. Cancelling that choice does not end the
// DISC but leads to the storage question, and both ways then open the same item list.
void ActivateDiscSendItem(int32_t) {
  // The use is paid by the sending itself, once an item has gone.
  bool toPeer = false;
  if (gChatState.netMode == 2) {
    Ask("誰に送りますか？");
    toPeer = ChoosePeer();
    if (toPeer) Ask("どれを送りますか？");
  }
  if (!toPeer) {
    Ask("どれを倉庫に送りますか？");
    // Set on the storage path alone. On the peer path the target is the slot that ChoosePeer left
    // in netSendSlot.
    gItemState.storageSendDirect = 1;
  }
  OpenWorkshopList(gItemState.storageSendSelect);
}

// Throws the monsters off the eight cells round the hero by turning him to each cell in turn and
// running the thrown-item hit with him facing that way. The DISC is paid even when nobody stands
// there.
void ActivateDiscGravityFlip(int32_t) {
  disc::Pay(126);
  PostMessageReplace(1, "ガルネオを中心に重力が変わる！");
  WaitForConfirmKey();
  gHeroState.heroFacing = 2;
  PlaySoundEffect(161);
  PlayOverlaySteps(gEffectState.gravityFxStep, 30);
  // Direction 5 is absent because it would be the hero's own cell. The records are searched afresh
  // for each direction, so a later search sees the positions left by earlier throws.
  static constexpr int kOrder[] = {2, 8, 4, 6, 1, 3, 7, 9};
  bool moved = false;
  // The sprite is swapped to 126 for each throw and put back from this copy straight afterwards.
  const int object = gHeroState.heroActionSprite;
  for (int dir : kOrder) {
    const int x = ClampX(gHeroState.heroX + DirDx(dir));
    const int y = ClampY(gHeroState.heroY + DirDy(dir));
    const int slot = HighestSlotOn(x, y);
    if (slot == 0) continue;
    // Two records on one cell: the grid names the one that is thrown.
    gFloorState.monsterGrid[GridIndex(x, y)] = slot;
    gFloorState.monsters[slot].sleep = 0;
    // These flags and the target fields are the input of the hit routine. The two flags are
    // cleared again after each throw, so they do not reach hits that have nothing to do with
    // gravity.
    gItemState.blownAway = 1;
    gHeroState.flightX = x;
    gHeroState.flightY = y;
    gHeroState.targetMonster = slot;
    gHeroState.heroFacing = static_cast<uint8_t>(dir);
    gItemState.gravityKnockActive = 1;
    gHeroState.heroActionSprite = 126;
    ResolveThrownItemHit();
    gHeroState.heroActionSprite = object;
    gItemState.gravityKnockActive = 0;
    gItemState.blownAway = 0;
    moved = true;
  }
  // The loop leaves the hero turned towards the last monster thrown, so his facing is set back to
  // the one the effect began with.
  gHeroState.heroFacing = 2;
  if (moved) {
    PostMessageReplace(1, "重力はわたしの肉体に対し", "逆転して落ちるッ！");
    ReleaseHeroHold();
  } else {
    PostMessageReplace(1, kNothingHappened.c_str());
  }
  disc::Close(20);
}

// Sends an effect up to five cells along the facing and pins the first live monster met. An
// ordinary use sets the pin flag, a boosted one gives 99 turns of stun instead; either wakes the
// monster.
void ActivateDiscMagnetField(int32_t star) {
  disc::Pay(127);
  disc::TakeStar(star);
  const bool boosted = disc::ShowBoostPage();
  PresentFrames(10);
  int hit = 0;
  {
    OverlayScope<int32_t> scope(3, gEffectState.fxCellX);
    gEffectState.fxPointY = 2680;
    gEffectState.fxCellStep = 7;
    gEffectState.fxCellSheet = gRenderState.starEffect;
    // The picture column follows from the facing's sprite row: row 2 gives 2 * 120 + 80 = 320.
    gEffectState.fxPointX = gRunState.facingToSpriteRow[gHeroState.heroFacing % 10] * 120 + 80;
    int x = gHeroState.heroX;
    int y = gHeroState.heroY;
    for (int i = 0; i < 5; ++i) {
      x += DirDx(gHeroState.heroFacing);
      y += DirDy(gHeroState.heroFacing);
      // The hero's own column lies at 160, so the first cell to his right is drawn at x 200. The
      // vertical base is 150, which puts the cell below him at 190.
      gEffectState.fxCellX = (x - gHeroState.heroX + 4) * 40;
      gEffectState.fxCellY = (y - gHeroState.heroY) * 40 + 150;
      // The frames come before the tests, so the effect is also seen on the wall or monster that
      // stops it. A stop at a wall leaves hit at 0.
      PresentFrames(2);
      // Off the grid is wall.
      if (TileAt(x, y) == kTileWall) break;
      hit = LiveMonsterAt(x, y);
      if (hit != 0) break;
    }
    // The scope was given fxCellX alone, so the other fields of this effect are cleared by hand.
    gEffectState.fxPointX = gEffectState.fxPointY = gEffectState.fxCellStep = gEffectState.fxCellSheet = gEffectState.fxCellY = 0;
  }
  if (hit != 0) {
    MonsterRecord& m = gFloorState.monsters[hit];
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

// Zooms out in nine stages, lets the player move a mark over a 7 by 7 field, and ends with the
// hero protected. The centre (4,4) cannot be confirmed.
void ActivateDiscScreenEffect134(int32_t) {
  disc::Pay(134);
  gDiscState.dropCellCol = gDiscState.dropCellRow = 4;
  for (int z = 1; z <= 9; ++z) {
    gDiscState.zoomLevel = static_cast<uint8_t>(z);
    PresentFrames(3);
  }
  // The cell is chosen; there is no way back.
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) break;
    int dx = 0;
    int dy = 0;
    // Later tests override earlier ones: left and right together count as right, and a diagonal
    // key replaces both values.
    if (ButtonPressed(kButtonLeft)) dx = -1;
    if (ButtonPressed(kButtonRight)) dx = 1;
    if (ButtonPressed(kButtonUp)) dy = -1;
    if (ButtonPressed(kButtonDown)) dy = 1;
    if (gFrameState.keyCounters[kKeyHome] == 1) dx = -1, dy = -1;
    if (gFrameState.keyCounters[kKeyPageUp] == 1) dx = 1, dy = -1;
    if (gFrameState.keyCounters[kKeyEnd] == 1) dx = -1, dy = 1;
    if (gFrameState.keyCounters[kKeyPageDown] == 1) dx = 1, dy = 1;
    // Column and row move independently, so a diagonal at column 7 still changes the row. Both
    // calls are made before the sound test, because a call inside the || would be skipped once the
    // first had succeeded.
    const bool movedCol = MoveDropValue(gDiscState.dropCellCol, dx);
    const bool movedRow = MoveDropValue(gDiscState.dropCellRow, dy);
    if (movedCol || movedRow) PlaySoundEffect(100);
    if (ButtonPressed(kButtonConfirm)) {
      if (gDiscState.dropCellCol != 4 || gDiscState.dropCellRow != 4) break;
      PlaySoundEffect(163);
    }
  }
  PlaySoundEffect(231);
  gHeroState.heroProtected = 1;
  disc::CloseWithoutPause();
}

// Pulls the hero along his facing to the last free cell before a wall or a live monster. With
// nothing to catch on within range he stays put, though the DISC is already paid.
void ActivateDiscRopeMove(int32_t) {
  disc::Pay(135);
  gEffectState.flyOffVariant = 1;
  gEffectState.overlaySelector = 1;
  const int range = gDiscState.resonanceKind == 179 ? 13 : 5;
  const int dx = DirDx(gHeroState.heroFacing);
  const int dy = DirDy(gHeroState.heroFacing);
  // Starts as the hero's own cell and trails the scan by one: a wall four cells away gives the
  // cell at three, and a wall right beside him gives the cell he stands on.
  DiscCell target{gHeroState.heroX, gHeroState.heroY};
  bool found = false;
  for (int i = 1; i <= range; ++i) {
    const int x = gHeroState.heroX + dx * i;
    const int y = gHeroState.heroY + dy * i;
    // Water does not stop the rope; off the grid is wall.
    if (TileAt(x, y) == kTileWall || LiveMonsterAt(x, y) != 0) {
      found = true;
      break;
    }
    target = {x, y};
  }
  if (!found) {
    gEffectState.overlaySelector = 0;
    gEffectState.flyOffVariant = 0;
    PostMessageReplace(1, "しかしロープが届かなかった･･･");
    return disc::CloseWithoutPause();
  }
  // The facing is kept for the end because the animation turns the hero to 2. The direction of the
  // rope was worked out earlier and is not affected.
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  PresentFrames(3);
  PostMessageReplace(1, "『ﾛｰﾌﾟの距離だけは肉体を", "　　バラバラにして移動できる』");
  WaitForConfirmKey();
  PlaySoundEffect(218);
  // The lift drops by 20 a frame from 200, so the hero disappears at step 5 with a lift of 120.
  // The return runs the same steps backwards from -200 and shows him again at step 3, with a lift
  // of 160.
  gRenderState.heroLiftPx = 200;
  for (int step = 1; step <= 21; ++step) {
    gEffectState.flyOffStep = static_cast<uint8_t>(step);
    if (step >= 5) gHeroState.heroHidden = 1;
    gEffectState.hitFxFront = 0;
    PresentFrame();
    gRenderState.heroLiftPx -= 20;
  }
  gEffectState.flyOffStep = 0;
  PresentFrames(20);
  // The old mark is cleared while the hero's coordinates still name the old cell; in the other
  // order the new mark would be wiped and the old one left behind.
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
  gHeroState.heroX = static_cast<uint8_t>(target.x);
  gHeroState.heroY = static_cast<uint8_t>(target.y);
  gFloorState.heroCellMark[GridIndex(target.x, target.y)] = 1;
  // The hero's room number is the tile value of the cell he lands on.
  gHeroState.heroRoom = static_cast<uint8_t>(TileAt(target.x, target.y));
  for (RoomRecord& room : gFloorState.rooms) room.lastExit = 0;
  gRenderState.heroLiftPx = -200;
  for (int step = 21; step >= 1; --step) {
    gEffectState.flyOffStep = static_cast<uint8_t>(step);
    if (step < 4) gHeroState.heroHidden = 0;
    PresentFrame();
    gRenderState.heroLiftPx += 20;
  }
  gEffectState.flyOffStep = 0;
  gHeroState.heroHidden = 0;
  // The loop leaves the lift at 220, so it has to be set to zero for normal drawing.
  gRenderState.heroLiftPx = 0;
  gEffectState.overlaySelector = 0;
  gHeroState.heroFacing = facing;
  PresentFrames(20);
  gEffectState.flyOffVariant = 0;
  disc::CloseWithoutPause();
}

// Looks along the line for up to twenty cells and acts on what it meets first: a wall or water
// makes the hero slide up to it, a monster is blinded, and neither gives the message that nothing
// happened.
void ActivateDiscStealFriction(int32_t) {
  disc::Pay(142);
  enum { kNothing, kObstacle, kMonster } found = kNothing;
  // Counts the open cells before whatever stops the scan, and sets both the length of the glow and
  // the length of the slide.
  int free = 0;
  int slot = 0;
  LineScan scan;
  for (int i = 0; i < 20; ++i) {
    const DiscCell c = scan.Step();
    const int tile = TileAt(c.x, c.y);
    slot = LiveMonsterAt(c.x, c.y);
    // A figure of this kind does not end the scan as a monster; its cell is then judged by its
    // tile like an empty one.
    if (slot != 0 && gFloorState.monsters[slot].kind != kLeftFigureKind) {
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
    OverlayScope<int32_t> scope(2, gEffectState.guardFxStep);
    // The glow covers one cell more than the free ones, five at most: two free cells give an end
    // of 120, four or more give 200.
    const int end = (free + 1 < 5 ? free + 1 : 5) * 40;
    int last = 2;
    for (int v = 2; v < end; ++v) {
      gEffectState.guardFxStep = last = v;
      PresentFrame();
    }
    // The glow's far end: the drawer takes the thousand back off.
    for (int i = 0; i < 5; ++i) {
      gEffectState.guardFxStep = last + 1000;
      PresentFrame();
    }
  }
  PlaySoundEffect(109);
  if (found == kObstacle) {
    PostMessageReplace(1, "床の摩擦を奪った！");
    // The slide takes exactly the free cells, so the hero stops beside the obstacle. With an
    // obstacle right in front of him the message appears and he does not move.
    for (int i = 0; i < free; ++i) {
      StepHeroAlongFacing();
      for (int v = 1; v <= 4; ++v) {
        gRenderState.stealFrictionPose = static_cast<uint8_t>(v);
        PresentFrame();
      }
      gPictureSeams.buildMiniMap();
    }
    gRenderState.stealFrictionPose = 0;
  } else if (found == kMonster) {
    MonsterRecord& m = gFloorState.monsters[slot];
    // A sleep value of 99 is ended here, while other values are left to run. Stun is cleared in
    // either case.
    if (m.sleep == 99) m.sleep = 0;
    m.stunTurns = 0;
    m.blindTurns = 1;
    PlaySoundEffect(153);
    // A monster of kind 97 is named after the kind in its kindParam when that is above zero.
    const int shown = m.kind == 97 && m.kindParam > 0 ? m.kindParam : m.kind;
    const std::string line = FormatItemText("%s の", MonsterKindAt(shown).name);
    PostMessageReplace(1, line.c_str(), "視力を奪った！");
  } else {
    PostMessageReplace(1, "何も起こらなかった…");
  }
  disc::CloseWithoutPause();
}
