// State of the hub, the characters and the story that other subsystems read.
#pragma once

#include <cstdint>

#include "run/item_record_type.h"

// Story and event flags, one signed byte each.
constexpr int kEventFlags = 100;
// The mail-order catalogue with the order state stored after it.
constexpr int kCatalogueWords = 1890;
// The monsters entered in the enemy encyclopedia (signed 16-bit kinds).
constexpr int kEncyclopediaEntries = 400;

// The run's story and companion flags, which a new run clears.
struct HubPerRun {
  int32_t companionJoined = 0;
  int32_t sidekickPunched = 0;
  int32_t fishingCooldown = 0;
  int32_t sandDecoyPlaced = 0;
  int32_t floorBossDefeated = 0;
  int32_t comicHintIndex = 0;
  int32_t orderCount = 0;
  uint8_t randomItemEvent = 0;
  int32_t phoneCallChoice = 0;
  int32_t sceneMode = 0;
  // The queued hub scene playing now (its pendingHubScene value), 0 none. The
  // scene's byte is cleared as it begins; a slot saved before it ends (the
  // window closed mid-scene) records the scene as still queued, so that it
  // plays again from its start when the slot is loaded.
  uint8_t queuedScenePlaying = 0;
};

// The record of the hub, the story and its questions, the companions. Each member starts from its
// default; docs/state_records.md gives the naming rule and the resets.
struct HubState : HubPerRun {
  // ---- kept inside hub/conversations.cpp
  // Set when the game window closed (or the run ended) inside the collector's
  // windows: the talk then ends without another word.
  bool sCollectorCutShort = false;

  // ---- from hub/conversations.h
  // Test seam: when set, the runner hands it the name of each routine an
  // answer would run (EnterDungeon1, EnterBar, OfferTea, ...) instead of
  // running it; the answer's own state changes still happen.
  void (*questionRoutineSeam)(const char* routine) = nullptr;

  // ---- from hub/hub_state.h
  // Saved with the game in the game-state record (the save slot's head).
  int32_t storageNutrients = 0;
  int32_t clearStage = 0;
  int32_t deepDungeonCleared = 0;
  int32_t bankBalance = 0;
  int32_t investigatedCount = 0;
  int32_t storyStage = 0;
  uint8_t storageLevel = 0;
  uint8_t fetchRequestAccepted = 0;
  uint8_t clearFlags = 0;
  uint8_t pendingHubScene = 0;
  uint8_t endlessUnlocked = 0;
  uint8_t dungeon5Opened = 0;
  uint8_t catalogueCount = 0;
  uint8_t orderIntroDone = 0;
  // The mail-order price factor 2..4 that the catalogue restock draws.
  uint8_t orderPriceFactor = 0;
  uint8_t hireIntroDone = 0;
  uint8_t parcelRefused = 0;
  uint8_t dungeon5ClearMark = 0;
  uint8_t dungeon6Cleared = 0;
  // The terminal's hire: 1 a companion is hired for the next run, 2 it has come.
  uint8_t companionHired = 0;
  uint8_t eventFlags[kEventFlags] = {};
  int32_t catalogue[kCatalogueWords] = {};
  int16_t encyclopediaKinds[kEncyclopediaEntries] = {};
  // The yes/no question: the answer of the recruit offer (question 50, 1 yes)
  // and the entry under the cursor (1 the top entry, 0 the bottom one).
  uint8_t recruitAnswer = 0;
  uint8_t choiceCursor = 0;
  // The caption pairs of the two-choice prompt, set by the asker and cleared
  // by the answer: "バーへ"/"ﾎﾃﾙの外へ" (question 6, drawn while gHubState.clearStage is
  // 1 or more), "ﾌﾞﾝ殴る"/"放っとく" (questions 21 and 1106), "買う"/"やめる"
  // (question 12); gHubState.choiceLabelSet 2 or 3 gives "いただく"/"断る" (question 31,
  // whose no-answer it also picks) and 1 keeps "はい"/"いいえ" (question 30).
  uint8_t barChoiceCaptions = 0;
  uint8_t hitChoiceCaptions = 0;
  uint8_t sidekickHitCaptions = 0;
  uint8_t buyChoiceCaptions = 0;
  uint8_t choiceLabelSet = 0;
  // Money of the terminal's questions: the part of a price the purse does not
  // cover, and the price of the item being ordered.
  int32_t hireShortfall = 0;
  int32_t orderPrice = 0;
  // 1 = the fall-back scene plays at the next hub set-up (not saved).
  uint8_t pendingFallBackScene = 0;

  // ---- kept inside hub/room_spots.cpp
  // Set by the refusal of the fetch request, so that its asker asks again.
  bool sFetchInsisted = false;

  // ---- from hub/terminal.h
  // The terminal menu's row under the cursor, 0..4: deposit, withdrawal, the
  // procurement contact, the hiring contact, the foundation.
  uint8_t terminalMenuRow = 0;
  // Test seam: when set, the catalogue's restock calls it in place of the
  // item generator (with the generator's target, class and area set).
  void (*restockGeneratorSeam)() = nullptr;
};
extern HubState gHubState;

// The mail-order list: records 1..gHubState.orderCount (at most 41) of 42, stored in
// gHubState.catalogue right after the 21 catalogue records (saved with it).
constexpr int kCatalogueRecords = 21;
constexpr int kOrderRecords = 42;
static_assert(kCatalogueWords * 4 == (kCatalogueRecords + kOrderRecords) * static_cast<int>(sizeof(ItemRecord)));
extern ItemRecord (&gOrders)[kOrderRecords];
// The catalogue records 1..gHubState.catalogueCount offered (record 0 stays empty),
// the first records of gHubState.catalogue.
extern ItemRecord (&gCatalogueItems)[kCatalogueRecords];

