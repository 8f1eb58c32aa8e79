#include "discs/item_use_steps.h"

#include <cstring>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/item_effects.h"
#include "effects/effects_state.h"  // up: plays the aura
#include "effects/overlay_protocol.h"  // up: plays the aura
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/world_turn.h"
#include "items/item_action.h"
#include "items/item_names.h"
#include "kit/cp932.h"
#include "render/hero_sprite.h"  // up: clears the use pose
#include "render/render_state.h"  // up: the hit drawn on the hero
#include "resources/resources.h"

namespace use {

void Pause(int frames) {
  PresentFrames(frames);
  gUseItemPose = 0;
}

void Result(const char* line1, const char* line2) {
  SjisCopy(gUseResultLine1, line1 != nullptr ? line1 : "");
  SjisCopy(gUseResultLine2, line2 != nullptr ? line2 : "");
}

std::string KindName(int kind) { return std::string(ItemCatalogueName(kind)); }

void UseMessageResult() {
  const ItemKindRecord& row = ItemKindAt(gUseItemKind);
  char message[sizeof row.useMessage + 1] = {};
  std::memcpy(message, row.useMessage, sizeof row.useMessage);
  Result(message, "");
}

bool RefusedInHub() {
  if (gInHub == 0) return false;
  Result("しかし何も起こらなかった…", "");
  return true;
}

void ShowUnlogged(const char* line0, const char* line1) {
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  SetMessageLine(0, line0);
  SetMessageLine(1, line1);
  gMessageColorKind = 1;
  gMessageScroll = 0;
  gMessageVisible = 1;
  gMessageAge = 0;
}

void ShowUnloggedFollowUp(const char* line3, const char* line4) {
  std::memcpy(gMessageLines[0], gMessageLines[3], kMessageLineBytes);
  std::memcpy(gMessageLines[1], gMessageLines[4], kMessageLineBytes);
  SetMessageLine(3, line3);
  SetMessageLine(4, line4);
  gMessageColorKind = 1;
  gMessageVisible = 1;
  gMessageAge = 0;
  AnimateMessageScroll();
  gMessageVisible = 1;
  gMessageAge = 0;
}

void PlayAura(int32_t kind, int sound) {
  PlaySoundEffect(sound);
  gAuraFxKind = kind;
  PlayOverlaySteps(gAuraFxStep, 20);
}

void HandOverToOtherPersona() {
  PlaySoundEffect(168);
  gSparkFxX = 160;
  gSparkFxY = 160;
  PlayOverlaySteps(gSparkFxStep, 10);
  gAltPersonaCounter = 1;
  gHeroFixedInPlace = 0;
  gHeldBy = 0;
  gHeroConfused = 0;
  gHeroNoRegen = 0;
  gFleshStuck1 = gFleshStuck2 = gFleshStuck3 = 0;
  gHeroBombTurns = 0;
  StraightenFacing();
}

void StraightenFacing() {
  switch (gHeroFacing) {
    case 1: gHeroFacing = 4; break;
    case 7: gHeroFacing = 8; break;
    case 9: gHeroFacing = 6; break;
    case 3: gHeroFacing = 2; break;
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

void AddFullness(int amount) {
  gHeroFullness = gHeroFullness + amount > gHeroMaxFullness ? gHeroMaxFullness : gHeroFullness + amount;
}

void FeedWithoutGrowth(int amount) {
  gHungerTicks = 0;
  AddFullness(amount);
}

void Feed(int amount, int growth) {
  gHungerTicks = 0;
  if (gHeroFullness >= gHeroMaxFullness) {
    gHeroMaxFullness = gHeroMaxFullness + growth > kMaxFullness ? kMaxFullness : gHeroMaxFullness + growth;
  }
  AddFullness(amount);
}

void FullLine() {
  if (gHeroFullness >= gHeroMaxFullness) SjisCopy(gUseResultLine1, "お腹がいっぱいになった。");
}

void RippleBurnsTheUndead() {
  PlaySoundEffect(105);
  gHitFxOnHero = 2;
  gHitFxFrame = 1;
  gHeroNoRegen = 1;
  gHeroHp = 1;
  PresentFrames(10);
  FollowUp("吸血鬼体質で波紋呼吸をしてしまった！");
  Result("酷いダメージを受けて回復しない！");
  PresentFrames(15);
  gHitFxOnHero = 0;
  gHitFxFrame = 0;
}

void GainLevel() {
  gHeroExp = gExpTable[gHeroLevel];
  ApplyLevelUpGains();
  gLevelUpPending = 0;
}

}  // namespace use
