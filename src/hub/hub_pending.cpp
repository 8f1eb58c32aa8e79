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
// Filled in when the hub's story events land.
void OfferJailerReturn() {}
// Filled in when the boss defeats and scripted events land. Until then the
// hero, left at 0 HP by the DISC, dies the usual way on the next frame.
void PlayFinalDeathEnding(int) {}

// Filled in when the characters' conversations land.
void TellNextFloorMonster() {}
// Filled in when the characters' conversations land.
void ReadProphecyPage() {}
// Filled in when the characters' conversations land.
void SayButlerLine() {}
// Filled in when the companions' conversations land.
void ManageCompanionSouls() {}
// Filled in when the hub questions land.
void AskSendToStorage() {}
// Filled in when the hub questions land.
void UseBubbleContainer() {}
// Filled in when the characters' conversations land.
void OfferReturnToSurface() {}
// Filled in when the characters' conversations land.
void TalkToBarkeeper() {}
// Filled in when the characters' conversations land.
void SayComicHintLines() {}
// Filled in when the terminal services and requests land.
void RunQuestGiver() {}
// Filled in when the characters' conversations land.
void SayWanderingBoyLine() {}
// Filled in when the characters' conversations land.
void OfferPrisonChallenge() {}
// Filled in when the characters' conversations land.
void SayNpcLineSnack() {}
// Filled in when the characters' conversations land.
void SayNpcLineSpiritPower() {}
// Filled in when the characters' conversations land.
void SayNpcLineVictory() {}
// Filled in when the characters' conversations land.
void InviteToMansionDungeon() {}
// Filled in when the characters' conversations land.
void GiveChocolateGift() {}
// Filled in when the characters' conversations land.
void SayNpcLineTrueFailure() {}
// Filled in when the characters' conversations land.
void SayNpcLineLostProperty() {}
// Filled in when the characters' conversations land.
void SayNpcLineGreeting() {}
// Filled in when the hub's room objects land.
void ShowStorageRoomHelp() {}
// Filled in when the hub's room objects land.
void InspectGlobeObject() {}
// Filled in when the hub's room objects land.
void InspectBookOnBed() {}
// Filled in when the hub's room objects land.
void InspectWallHole() {}
// Filled in when the hub's room objects land.
void InspectUnderBed() {}
// Filled in when the terminal services and requests land.
void RunComputerTerminalMenu() {}
// Filled in when the terminal services land.
void RestockOrderCatalogue() {}
// Filled in when the hub's room objects land.
void OfferEndlessDungeon() {}
// Filled in when the hub's room objects land.
void UnlockEndlessDungeon() {}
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
// Filled in when the hub's room objects and requests land.
void AcceptFetchRequest() {}
// Filled in when the hub's room objects and requests land.
void DeclineFetchRequest() {}
// Filled in when the hub's room objects and requests land.
void RewardDeliveredDisc() {}
// Filled in when the hub's room objects and requests land.
void ExecuteJailerReturn() {}
// Filled in when the hub's room objects and requests land.
void JailerRefusalLine() {}
// Filled in when the hub's room objects and requests land.
void PlayReplayAbilityScene() {}
// Filled in when the hub's room objects and requests land.
void OfferTea() {}
// Filled in when the hub's room objects and requests land.
void OfferTeaAgain() {}
// Filled in when the hub's room objects and requests land.
void PlayAbilityRescueScene() {}
// Filled in when the characters' conversations land.
void FindNobodyAtDoor() {}
// Filled in when the characters' conversations land.
void RefuseParcel() {}
// Filled in when the terminal services land.
void ConfirmItemOrder() {}
// Filled in when the terminal services land.
void PayCompanionHireFee() {}
// Filled in when the terminal services land.
void ConfirmCompanionHire() {}
// Filled in when the terminal services land.
void PlayTerminalFadeOut() {}
// Filled in when the terminal services land.
void PayInvestigationFee() {}
// Filled in when the terminal services land.
void ChargeInvestigationFromAccount() {}
