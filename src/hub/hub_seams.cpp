/*
 * Gathers the hub's scenes, questions and conversations into one table of function pointers, so
 * that code knowing only run/hub_seams.h can call them without including the hub's own headers.
 */
#include "run/hub_seams.h"

#include "hub/boss_defeats.h"
#include "hub/conversations.h"
#include "hub/hub_questions.h"
#include "hub/hub_storage.h"
#include "hub/hub_turn_events.h"
#include "hub/room_spots.h"
#include "hub/story_scenes.h"
#include "hub/talk_tables.h"

// The entries are matched to the members of HubSeams by position alone. Two neighbours of the same
// signature, such as PlayAwakeningScene and PlayReturnToHubScene, would compile when swapped and
// play the wrong scene.
HubSeams gHubSeams = {
    PlayHotelBossDefeat,
    PlayLabyrinthBossDefeat,
    PlaySummonerBossDefeat,
    PlaySilentBossDefeat,
    PlayCryingBossDefeat,
    PlayCollectorBossDefeat,
    ClearSummonedUnits,
    RunBlameTransferEvent,
    RunRockPaperScissorsChoice,
    PlayFinalDeathEnding,
    BlowHeroToRandomCell,
    PlayRewrittenWordsScene,
    PlayDungeonWorldArrivalScene,
    PlayMansionArrivalScene,
    PlayAwakeningScene,
    PlayReturnToHubScene,
    PlayHotelAgainScene,
    PlayFallBackToHubScene,
    PlayChaseScene,
    PlayParcelDeliveryScene,
    PlayHiredKillerScene,
    PlaceStorageItemsOnHubFloor,
    ShowCannotTakeItemsMessage,
    OfferJailerReturn,
    AskYesNo,
    AskLeaveHotel,
    AskWhereToGo,
    AskGoToLabyrinthDungeon,
    AskReturnToHotel,
    RunTimeStopEvent,
    ApplyElectricFieldDamage,
    RunHubSpot,
    FindTalkRow,
    ShowCannotTalkMessage,
    InviteToMansionDungeon,
    SayWandererMonologue,
    RunCompanionMenu,
    SayMonsterCrySet1,
    SayMonsterCrySet2,
    SayMonsterCrySet3,
};
