/*
 * Carries out the shared pieces of an item's use by writing into the game's global state and,
 * where something has to be seen, presenting frames before returning. Logged pages go through the
 * message functions, while unlogged ones fill the message lines directly. Result text is only
 * stored in gDiscState for later display, so a later write to a line replaces an earlier one. The
 * feeding helpers end in AddFullness, which keeps the stomach at or below its maximum.
 */
#include "discs/item_use_steps.h"

#include <cstring>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/item_action.h"
#include "items/item_names.h"
#include "kit/cp932.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace use {

void Pause(int frames) {
  PresentFrames(frames);
  // Cleared only after the frames, so the pose stays visible for the whole pause.
  gRenderState.useItemPose = 0;
}

void Result(const char* line1, const char* line2) {
  SjisCopy(gDiscState.useResultLine1, line1 != nullptr ? line1 : "");
  SjisCopy(gDiscState.useResultLine2, line2 != nullptr ? line2 : "");
}

std::string KindName(int kind) { return std::string(ItemCatalogueName(kind)); }

void UseMessageResult() {
  const ItemKindRecord& row = ItemKindAt(gItemState.useItemKind);
  // The extra zero byte ends the string even when the catalogue field is completely full.
  char message[sizeof row.useMessage + 1] = {};
  std::memcpy(message, row.useMessage, sizeof row.useMessage);
  Result(message, "");
}

bool RefusedInHub() {
  // A true return means the result line is already written, so the handler should return without
  // applying its effect.
  if (gFloorState.inHub == 0) return false;
  Result("しかし何も起こらなかった…", "");
  return true;
}

void ShowUnlogged(const char* line0, const char* line1) {
  // Clears every line, so no follow-up text from an earlier page remains under the new one. No
  // frame is presented here; the caller has to let the page be seen.
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  SetMessageLine(0, line0);
  SetMessageLine(1, line1);
  gFrameState.messageColorKind = 1;
  gFrameState.messageScroll = 0;
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
}

void ShowUnloggedFollowUp(const char* line3, const char* line4) {
  std::memcpy(gFrameState.messageLines[0], gFrameState.messageLines[3], kMessageLineBytes);
  std::memcpy(gFrameState.messageLines[1], gFrameState.messageLines[4], kMessageLineBytes);
  SetMessageLine(3, line3);
  SetMessageLine(4, line4);
  gFrameState.messageColorKind = 1;
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
  AnimateMessageScroll();
  // Set again after the scroll, so the page's age counts from the end of the scroll and not from
  // its start.
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
}

void PlayAura(int32_t kind, int sound) {
  PlaySoundEffect(sound);
  // Must be set before the steps run, because they draw the aura while this function waits.
  gEffectState.auraFxKind = kind;
  PlayOverlaySteps(gEffectState.auraFxStep, 20);
}

void HandOverToOtherPersona() {
  PlaySoundEffect(168);
  gEffectState.sparkFxX = 160;
  gEffectState.sparkFxY = 160;
  PlayOverlaySteps(gEffectState.sparkFxStep, 10);
  // The change of state comes after the cloud's ten steps, so the hero keeps his old state while
  // it plays.
  gHeroState.altPersonaCounter = 1;
  gHeroState.heroFixedInPlace = 0;
  gHeroState.heldBy = 0;
  gHeroState.heroConfused = 0;
  gHeroState.heroNoRegen = 0;
  gHeroState.fleshStuck1 = gHeroState.fleshStuck2 = gHeroState.fleshStuck3 = 0;
  gHeroState.heroBombTurns = 0;
  StraightenFacing();
}

// Read as a numeric keypad, each diagonal turns to its clockwise neighbour. Straight facings are
// left alone.
void StraightenFacing() {
  switch (gHeroState.heroFacing) {
    case 1: gHeroState.heroFacing = 4; break;
    case 7: gHeroState.heroFacing = 8; break;
    case 9: gHeroState.heroFacing = 6; break;
    case 3: gHeroState.heroFacing = 2; break;
    default: break;
  }
}

void Spoken() { PlaySoundEffect(173); }

void PostPage(const char* line0, const char* line1) { PostMessageReplace(1, line0, line1); }

void FollowUp(const char* line3, const char* line4) { PostMessageAppend(1, line3, line4); }

void PostPage(const itemlines::Page& page) { PostPage(page.first.c_str(), page.second.c_str()); }

void PostPage(const disc::Line& line) { PostPage(line.c_str()); }

void FollowUp(const itemlines::Page& page) { FollowUp(page.first.c_str(), page.second.c_str()); }

void FollowUp(const disc::Line& line) { FollowUp(line.c_str()); }

// Only the upper end is limited: with a maximum of 100, 95 plus 10 gives 100. A negative amount is
// not stopped at zero.
void AddFullness(int amount) {
  gHeroState.heroFullness = gHeroState.heroFullness + amount > gHeroState.heroMaxFullness ? gHeroState.heroMaxFullness : gHeroState.heroFullness + amount;
}

void FeedWithoutGrowth(int amount) {
  gHeroState.hungerTicks = 0;
  AddFullness(amount);
}

void Feed(int amount, int growth) {
  gHeroState.hungerTicks = 0;
  // Tested before the food is added, so a meal that merely fills the stomach does not stretch it.
  // At 100 of 100 with growth 1 and amount 5, the maximum becomes 101 and fullness 101; at 95 of
  // 100 the maximum stays.
  if (gHeroState.heroFullness >= gHeroState.heroMaxFullness) {
    gHeroState.heroMaxFullness = gHeroState.heroMaxFullness + growth > kMaxFullness ? kMaxFullness : gHeroState.heroMaxFullness + growth;
  }
  AddFullness(amount);
}

// Call it after both feeding and Result, since Result would overwrite the line. Below the maximum,
// the existing line stays.
void FullLine() {
  if (gHeroState.heroFullness >= gHeroState.heroMaxFullness) SjisCopy(gDiscState.useResultLine1, "お腹がいっぱいになった。");
}

void RippleBurnsTheUndead() {
  PlaySoundEffect(105);
  gRenderState.hitFxOnHero = 2;
  gRenderState.hitFxFrame = 1;
  gHeroState.heroNoRegen = 1;
  // HP is set and not subtracted, so this leaves the hero at 1 whatever he had.
  gHeroState.heroHp = 1;
  PresentFrames(10);
  FollowUp("吸血鬼体質で波紋呼吸をしてしまった！");
  Result("酷いダメージを受けて回復しない！");
  PresentFrames(15);
  gRenderState.hitFxOnHero = 0;
  gRenderState.hitFxFrame = 0;
}

void GainLevel() {
  // Reads the threshold with the level held before the gains are applied, so this must stay ahead
  // of ApplyLevelUpGains. The level must be a valid index into expTable.
  gHeroState.heroExp = gResourceState.expTable[gHeroState.heroLevel];
  ApplyLevelUpGains();
  gHeroState.levelUpPending = 0;
}

}  // namespace use
