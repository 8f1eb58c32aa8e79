// What the world asks of the hub and the story's scenes, through seams that
// hub/ fills (hub/hub_seams.cpp): a blow, a floor or the stairs play a scene
// or ask a question without including the screens that play it.
#pragma once

// The conversation a monster kind starts when the hero acts on it: its
// routine (none: the act ends there) and whether the monster turns to him.
struct TalkRow {
  int kind;
  void (*routine)();
  bool facesHero;
};

struct HubSeams {
  // ---- the guards' defeats and the scenes blows and touches start
  void (*playHotelBossDefeat)();
  void (*playLabyrinthBossDefeat)();
  void (*playSummonerBossDefeat)();
  void (*playSilentBossDefeat)();
  void (*playCryingBossDefeat)();
  void (*playCollectorBossDefeat)();
  void (*clearSummonedUnits)();
  void (*runBlameTransferEvent)();
  void (*runRockPaperScissorsChoice)();
  void (*playFinalDeathEnding)(int star);
  void (*blowHeroToRandomCell)();
  void (*playRewrittenWordsScene)();
  // ---- the story's scenes a floor's set-up plays
  void (*playDungeonWorldArrivalScene)();
  void (*playMansionArrivalScene)();
  void (*playAwakeningScene)();
  void (*playReturnToHubScene)();
  void (*playHotelAgainScene)();
  void (*playFallBackToHubScene)();
  void (*playChaseScene)();
  void (*playParcelDeliveryScene)();
  void (*playHiredKillerScene)();
  // Lays the storage room's items on the hub's floor.
  void (*placeStorageItemsOnHubFloor)();
  // ---- the questions the stairs, a recruit and the hub's turn ask
  void (*showCannotTakeItemsMessage)();
  void (*offerJailerReturn)();
  void (*askYesNo)(int id);
  void (*askLeaveHotel)();
  void (*askWhereToGo)();
  void (*askGoToLabyrinthDungeon)();
  void (*askReturnToHotel)();
  void (*runTimeStopEvent)(int slot);
  void (*applyElectricFieldDamage)();
  // ---- what the act command finds in front of the hero
  // Runs the hub's room object the hero faces from his spot: false when none.
  bool (*runHubSpot)();
  // The conversation of a monster kind, or null.
  const TalkRow* (*findTalkRow)(int kind);
  void (*showCannotTalkMessage)();
  void (*inviteToMansionDungeon)();
  void (*sayWandererMonologue)();
  void (*runCompanionMenu)();
  void (*sayMonsterCrySet1)();
  void (*sayMonsterCrySet2)();
  void (*sayMonsterCrySet3)();
};
extern HubSeams gHubSeams;
