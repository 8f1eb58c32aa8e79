// The steps the item-use handlers are written in: the pause after the item
// action's use line, the hub refusal, pages (PostMessageReplace and
// PostMessageAppend of frame/frame.h, colour kind 1), pages shown without
// being logged, the aura round the hero, the straightening of a diagonal
// facing, and the two result lines.
#pragma once

#include <cstdint>

namespace use {

// The pause after the use line (`frames`), and the hero's use pose cleared.
void Pause(int frames = 12);
// The result lines (at most 49 bytes each are kept; the window shows 39).
void Result(const char* line1, const char* line2 = "");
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

}  // namespace use
