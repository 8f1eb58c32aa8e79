// The activation handlers of the later attack DISCs, 121..142, written in the
// steps of discs/disc_contract.h; their cells come from discs/disc_geometry.h.
#include <cstring>

#include "audio/music.h"
#include "discs/disc_activation.h"
#include "discs/disc_contract.h"
#include "discs/disc_geometry.h"
#include "discs/disc_handlers.h"
#include "discs/discs_state.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/melee.h"

namespace {

// Pays and nothing else; a DISC used up says so, and the turn stays open.
void PayOnly(int32_t id) {
  disc::Pay(id);
  if (gDiscVanished == 1) {
    gDiscVanished = 0;
    ShowDiscVanishedMessage();
  }
}

}  // namespace

void ActivateDiscMeasureStep(int32_t) {
  disc::Pay(122);
  std::memset(gStreakKinds, 0, sizeof gStreakKinds);
  gSameTargetStreak = 1;
  PlaySoundEffect(173);
  PostMessageReplace(1, "「どの程度の ふみ込みまで", "　耐えられるか 憶えるゼ！」");
  PresentFrames(10);
  PlaySoundEffect(140);
  disc::Close(10);
}

void ActivateDiscBottleCharge(int32_t) {
  disc::Pay(125);
  if (gBottleUsesKept == 1) {
    ShowMessageReplace(1, "しかし、何も起こらなかった･･･", "");
  } else {
    PlaySoundEffect(182);
    ShowMessageReplace(1, "ﾋﾞﾝを押しても", "回数が減らなくなったぞ！");
    gBottleUsesKept = 1;
  }
  disc::Close(10);
}

void ActivateDiscApology(int32_t) {
  disc::Pay(129);
  PostMessageReplace(1, "しかし何も起こらなかった…");
  gRainBlessing = 1;
  WaitForConfirmKey();
  PostMessageAppend(1, "スイませェん……");
  disc::Close(5);
}

void ActivateDiscShrinkEnemies(int32_t) {
  disc::Pay(139);
  bool shrank = false;
  ForEachSwept(DiscSweep{.ring = SweepRing::kClamped}, [&](int s) {
    MonsterRecord& m = gMonsters[s];
    if (m.halfHp != 0) return;
    m.halfHp = 1;
    m.hp /= 2;
    shrank = true;
  });
  if (shrank) {
    PlaySoundEffect(151);
    PostMessageAppend(1, "周りの敵は半分の大きさに", "縮んでしまった！");
    WaitForConfirmKey();
  }
  disc::CloseWithoutPause();
}

void ActivateDiscPlain140(int32_t) { PayOnly(140); }
void ActivateDiscPlain141(int32_t) { PayOnly(141); }
