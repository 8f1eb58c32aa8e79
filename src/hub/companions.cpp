// The companions' answers: the cannot-talk message, the order menu of a
// recruited monster, the cries, the mimic doll, the wanderer, and the joins
// and refusals of the story companions.
#include "hub/companions.h"

#include <cstdio>
#include <string>

#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/companion_lines.h"
#include "hub/conversations.h"
#include "run/hub_state.h"
#include "hub/hub_turn_events.h"
#include "hub/room_spots.h"
#include "hero/fight_lines.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/traps.h"
#include "items/thrown_hits.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "items/floor_moves.h"
#include "monsters/monster_levels.h"
#include "monsters/scene_monsters.h"
#include "render/darkness_minimap.h"
#include "kit/kit.h"
#include "stage/menus_state.h"

namespace cl = companionlines;

namespace {

// The monster the hero talks to (a scratch record when the slot is bad, so
// that a talk never writes outside the table).
MonsterRecord& Target() {
  // A missing slot yields one shared static scratch record, cleared on each failed lookup, so
  // nothing written through an earlier bad reference is read back later.
  MonsterRecord* m = MonsterInSlot(gHeroState.targetMonster);
  static MonsterRecord none;
  if (m == nullptr) {
    none = MonsterRecord{};
    return none;
  }
  return *m;
}

// A kind outside 1..kMonsterKindCount - 1 gives an empty string, which keeps the catalogue index
// in range; lines built from the name then show only their tail.
std::string TargetName() {
  const int kind = Target().kind;
  return kind > 0 && kind < kMonsterKindCount ? std::string(gCatalogueState.monsterKinds[kind].name) : std::string();
}

// A character's line: sound 173, then the report.
void Say(const char* line0, const char* line1 = nullptr) {
  PlaySoundEffect(173);
  PostMessageReplace(1, line0, line1);
}
void SayMore(const char* line0, const char* line1 = nullptr) {
  PlaySoundEffect(173);
  PostMessageAppend(1, line0, line1);
}

// One of `n` line pairs by a roll of 0..n-1, then five frames.
template <size_t N>
void SayRolled(const char* const (&pairs)[N][2]) {
  // GetRand includes its upper bound, hence N - 1: seven pairs roll 0..6. A null second entry
  // leaves the message with one line.
  const int r = GetRand(static_cast<int>(N) - 1);
  Say(pairs[r][0], pairs[r][1]);
  PresentFrames(5);
}
template <size_t N>
void SayRolled(const char* const (&lines)[N]) {
  const int r = GetRand(static_cast<int>(N) - 1);
  Say(lines[r]);
  PresentFrames(5);
}

// The companion's name followed by `tail`, a wait, then `after` appended.
void Joined(const char* tail, const char* after0, const char* after1 = nullptr) {
  // The joined string is a temporary that lives until Say returns, so its pointer must not be kept
  // for the later lines.
  Say((TargetName() + tail).c_str());
  WaitForConfirmKey();
  SayMore(after0, after1);
  PresentFrames(5);
}

// B's, C's and the sidekick's join: 0x08 off, 0x10 on, free to move.
void JoinAsAlly() {
  MonsterRecord& m = Target();
  // Bit 0x10 is what the talk functions below test to tell a recruited companion from one still to
  // be asked; the other flags are kept.
  m.flags = (m.flags & ~0x08u) | 0x10u;
  m.rooted = 0;
  gHubState.companionJoined = 1;
}

// A refusal: the line, four frames, the turn used.
void Refused(const char* line) {
  Say(line);
  PresentFrames(4);
  UseTurn();
}

}  // namespace

// Works out the maximum from the catalogue and the level, as the record's own hp is only the
// current value. A bad slot or kind gives 0, which HpPercentBand puts in the lowest band.
int GetUnitHpPercent(int slot) {
  const MonsterRecord* m = MonsterInSlot(slot);
  if (m == nullptr || m->kind <= 0 || m->kind >= kMonsterKindCount) return 0;
  int64_t max = gCatalogueState.monsterKinds[m->kind].maxHp;
  if (m->level >= 2) {
    // From level 2 on, each level counts a tenth of the base: level 5 with a base of 60 gives 15 *
    // 60 / 10 = 90, so 45 HP is 50 %. Level 10 with a base of 600 would give 1200 and is held at
    // 999.
    max = (static_cast<int64_t>(m->level) + 10) * max / 10;
    if (max > 999) max = 999;
  }
  // Keeps the division below from dividing by zero when the catalogue holds no maximum.
  if (max < 1) max = 1;
  // The division drops the fraction, so a unit one point short of its maximum, 998 of 999, reads
  // 99 and not 100.
  return static_cast<int>(static_cast<int64_t>(m->hp) * 100 / max);
}

// Each bound belongs to the band above it: 10 is band 1 and 99 is band 4. Only a full or overfull
// unit reaches band 5. The result indexes the line tables, so it must stay within 0..kHpBands - 1.
int HpPercentBand(int percent) {
  if (percent < 10) return 0;
  if (percent < 30) return 1;
  if (percent < 60) return 2;
  if (percent < 80) return 3;
  if (percent < 100) return 4;
  return 5;
}

void ShowCannotTalkMessage() {
  Say((TargetName() + "は").c_str(), cl::kCannotTalk);
  PresentFrames(5);
}

// Runs its own frame loop until cancel is pressed in the main column or PumpModalFrame asks to
// stop. Column 0 holds the main rows 1..3 and column 1 the four orders; both exits pass through
// the reset at the end, so the panel does not stay open.
void RunCompanionMenu() {
  constexpr int kMainTop = 45, kMainStep = 16, kOrderTop = 60, kOrderStep = 20;
  gMenuState.infoPanelMode = 2;
  gMenuState.menuColumn = 0;
  gMenuState.menuRow = 1;
  gMenuState.menuCursorX = 19;
  gMenuState.menuCursorY = kMainTop;
  gMenuState.subCursorX = 135;
  gMenuState.subCursorY = kOrderTop;
  int order = 0;
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) break;
    // Taken once per frame before any input is handled, so a column change takes effect only from
    // the next frame and one key press cannot act in both columns.
    const bool inOrders = gMenuState.menuColumn == 1;
    if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      if (!inOrders) break;
      gMenuState.menuColumn = 0;
      continue;
    }
    int step = ButtonPressed(kButtonDown) ? 1 : ButtonPressed(kButtonUp) ? -1 : 0;
    if (step != 0) {
      PlaySoundEffect(100);
      if (inOrders) {
        // Adding 4 keeps the left side of % from going negative: up from order 0 gives (0 - 1 + 4)
        // % 4 = 3, the last order.
        order = (order + step + 4) % 4;
        gMenuState.subCursorY = kOrderTop + order * kOrderStep;
      } else {
        // Rows count from 1, so the row is shifted to 0..2 for the wrap and back again: up from
        // row 1 gives (0 - 1 + 3) % 3 + 1 = 3, with the cursor at 45 + 2 * 16 = 77.
        gMenuState.menuRow = (gMenuState.menuRow - 1 + step + 3) % 3 + 1;
        gMenuState.menuCursorY = kMainTop + (gMenuState.menuRow - 1) * kMainStep;
      }
      continue;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      PlaySoundEffect(100);
      if (!inOrders) {
        // Only row 2 opens the orders; confirming on row 1 or 3 plays the sound and changes
        // nothing.
        if (gMenuState.menuRow != 2) continue;
        gMenuState.menuColumn = 1;
        // The cursor starts on the first order, whichever one the monster already follows.
        order = 0;
        gMenuState.subCursorY = kOrderTop;
        continue;
      }
      MonsterRecord& m = Target();
      // All the order bits go before the chosen one is set, so that two orders never stand
      // together; the rest of the flags is left alone.
      for (uint32_t bit : kCompanionOrderBits) m.flags &= ~bit;
      m.flags |= kCompanionOrderBits[order];
      // Giving an order returns to the main column and leaves the menu open, so the order can be
      // changed again before cancel.
      gMenuState.menuColumn = 0;
    }
  }
  gMenuState.menuColumn = 0;
  gMenuState.infoPanelMode = 0;
}

void SayMonsterCrySet1() { SayRolled(cl::kCrySet1); }
void SayMonsterCrySet2() { SayRolled(cl::kCrySet2); }
void SayMonsterCrySet3() { SayRolled(cl::kCrySet3); }
void TalkToMimicDoll() { SayRolled(cl::kMimicDoll); }

void SayWandererMonologue() {
  const int band = HpPercentBand(GetUnitHpPercent(gHeroState.targetMonster));
  Say(cl::kWanderer[band][0], cl::kWanderer[band][1]);
  WaitForConfirmKey();
  // These lines stay up until the confirm key and are then hidden at once, unlike the rolled
  // cries, which only run five frames.
  gFrameState.messageVisible = 0;
}

void JoinCompanionA() {
  MonsterRecord& m = Target();
  // Sets the whole flag word, dropping every other bit, where JoinAsAlly for the others changes
  // just two bits.
  m.flags = 0x11;
  m.rooted = 0;
  gHubState.companionJoined = 1;
  SwitchToTrack993();
  Joined(cl::kJoinedTail, cl::kGreetingA);
}

void JoinCompanionB() {
  JoinAsAlly();
  SwitchToTrack983();
  Joined(cl::kJoinedTail, cl::kGrumbleB);
}

void JoinCompanionC() {
  JoinAsAlly();
  SwitchToTrack994();
  Joined(cl::kJoinedTailPolite, cl::kWarningC[0], cl::kWarningC[1]);
}

void LeaveCompanionA() { Refused((TargetName() + cl::kLeaveA).c_str()); }
void SayCompanionBLine() { Refused(cl::kSnortB); }
void SayCompanionCLine() { Refused(cl::kExclaimC); }
void SayShockLine() { Refused(cl::kShock); }

namespace {

// The values index companionlines::kTalks, so their order must match the rows of that table.
enum Talker { kTalkerA, kTalkerB, kTalkerC, kSidekick, kFisherB };

// A page of the join offer: sound 173, the lines, a wait.
void OfferPage(const char* line0, const char* line1, bool first) {
  // The first page replaces what the window showed; the later ones are appended to it.
  if (first) {
    Say(line0, line1);
  } else {
    SayMore(line0, line1);
  }
  WaitForConfirmKey();
}

// The experience line of the companion, or its limit line.
void SayExperience(Talker who, void (*track)()) {
  const cl::TalkLines& t = cl::kTalks[who];
  const int32_t left = GetMonsterExpToNextLevel(gHeroState.targetMonster);
  // From 99999 up the companion counts as being at its limit. Below that the number has at most
  // five digits, the width the check beside kExpHead allows for.
  if (left >= 99999) {
    Say(t.limit);
  } else {
    char head[40];
    std::snprintf(head, sizeof head, cl::kExpHead, static_cast<int>(left));
    Say(head, t.expTail);
  }
  // The track is switched after either line, also when the companion is at its limit.
  track();
}

void SayHpLine(Talker who) {
  const int band = HpPercentBand(GetUnitHpPercent(gHeroState.targetMonster));
  Say(cl::kTalks[who].hp[band][0], cl::kTalks[who].hp[band][1]);
}

// The end of every ally talk: the wait, then the question or the window
// hidden.
void EndTalk(int question) {
  WaitForConfirmKey();
  // A question needs the talk's text still in the window, so the window is hidden only when there
  // is nothing to ask.
  if (question != 0) {
    AskYesNo(question);
  } else {
    gFrameState.messageVisible = 0;
  }
}

// A three-way talk: 0 the special offer (when `offers`, else a roll among 1
// and 2; the fishers always offer, or plead to rest), 1 HP, 2 experience.
void ThreeWayTalk(Talker who, void (*track)()) {
  const cl::TalkLines& t = cl::kTalks[who];
  int roll = GetRand(2);
  bool fisher = who == kSidekick || who == kFisherB;
  if (roll == 0 && !fisher) {
    bool offers = false;
    if (who == kTalkerB) {
      const MonsterRecord& m = Target();
      // HideSandDecoy later sets a trap on the dog's cell without checking it, so the offer is
      // made only where no stairs, trap or item lie and no decoy is out yet. InGrid comes first
      // because the grids are indexed with the same cell.
      offers = gHubState.sandDecoyPlaced == 0 && InGrid(m.x, m.y) && gFloorState.stairsGrid[GridIndex(m.x, m.y)] == 0 &&
               gFloorState.trapGrid[GridIndex(m.x, m.y)] == 0 && FloorItemAt(m.x, m.y) == 0;
    } else {
      offers = gHeroState.heroUndead == 0;
    }
    // Without an offer the roll is moved to 1 or 2, so HP and experience each come up 1/3 + 1/6 =
    // 1/2 of the time.
    if (!offers) roll = GetRand(1) + 1;
  }
  int question = 0;
  if (roll == 0) {
    // RunFishingAllyAction sets this cooldown. While it lasts the fisher pleads for rest, and
    // question stays 0, so the talk ends without a prompt.
    if (fisher && gHubState.fishingCooldown != 0) {
      Say(t.rest[0], t.rest[1]);
    } else {
      Say(t.special[0], t.special[1]);
      question = who == kTalkerB ? 18 : who == kTalkerC ? 19 : 20;
    }
  } else if (roll == 1) {
    SayHpLine(who);
  } else {
    SayExperience(who, track);
  }
  EndTalk(question);
}

// A has no special offer, and its special lines in the table are null, so it only tosses between
// HP and experience and does not go through ThreeWayTalk.
void TalkAsCompanionA() {
  if (GetRand(1) == 0) {
    SayHpLine(kTalkerA);
  } else {
    SayExperience(kTalkerA, SwitchToTrack993);
  }
  EndTalk(0);
}

}  // namespace

void OfferCompanionJoinA() {
  if ((Target().flags & 0x10) != 0) {
    TalkAsCompanionA();
    return;
  }
  const cl::TalkLines& t = cl::kTalks[kTalkerA];
  OfferPage(t.offer[0], nullptr, true);
  OfferPage(t.offer[1], t.offer[2], false);
  AskYesNo(1036);
}

void OfferCompanionJoinB() {
  if ((Target().flags & 0x10) != 0) {
    ThreeWayTalk(kTalkerB, SwitchToTrack983);
    return;
  }
  const cl::TalkLines& t = cl::kTalks[kTalkerB];
  // B's first table entry is null; its opening page is its bracketed name instead.
  OfferPage(("【" + TargetName() + "】").c_str(), nullptr, true);
  OfferPage(t.offer[1], t.offer[2], false);
  AskYesNo(1108);
}

void OfferCompanionJoinC() {
  if ((Target().flags & 0x10) != 0) {
    ThreeWayTalk(kTalkerC, SwitchToTrack994);
    return;
  }
  const cl::TalkLines& t = cl::kTalks[kTalkerC];
  OfferPage(t.offer[0], t.offer[1], true);
  // The pieced line is a temporary that outlives the call, so it stays valid through the wait
  // inside OfferPage.
  OfferPage(t.offer[2], (std::string(cl::kHeroName) + cl::kOfferCTail).c_str(), false);
  AskYesNo(1105);
}

void TalkToSidekick() {
  // Tested before the ally flag: after RunCompanionStrikeA the next talk recruits him, without the
  // offer being made again.
  if (gHubState.sidekickPunched == 1) {
    RecruitSidekickAfterHit();
    return;
  }
  if ((Target().flags & 0x10) != 0) {
    // Despite its name this is the sidekick's own ally talk; companion A's is TalkAsCompanionA.
    TalkToCompanionA();
    return;
  }
  const cl::TalkLines& t = cl::kTalks[kSidekick];
  OfferPage(t.offer[0], nullptr, true);
  OfferPage(t.offer[1], nullptr, false);
  gHubState.sidekickHitCaptions = 1;
  AskYesNo(1106);
}

void RecruitSidekickAfterHit() {
  JoinAsAlly();
  // Clearing the mark sends the next talk to the ally branch; left set, each talk would play the
  // recruiting pages again.
  gHubState.sidekickPunched = 0;
  // Four pages with a wait between each two, then five frames.
  for (int page = 0; page < 4; ++page) {
    if (page == 0) {
      Say(cl::kSidekickPages[page][0], cl::kSidekickPages[page][1]);
    } else {
      WaitForConfirmKey();
      SayMore(cl::kSidekickPages[page][0], cl::kSidekickPages[page][1]);
    }
  }
  PresentFrames(5);
  // The music changes only after the last page, while the other joins switch it before their first
  // line.
  SwitchToTrack991();
}

void TalkToCompanionA() { ThreeWayTalk(kSidekick, SwitchToTrack991); }
void TalkToCompanionB() { ThreeWayTalk(kFisherB, SwitchToTrack992); }

namespace {

// The hero's punch on the faced monster: the swing, the blow, the monster
// knocked back along his facing; the turn used.
void Punch() {
  gEffectState.attackAnimStep = 1;
  PresentFrames(3);
  gRenderState.hitFxFrame = 1;
  PlaySoundEffect(103);
  // The punch borrows the thrown-item hit: the flight position is put on the monster's own cell,
  // and blownAway is raised just for this one call so that later throws do not inherit it.
  gItemState.blownAway = 1;
  const MonsterRecord& m = Target();
  gHeroState.flightX = m.x;
  gHeroState.flightY = m.y;
  ResolveThrownItemHit();
  gItemState.blownAway = 0;
  gEffectState.attackAnimStep = 0;
  UseTurn();
}

}  // namespace

void RunCompanionStrikeA() {
  // The mark has to be set apart from the blow, since RunCompanionStrikeB deals the same punch
  // without leading to a join.
  gHubState.sidekickPunched = 1;
  Punch();
}

void RunCompanionStrikeB() {
  gFrameState.messageVisible = 0;
  Punch();
}

void RunBreathStopStrike() {
  MonsterRecord& teacher = Target();
  Say(cl::kBreathStrikeCry);
  gRenderState.monsterFxFrame = 1;
  teacher.attackAnim = 1;
  gEffectState.overlaySelector = 1;
  // The blow lands on frame 4, which sets the strike step to 1; it then grows by one a frame to 9
  // on frame 12. Each value is set after the frame is presented, so it is first seen on the next
  // one, and the 9 is reset before being drawn.
  for (int frame = 1; frame <= 12; ++frame) {
    PresentFrame();
    if (frame == 4) {
      PlaySoundEffect(103);
      gEffectState.companionStrikeStep = 1;
      gRenderState.hitFxFrame = 1;
      gRenderState.hitFxOnHero = 2;
    } else if (frame > 4) {
      ++gEffectState.companionStrikeStep;
    }
  }
  gEffectState.companionStrikeStep = 0;
  gRenderState.hitFxFrame = 0;
  gRenderState.hitFxOnHero = 0;
  gRenderState.monsterFxFrame = 0;
  teacher.attackAnim = 0;
  gEffectState.overlaySelector = 0;
  PresentFrames(10);
  // An even chance of miss or success, decided only after the strike has played, so the animation
  // gives nothing away.
  if (GetRand(1) == 0) {
    PlaySoundEffect(129);
    PostMessageReplace(1, cl::kBreathMiss[0], cl::kBreathMiss[1]);
    // Half rounded down plus one, so the miss cannot kill: 40 HP become 21, and 1 HP stays 1.
    gHeroState.heroHp = gHeroState.heroHp / 2 + 1;
    gHubState.eventFlags[30] = 1;
  } else {
    PlaySoundEffect(182);
    PostMessageReplace(1, cl::kBreathHit[0], cl::kBreathHit[1]);
    gHeroState.heroChargedAttack = 1;
  }
  PlaySoundEffect(173);
  PresentFrames(5);
  UseTurn();
}

void HideSandDecoy() {
  const MonsterRecord& dog = Target();
  // Keeps ThreeWayTalk from offering a second decoy while this one counts as placed.
  gHubState.sandDecoyPlaced = 1;
  PostMessageReplace(1, cl::kDecoyHidden[0], cl::kDecoyHidden[1]);
  gFloorState.placeX = dog.x;
  gFloorState.placeY = dog.y;
  PlaceTrap(dog.x, dog.y, TrapRequest{.trapPlaceSingle = 1, .trapReqSandFigure = 1});
  PresentFrames(4);
  UseTurn();
}

namespace {

// The bite comes after 62 frames of the line in the water; the reel-in
// follows on from there (steps 63..84). The line goes in 7 cells below the
// fisher.
constexpr int kBiteFrames = 62;
constexpr int kLineReach = 7;
// The last valid column and row, counted from 0, so the map is 56 by 38 cells.
constexpr int kMaxCol = 55;
constexpr int kMaxRow = 37;
int ClampCol(int x) { return x < 0 ? 0 : x > kMaxCol ? kMaxCol : x; }
int ClampRow(int y) { return y < 0 ? 0 : y > kMaxRow ? kMaxRow : y; }

// The last of the fisher's eight neighbours (clamped to the map) that
// `fits`; false when none does.
template <typename Fits>
bool FindLanding(int fx, int fy, int* lx, int* ly, Fits fits) {
  // The scan runs row by row and each fit overwrites the one before. With all eight cells free
  // round a fisher at (10, 10), the catch lands at (11, 11). The outputs are left untouched when
  // nothing fits.
  bool found = false;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const int x = ClampCol(fx + dx), y = ClampRow(fy + dy);
      // At the map's edge clamping can fold a neighbour onto the fisher's own cell: at column 0,
      // dx -1 with dy 0 gives column 0 again. Such a cell is skipped.
      if ((x == fx && y == fy) || !fits(x, y)) continue;
      const int tile = gFloorState.tileMap[GridIndex(x, y)];
      if (tile == kTileWall || tile == kTileWater) continue;
      *lx = x;
      *ly = y;
      found = true;
    }
  }
  return found;
}

// A monster that can be hooked: alive, not the table's record 0, in another
// room than the fisher's, no ally.
int HookMonster(int fisherRoom) {
  // Draws at random and rejects misfits; the limit of 1000 draws ends the search on a floor with
  // nothing to hook. The result 0 means no catch, which is why slot 0 is refused.
  for (int i = 0; i < 1000; ++i) {
    const int s = GetRand(gFloorState.monsterCount);
    if (s <= 0 || s >= kMaxMonsters) continue;
    const MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind != 0 && m.room != fisherRoom && !fight::IsAlly(m)) return s;
  }
  return 0;
}

// Searches like HookMonster, over the floor items; the caller reads 0 as an empty hook.
int HookItem(int fisherRoom) {
  for (int i = 0; i < 1000; ++i) {
    const int r = GetRand(gFloorState.floorItemCount);
    if (r < 0 || r >= kMaxFloorItems) continue;
    const ItemRecord& item = gFloorState.floorItems[r];
    if (item.kind != 0 && item.room != fisherRoom) return r;
  }
  return 0;
}

}  // namespace

// Settles the whole outcome first, then plays the cast, the wait and the bite, and only then moves
// the catch. The scene state set here must be cleared again at the end on both the caught and the
// missed path.
void RunFishingAllyAction() {
  MonsterRecord& fisher = Target();
  const std::string name = TargetName();
  gHubState.fishingCooldown = 1;
  gEffectState.fisherX = fisher.x;
  gEffectState.fisherY = fisher.y;
  gEffectState.fishMode = 0;
  gEffectState.fishReelStep = 0;
  const int roll = GetRand(7);
  // Of the eight rolls 0..7, five hook a monster, one (5) brings the big catch and two (6 and 7)
  // an item.
  const int mode = roll <= 4 ? 1 : roll == 5 ? 2 : 3;
  int hooked = 0, landX = 0, landY = 0;
  bool landing = false;
  if (mode == 1) {
    hooked = HookMonster(fisher.room);
  } else if (mode == 3) {
    hooked = HookItem(fisher.room);
  }
  if (mode == 1 || mode == 2) {
    // A monster needs a cell free of the hero and of other monsters.
    landing = FindLanding(fisher.x, fisher.y, &landX, &landY, [](int x, int y) {
      return !(x == gHeroState.heroX && y == gHeroState.heroY) && MonsterSlotAt(x, y) == 0;
    });
    // The big catch comes straight out of the water onto its landing cell;
    // with no room on the table or round the fisher there is none.
    if (mode == 2 && landing) {
      const int kindFlags = static_cast<int>(gCatalogueState.monsterKinds[123].flags);
      hooked = AppendSceneMonster(123, landX, landY, 2, 60, static_cast<uint32_t>(kindFlags), 0);
    }
  } else {
    // An item needs a cell without another item, a trap or stairs; someone standing there does not
    // matter.
    landing = FindLanding(fisher.x, fisher.y, &landX, &landY, [](int x, int y) {
      const int cell = GridIndex(x, y);
      return FloorItemAt(x, y) == 0 && gFloorState.trapGrid[cell] == 0 && gFloorState.stairsGrid[cell] == 0;
    });
  }
  // Something may be hooked with no cell to land it on. fishMode then still shows the catch, but
  // the scene ends as a miss and the catch stays where it was.
  const bool caught = hooked != 0 && landing;
  gEffectState.fishMode = hooked != 0 ? mode : 0;
  gEffectState.catchRecord = hooked;
  if (hooked != 0) {
    if (mode == 3) {
      // The position is copied before the move, so the float bobs over the cell the catch is
      // pulled from.
      gEffectState.catchX = gFloorState.floorItems[hooked].x;
      gEffectState.catchY = gFloorState.floorItems[hooked].y;
      gEffectState.catchKind = gFloorState.floorItems[hooked].kind;
      gEffectState.catchStar = gFloorState.floorItems[hooked].star;
    } else {
      gEffectState.catchX = gFloorState.monsters[hooked].x;
      gEffectState.catchY = gFloorState.monsters[hooked].y;
      gEffectState.catchKind = gFloorState.monsters[hooked].kind;
    }
  }

  PresentFrames(5);
  PlaySoundEffect(173);
  PostMessageReplace(4, (name + cl::kFishCall).c_str());
  fisher.attacking = 1;
  gEffectState.overlaySelector = 1;
  for (int step = 1; step <= 4; ++step) {
    // The cast takes 4 * 4 + 2 = 18 frames: four slow steps, then two of a single frame.
    gEffectState.fishCastStep = static_cast<uint8_t>(step);
    PresentFrames(4);
  }
  for (int step = 5; step <= 6; ++step) {
    gEffectState.fishCastStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  // The line in the water: the float bobs on the catch's cell for 60 frames
  // and is pulled under for two (the reel picture's steps 1..62). With
  // nothing hooked it bobs where the line goes in, below the fisher.
  if (hooked == 0) {
    gEffectState.catchX = gEffectState.fisherX;
    gEffectState.catchY = gEffectState.fisherY + kLineReach;
  }
  for (int frame = 0; frame < kBiteFrames; ++frame) {
    ++gEffectState.fishReelStep;
    PresentFrame();
  }
  // The bite is called even with an empty hook, so the player cannot tell the outcome yet.
  SayMore((name + cl::kFishBite).c_str());
  if (hooked != 0 && mode != 3) {
    // A hooked monster wakes and loses its stun whether or not it is landed; pose 1 lasts only
    // until the scene is over.
    MonsterRecord& m = gFloorState.monsters[hooked];
    m.pose = 1;
    m.sleep = 0;
    m.stunTurns = 0;
  }
  if (caught) {
    SayMore(mode == 2 ? cl::kFishBigCatch : cl::kFishCaught);
    for (int frame = 0; frame < 22; ++frame) {
      ++gEffectState.fishReelStep;
      PresentFrame();
    }
    if (mode == 3) {
      ItemRecord& item = gFloorState.floorItems[hooked];
      // The old cell is cleared only if it still names this item, so that another item's entry is
      // not wiped.
      if (InGrid(item.x, item.y) && gFloorState.floorItemGrid[GridIndex(item.x, item.y)] == hooked)
        gFloorState.floorItemGrid[GridIndex(item.x, item.y)] = 0;
      gFloorState.floorItemGrid[GridIndex(landX, landY)] = hooked;
      item.x = landX;
      item.y = landY;
      // The tile number of a cell doubles as its room number, so the room must be taken anew from
      // the landing cell.
      item.room = gFloorState.tileMap[GridIndex(landX, landY)];
    } else {
      MonsterRecord& m = gFloorState.monsters[hooked];
      if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == hooked) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
      // Must follow the clearing above: the big catch already stands on its landing cell, so in
      // the other order its fresh entry would be erased.
      gFloorState.monsterGrid[GridIndex(landX, landY)] = hooked;
      m.x = static_cast<int8_t>(landX);
      m.y = static_cast<int8_t>(landY);
      m.room = gFloorState.tileMap[GridIndex(landX, landY)];
    }
    // The map is rebuilt only once the grids and the record agree on the new place.
    BuildMiniMap();
    PresentFrames(10);
    if (mode != 3) gFloorState.monsters[hooked].pose = 0;
  } else {
    if (hooked != 0 && mode != 3) gFloorState.monsters[hooked].pose = 0;
    // The empty hook comes up out of the water (steps 100..104).
    for (int step = 100; step <= 104; ++step) {
      gEffectState.fishReelStep = static_cast<uint8_t>(step);
      PresentFrame();
    }
    SayMore(cl::kFishMissed);
    PresentFrames(5);
  }
  fisher.attacking = 0;
  gEffectState.fishCastStep = 0;
  gEffectState.fishReelStep = 0;
  gEffectState.fishMode = 0;
  gEffectState.overlaySelector = 0;
  UseTurn();
}

void RunTimeStopEvent(int slot) {
  MonsterRecord* stopper = MonsterInSlot(slot);
  if (stopper == nullptr || stopper->kind == 0) return;
  // A monster asleep, stunned or confused cannot take over the stopped time, and the hero's own
  // time stop then runs on unchanged. Blindness does not prevent it and is lifted instead.
  if (stopper->sleep != 0 || stopper->stunTurns != 0 || stopper->confusedTurns != 0) return;
  stopper->blindTurns = 0;
  // The hero's time stop is ended in all three of its fields before the monster's begins, so the
  // two do not run together.
  gHeroState.heroTimeStopTurns = 0;
  gHeroState.heroTimeStop = 0;
  gHeroState.heroTimeStopMode = 0;
  gHeroState.timeStopper = static_cast<uint8_t>(slot);
  gHeroState.timeStopTurns = 2;
  PlaySoundEffect(153);
  gEffectState.overlaySelector = 1;
  for (int step = 1; step <= 20; ++step) {
    gEffectState.timeStopFxStep = step;
    PresentFrame();
  }
  gEffectState.timeStopFxStep = 0;
  gEffectState.overlaySelector = 0;
  PresentFrames(20);
  // Wipes what each monster had done or asked for this turn, so nothing from before the stop
  // carries over. Slot 0 is no monster, and the second bound keeps the loop inside the table.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    gFloorState.monsters[s].moved = 0;
    gFloorState.monsters[s].turnAction = 0;
    gFloorState.monsters[s].specialRequest = 0;
  }
  // Spoken in the window only, not kept in the message log.
  const std::string name = gCatalogueState.monsterKinds[stopper->kind].name;
  PlaySoundEffect(173);
  // Every line is emptied first, since the speech fills only two and older text would otherwise
  // show below it.
  for (int line = 0; line < kMessageLines; ++line) SetMessageLine(line, nullptr);
  SetMessageLine(0, (name + cl::kTimeStopSpeech[0]).c_str());
  SetMessageLine(1, cl::kTimeStopSpeech[1]);
  fight::Show(2);
  WaitForConfirmKey();
  PlaySoundEffect(173);
  fight::Shift(2, cl::kTimeStopSpeech[2], cl::kTimeStopSpeech[3], false);
  WaitForConfirmKey();
}
