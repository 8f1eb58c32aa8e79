// Hub routines that later work fills in.
#include "hub/story_scenes.h"
#include "hub/hub_questions.h"
#include "hub/boss_defeats.h"
#include "hub/conversations.h"
#include "hub/hub_turn_events.h"
#include "shell/game_globals.h"  // up: the opening scene starts the run afresh

// Filled in when the story scenes land. Until then a new game starts as the
// scene leaves it: the run reset, the hero on his start cell of the hub.
void PlayOpeningScene() { ResetRunState(); }
// Filled in when the story scenes land.
void PlayDungeonWorldArrivalScene() {}
// Filled in when the story scenes land.
void PlayMansionArrivalScene() {}

// Filled in when the boss defeats land.
void PlayHotelBossDefeat() {}
// Filled in when the boss defeats land.
void PlayLabyrinthBossDefeat() {}
// Filled in when the boss defeats land.
void PlaySummonerBossDefeat() {}
// Filled in when the boss defeats land.
void PlaySilentBossDefeat() {}
// Filled in when the boss defeats land.
void PlayCryingBossDefeat() {}
// Filled in when the boss defeats land.
void PlayCollectorBossDefeat() {}
// Filled in when the boss defeats land.
void ClearSummonedUnits() {}
// Filled in when the hub's story events land.
void RunBlameTransferEvent() {}
// Filled in when the rock-paper-scissors contest lands: until then the
// challenge ends at the prompt, which its caller closes.
void RunRockPaperScissorsChoice() {}
// Filled in when the hub's story events land: until then a blast leaves the
// hero where he stood.
void BlowHeroToRandomCell() {}
// Filled in when the hub's story events land: until then the order bounces
// off the word-rewriting monster without a scene.
void PlayRewrittenWordsScene() {}
// Filled in when the hub's story events land.
void ApplyElectricFieldDamage() {}
// Filled in when the hub's story scenes land.
void PlayAwakeningScene() {}
// Filled in when the hub's story scenes land.
void PlayReturnToHubScene() {}
// Filled in when the hub's story scenes land.
void PlayHotelAgainScene() {}
// Filled in when the hub's story scenes land.
void PlayFallBackToHubScene() {}
// Filled in when the hub's story scenes land.
void PlayChaseScene() {}
// Filled in when the hub's story scenes land.
void PlayParcelDeliveryScene() {}
// Filled in when the hub's story scenes land.
void PlayHiredKillerScene() {}
