// The steps the item-use handlers are written in: the pause after the item
// action's use line, the hub refusal, pages (PostMessageReplace and
// PostMessageAppend of frame/frame.h, colour kind 1), pages shown without
// being logged, the aura round the hero, the straightening of a diagonal
// facing, and the two result lines.
#pragma once

#include <cstdint>
#include <string>

#include "discs/item_use_lines.h"

namespace use {

// The pause after the use line (`frames`), and the hero's use pose cleared.
void Pause(int frames = 12);
// The result lines (at most 49 bytes each are kept; the window shows 39).
void Result(const char* line1, const char* line2 = "");
// The catalogue name of item kind `kind`.
std::string KindName(int kind);
// The kind's use message and an empty second line.
void UseMessageResult();
// In the hub: the result "しかし何も起こらなかった…" and true.
bool RefusedInHub();
// A page or a follow-up page that is shown but not logged.
void ShowUnlogged(const char* line0, const char* line1);
void ShowUnloggedFollowUp(const char* line3, const char* line4);
// The aura of `kind` round the hero: sound `sound`, then its 20 steps under
// the effect rows, one frame each.
void PlayAura(int32_t kind, int sound);
// A diagonal facing turns straight: 1 to 4, 7 to 8, 9 to 6, 3 to 2.
void StraightenFacing();
// The other persona takes over: sound 168, the cloud on the hero, the
// persona's counter started, the fix, the hold, the confusion, the
// no-regeneration state, the three flesh pieces and the bomb in the hair
// cleared, a diagonal facing straightened.
void HandOverToOtherPersona();

// Sound 173, the cue of a spoken page.
void Spoken();
// A page (lines 0 and 1, colour kind 1) and a follow-up page (lines 3 and 4
// after the scroll).
void PostPage(const char* line0, const char* line1 = nullptr);
void FollowUp(const char* line3, const char* line4 = "");
void PostPage(const itemlines::Page& page);
void PostPage(const disc::Line& line);
void FollowUp(const itemlines::Page& page);
void FollowUp(const disc::Line& line);

// The stomach. Feed: the hunger counter restarts; eaten on a full stomach
// the maximum grows by `growth` first (at most 999); then fullness +
// `amount`, at most the maximum. FeedWithoutGrowth keeps the maximum.
// AddFullness only adds, at most the maximum.
constexpr int32_t kMaxFullness = 999;
void Feed(int amount, int growth = 1);
void FeedWithoutGrowth(int amount);
void AddFullness(int amount);
// After feeding on a full stomach: result line 1 "お腹がいっぱいになった。".
void FullLine();

// An undead hero breathing the ripple: sound 105, the hit on him, his HP
// down to 1 with no regeneration, the follow-up "吸血鬼体質で波紋呼吸を
// してしまった！" and the result "酷いダメージを受けて回復しない！".
void RippleBurnsTheUndead();

// One level up as a gift: experience to the level's threshold, the gains of
// a level, and no second notice of it.
void GainLevel();

}  // namespace use
