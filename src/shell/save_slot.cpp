#include "shell/save_slot.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "archive/data_failure.h"
#include "archive/game_files.h"
#include "audio/audio_state.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/monster_images.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/items_state.h"
#include "items/title_book.h"
#include "menus/menus_state.h"
#include "monsters/monsters_state.h"
#include "netchat/netchat_state.h"
#include "render/render_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/program.h"

static_assert(std::endian::native == std::endian::little, "save files are little-endian images");

GameStateRecord gGameStateRecord = {};

namespace {

// The scrambling constants of the head: the XOR layer's mask step, and the
// add layer's starting mask and step (each a word repeated four times).
constexpr uint32_t kXorStep = 0x3B9F1D57u;
constexpr uint32_t kAddStart = 0xA7C31E05u;
constexpr uint32_t kAddStep = 0x1F6B2D93u;

constexpr int kMonsterKindRows = 250;
constexpr int kTrapKinds = 100;
constexpr int kCarriedMonsterOffset = 736;

// ---- The record's rows ---------------------------------------------------------

template <auto* V, typename R>
void StoreField(uint8_t* at) {
  R v = static_cast<R>(*V);
  std::memcpy(at, &v, sizeof v);
}

template <auto* V, typename R>
void LoadField(const uint8_t* at) {
  R v;
  std::memcpy(&v, at, sizeof v);
  *V = static_cast<std::remove_cvref_t<decltype(*V)>>(v);
}

template <auto* A, int I, typename R>
void StoreElement(uint8_t* at) {
  R v = static_cast<R>((*A)[I]);
  std::memcpy(at, &v, sizeof v);
}

template <auto* A, int I, typename R>
void LoadElement(const uint8_t* at) {
  R v;
  std::memcpy(&v, at, sizeof v);
  (*A)[I] = v;
}

// The hero-hidden byte is written as 0 and read back into gHeroHidden.
void StoreZero(uint8_t* at) { *at = 0; }
void LoadHeroHidden(const uint8_t* at) { gHeroHidden = *at; }

struct FieldOps {
  uint16_t offset;
  uint8_t bytes;
  const char* name;
  void (*store)(uint8_t* at);      // null: reserved, written as 0
  void (*load)(const uint8_t* at);  // null: reserved, not read
  void* variable;                   // null: reserved, or not the variable's value
  uint8_t variableBytes;
};

#define ROW(off, R, var) {off, sizeof(R), #var, &StoreField<&var, R>, &LoadField<&var, R>, &var, sizeof(var)}
#define ELEMENT(off, R, arr, i)                                                                   \
  {off,          sizeof(R), #arr "[" #i "]", &StoreElement<&arr, i, R>, &LoadElement<&arr, i, R>, \
   &(arr)[i], sizeof((arr)[i])}
#define RESERVED(off, R) {off, sizeof(R), nullptr, nullptr, nullptr, nullptr, 0}

const FieldOps kFields[] = {
    ROW(0, uint8_t, gHeroProtected),
    ROW(1, uint8_t, gZoomLevel),
    ROW(2, uint8_t, gDropCellCol),
    ROW(3, uint8_t, gDropCellRow),
    ROW(4, int32_t, gHeroFullness),
    ROW(8, int32_t, gHeroSpirit),
    ROW(12, int32_t, gHeroMaxSpirit),
    ROW(16, int32_t, gAttackBonus),
    ROW(20, int32_t, gDefenceBonus),
    ROW(24, int32_t, gGold),
    ROW(28, int32_t, gFloor),
    ROW(32, int32_t, gRunDeepestFloor),
    ROW(36, int32_t, gHeroMaxHp),
    ROW(40, int32_t, gHeroHp),
    ROW(44, int32_t, gHeroExp),
    ROW(48, int32_t, gHeroMaxFullness),
    ROW(52, int32_t, gHungerFaster),
    ROW(56, int32_t, gFadingCounter),
    ROW(60, int32_t, gFloorItemCount),
    ROW(64, int32_t, gMonsterCount),
    ROW(68, int32_t, gTrapCount),
    ROW(72, int32_t, gTileset),
    ROW(76, int32_t, gShopCell),
    ROW(80, int32_t, gEquippedAttackKind),
    ROW(84, int32_t, gEquippedDefenceKind),
    ROW(88, int32_t, gEquippedAbilityKind),
    ROW(92, int32_t, gEquippedShotKind),
    ROW(96, int32_t, gEquippedShotSlot),
    ROW(100, int32_t, gInventoryCount),
    ROW(104, int32_t, gBareHandedRun),
    ROW(108, int32_t, gHeroEasyTarget),
    ROW(112, int32_t, gHeroAccuracyUp),
    ROW(116, int32_t, gAttackDiscBonus),
    ROW(120, int32_t, gDefenceDiscBonus),
    ROW(124, int32_t, gDeathCause),
    ROW(128, int32_t, gUnpaidCount),
    ROW(132, int32_t, gSwordDoublesTurns),
    ROW(136, int32_t, gRunTurns),
    ROW(140, int32_t, gKillsThisRun),
    ROW(144, int32_t, gDeathCount),
    ROW(148, int32_t, gShopRoom),
    ROW(152, int32_t, gShopEntranceCopy),
    ROW(156, int32_t, gStairsKnown),
    ROW(160, int32_t, gEquippedAttackCursed),
    ROW(164, int32_t, gEquippedDefenceCursed),
    ROW(168, int32_t, gEquippedAbilityCursed),
    ROW(172, int32_t, gEquipStripFlag),
    ROW(176, int32_t, gScentTarget),
    ROW(180, int32_t, gShopBill),
    ROW(184, int32_t, gFloorTurns),
    ROW(188, int32_t, gStorageNutrients),
    ROW(192, int32_t, gResonanceKind),
    ROW(196, int32_t, gFloorEventState),
    ROW(200, int32_t, gShopEntrance),
    ROW(204, int32_t, gClearStage),
    ROW(208, int32_t, gDeepDungeonCleared),
    ROW(212, int32_t, gBossFloorActive),
    ROW(216, int32_t, gFloorLit),
    ROW(220, int32_t, gStairsRoom),
    ROW(224, int32_t, gHeldBy),
    ROW(228, int32_t, gHeldAtX),
    ROW(232, int32_t, gHeldAtY),
    ROW(236, int32_t, gHeroTimeStopTurns),
    ROW(240, int32_t, gKeeperHomeX),
    ROW(244, int32_t, gKeeperHomeY),
    ROW(248, int32_t, gKeeperGuardX),
    ROW(252, int32_t, gKeeperGuardY),
    ROW(256, int32_t, gHeroSeeInvisible),
    ROW(260, int32_t, gHeroTimeStop),
    ROW(264, int32_t, gKeeperAltX),
    ROW(268, int32_t, gKeeperAltY),
    ROW(272, int32_t, gHolderX),
    ROW(276, int32_t, gHolderY),
    ROW(280, int32_t, gMagnetCounter),
    ROW(284, int32_t, gFloorResetValue),
    ROW(288, int32_t, gHeroSeesTraps),
    ROW(292, int32_t, gSceneMode),
    ROW(296, int32_t, gHeroWideAwake),
    ROW(300, int32_t, gKillsTotal),
    ROW(304, int32_t, gSingledOutMonster),
    ROW(308, int32_t, gSavedTileset),
    ROW(312, int32_t, gShotPowerUp),
    ROW(316, int32_t, gSunHeatDamage),
    ROW(320, int32_t, gMiniMapBlocked1),
    ROW(324, int32_t, gSpecialFloorRequest),
    ROW(328, int32_t, gMoneyOnHit),
    ROW(332, int32_t, gSameTargetStreak),
    ROW(336, int32_t, gShotSatellite),
    ROW(340, int32_t, gAllyExpA),
    ROW(344, int32_t, gAllyExpB),
    ROW(348, int32_t, gAllyExpC),
    RESERVED(352, int32_t),
    ROW(356, int32_t, gAllyExpD),
    ROW(360, int32_t, gTrapHurtsMonsters),
    ROW(364, int32_t, gAttackStreak),
    ROW(368, int32_t, gDeepestFloor1),
    ROW(372, int32_t, gDeepestFloor2),
    ROW(376, int32_t, gDeepestFloor3),
    ROW(380, int32_t, gFeature2Known),
    ROW(384, int32_t, gFeature2Room),
    ROW(388, int32_t, gMaxHpAbilityBonus),
    ROW(392, int32_t, gResonanceHpBonus),
    ROW(396, int32_t, gShrinkHpTaken),
    ROW(400, int32_t, gShrinkerSlot),
    ROW(404, int32_t, gDiscardedValue),
    ROW(408, int32_t, gPendingWarp),
    ROW(412, int32_t, gFootprintX),
    ROW(416, int32_t, gFootprintY),
    ROW(420, int32_t, gBankBalance),
    ROW(424, int32_t, gInvestigatedCount),
    ROW(428, int32_t, gMirrorCaptor),
    ROW(432, int32_t, gStoredItemCount),
    ROW(436, int32_t, gHubMapShift),
    ROW(440, int32_t, gTimeStopEndValue),
    ROW(444, int32_t, gBulletStopper),
    ROW(448, int32_t, gWetGround),
    ROW(452, int32_t, gExpBoost),
    ROW(456, int32_t, gHeroUndead),
    ROW(460, int32_t, gTrapsSniffed),
    ROW(464, int32_t, gDeepestFloor4),
    ROW(468, int32_t, gRunResetValueA),
    ROW(472, int32_t, gConfusedTurns),
    ROW(476, int32_t, gBlindRecoverTurns),
    ROW(480, int32_t, gHeroTimeStopMode),
    ROW(484, int32_t, gCurrentTrack),
    ROW(488, int32_t, gCompanionJoined),
    ROW(492, int32_t, gSpecialTrackLock),
    ROW(496, int32_t, gSavedTrack),
    ROW(500, int32_t, gDeathCausesSeenCount),
    ROW(504, int32_t, gShoutState),
    ROW(508, int32_t, gHeroDamageFlag),
    ROW(512, int32_t, gColdFireResist),
    ROW(516, int32_t, gKillerEntry),
    ROW(520, int32_t, gForgetChoice),
    ROW(524, int32_t, gSandDecoyPlaced),
    ROW(528, int32_t, gSidekickPunched),
    ROW(532, int32_t, gOrderCount),
    ROW(536, int32_t, gMiniMapBlocked2),
    ROW(540, int32_t, gPendingEmergeTurns),
    ROW(544, int32_t, gPendingEmergeX),
    ROW(548, int32_t, gPendingEmergeY),
    ROW(552, int32_t, gPendingEmergeKind),
    ROW(556, int32_t, gHeroLeftRoom),
    ROW(560, int32_t, gHeroLeftRoomX),
    ROW(564, int32_t, gHeroLeftRoomY),
    ROW(568, int32_t, gFloorBossDefeated),
    ROW(572, int32_t, gStoryStage),
    ROW(576, int32_t, gComicHintIndex),
    ROW(580, int32_t, gFishingCooldown),
    ROW(584, int32_t, gPhoneCallChoice),
    ROW(588, int32_t, gRunResetValueB),
    ROW(592, int32_t, gRunWasOnline),
    ROW(596, int32_t, gRunResetValueC),
    ROW(600, int32_t, gFloor12Variant),
    ROW(604, int32_t, gLastAllocatedFloorItem),
    ROW(608, int32_t, gDeepestFloor5),
    ROW(612, int32_t, gHasCarriedMonster),
    ELEMENT(616, int32_t, gRunStartTime, 0),
    ELEMENT(620, int32_t, gRunStartTime, 1),
    ELEMENT(624, int32_t, gRunStartTime, 2),
    ELEMENT(628, int32_t, gRunStartTime, 3),
    ELEMENT(632, int32_t, gRunStartTime, 4),
    ELEMENT(636, int32_t, gRunStartTime, 5),
    ROW(640, uint8_t, gThiefAlarm),
    ROW(641, uint8_t, gEventBossPlaced),
    ROW(642, uint8_t, gHeroLevel),
    ROW(643, uint8_t, gHeroDead),
    ROW(644, uint8_t, gHeroNoRegen),
    ROW(645, uint8_t, gFleshStuck1),
    ROW(646, uint8_t, gFleshStuck2),
    ROW(647, uint8_t, gFleshStuck3),
    ROW(648, uint8_t, gHeroAsleepTurns),
    ROW(649, uint8_t, gHeroConfused),
    ROW(650, uint8_t, gStampShop),
    ROW(651, uint8_t, gHeroX),
    ROW(652, uint8_t, gHeroY),
    ROW(653, uint8_t, gHeroSlowed),
    ROW(654, uint8_t, gSlowTurns),
    ROW(655, uint8_t, gHeroBlind),
    ROW(656, uint8_t, gHeroAttackUp),
    ROW(657, uint8_t, gHeroAttackDown),
    ROW(658, uint8_t, gHeroDodge),
    ROW(659, uint8_t, gStorageLevel),
    {660, 1, "gHeroHidden", StoreZero, LoadHeroHidden, nullptr, 0},
    ROW(661, uint8_t, gHeroFrozenTurns),
    ROW(662, uint8_t, gHeroFlattenedTurns),
    ROW(663, uint8_t, gFetchRequestAccepted),
    ROW(664, uint8_t, gHeroRoom),
    ROW(665, uint8_t, gHeroFacing),
    ROW(666, uint8_t, gShopPlaced),
    ROW(667, uint8_t, gMonsterHouseKind),
    ROW(668, uint8_t, gShopBillChanged),
    ROW(669, uint8_t, gInHub),
    ROW(670, uint8_t, gArea),
    ROW(671, uint8_t, gClearFlags),
    ROW(672, uint8_t, gHeroHaste),
    ROW(673, uint8_t, gHasteTurns),
    ROW(674, uint8_t, gHeroBombTurns),
    ROW(675, uint8_t, gActivationBoost),
    ROW(676, uint8_t, gMagnetLevel),
    ROW(677, uint8_t, gHeroBlindSensing),
    ROW(678, uint8_t, gHeroChargedAttack),
    ROW(679, uint8_t, gScoldEpisodeTurns),
    ROW(680, uint8_t, gShotDamageDown),
    ROW(681, uint8_t, gAltPersonaCounter),
    ROW(682, uint8_t, gTimeStopTurns),
    ROW(683, uint8_t, gHeroEmpowered),
    ROW(684, uint8_t, gHeroNoHunger),
    ROW(685, uint8_t, gHeroShrunk),
    ROW(686, uint8_t, gBottleUsesKept),
    ROW(687, uint8_t, gLeftHalfDarkTurns),
    ROW(688, uint8_t, gHeroGuardTurns),
    ROW(689, uint8_t, gMonsterHouseCell),
    ROW(690, uint8_t, gHeroDefenceUp),
    ROW(691, uint8_t, gFloorMapRevealed),
    ROW(692, uint8_t, gAllItemsShown),
    ROW(693, uint8_t, gMonstersRevealed),
    ROW(694, uint8_t, gHeroFixedInPlace),
    ROW(695, uint8_t, gHeroFixedHoldTurns),
    ROW(696, uint8_t, gFloorEntryFlag),
    ROW(697, uint8_t, gHeroInvisible),
    ROW(698, uint8_t, gHeroWallWalk),
    ROW(699, uint8_t, gTimeErased),
    ROW(700, uint8_t, gRoomEntryFacing),
    ROW(701, uint8_t, gLuckyFloorRequest),
    ROW(702, uint8_t, gInTower),
    ROW(703, uint8_t, gTowerX),
    ROW(704, uint8_t, gTowerY),
    ROW(705, uint8_t, gHeroBouncy),
    ROW(706, uint8_t, gSpawnCounter),
    ROW(707, uint8_t, gTimeStopper),
    ROW(708, uint8_t, gHeroParalysedTurns),
    ROW(709, uint8_t, gStatusInsight),
    ROW(710, uint8_t, gCriticalUp),
    ROW(711, uint8_t, gTurnUpkeepFlag),
    ROW(712, uint8_t, gPendingHubScene),
    RESERVED(713, uint8_t),
    ROW(714, int16_t, gGrudgeKind),
    ROW(716, uint8_t, gEndlessUnlocked),
    RESERVED(717, uint8_t),
    ROW(718, uint8_t, gGameOverFlag),
    ROW(719, uint8_t, gDungeon5Opened),
    ROW(720, uint8_t, gDiscSceneFlag),
    ROW(721, uint8_t, gCatalogueCount),
    ROW(722, uint8_t, gOrderIntroDone),
    ROW(723, uint8_t, gRosterCount),
    ROW(724, uint8_t, gFollowersPlaced),
    ROW(725, uint8_t, gOrderPriceFactor),
    ROW(726, uint8_t, gHireIntroDone),
    ROW(727, uint8_t, gParcelRefused),
    ROW(728, uint8_t, gDungeon5ClearMark),
    ROW(729, uint8_t, gBareHandBoost),
    ROW(730, uint8_t, gJailerReturnTaken),
    ROW(731, uint8_t, gDungeon6Cleared),
    ROW(732, uint8_t, gTitleBookCount),
    ROW(733, uint8_t, gRandomItemEvent),
    ROW(734, uint8_t, gRaining),
    ROW(735, uint8_t, gCarriedMonsterTurns),
};

#undef ROW
#undef ELEMENT
#undef RESERVED

constexpr int kFieldCount = static_cast<int>(sizeof kFields / sizeof kFields[0]);

StateRecordRow gRows[kFieldCount];

// ---- Slot file layout ------------------------------------------------------------

// One block of the slot file after the companions: a table written raw, or
// (data null) the event check.
struct SlotBlock {
  void* data;
  size_t bytes;
  size_t offset;
};

#define BLOCK(table, off) {static_cast<void*>(&(table)), sizeof(table), off}

constexpr SlotBlock kBlocks[] = {
    BLOCK(gInventory, 972),
    BLOCK(gEquippedAttackSlotMask, 12972),
    BLOCK(gEquippedDefenceSlotMask, 12976),
    BLOCK(gEquippedShotSlotMask, 12980),
    BLOCK(gEquippedAbilitySlotMask, 12984),
    BLOCK(gKindKnown, 12988),
    BLOCK(gKindNamed, 13993),
    {nullptr, 4, 14998},  // the event check
    BLOCK(gTileMap, 15002),
    BLOCK(gRoomMarks, 18202),
    BLOCK(gHeroCellMark, 21402),
    BLOCK(gStairsGrid, 24602),
    BLOCK(gAutomap, 27802),
    BLOCK(gRoomVisited, 34202),
    BLOCK(gRooms, 34282),
    BLOCK(gItemSpotMarks, 36282),
    BLOCK(gTrapGrid, 39482),
    BLOCK(gShopkeeperSpawnMarks, 52282),
    BLOCK(gFloorItemGrid, 55482),
    BLOCK(gFloorItems, 68282),
    BLOCK(gTraps, 104282),
    BLOCK(gEventFlags, 111482),
    BLOCK(gMonsterGrid, 111582),
    BLOCK(gMonsters, 124382),
    BLOCK(gRoomCellKind, 149582),
    BLOCK(gLayoutRows, 149602),
    BLOCK(gRunRecords, 152802),
    BLOCK(gStorageGrid, 222802),
    BLOCK(gStorageItems, 235602),
    BLOCK(gContainerInUse, 241602),
    BLOCK(gContainers, 241702),
    BLOCK(gAbilityActive, 443302),
    BLOCK(gBubbleItem, 443702),
    BLOCK(gCollected, 443822),
    BLOCK(gDeathCausesSeen, 443942),
    BLOCK(gTileVariantGrid, 447942),
    BLOCK(gEncyclopediaKinds, 451142),
    BLOCK(gContainerTitleIndex, 451942),
    BLOCK(gCatalogue, 452042),
    BLOCK(gBandSpawnKinds, 459602),
    BLOCK(gUnidentifiedNames, 459722),
    BLOCK(gUnidentifiedContainerNames, 464722),
};

#undef BLOCK

// Each block starts where the one before it ends, and the last ends at the
// file's size.
constexpr bool BlocksAreContiguous() {
  size_t at = 972;
  for (const SlotBlock& b : kBlocks) {
    if (b.offset != at) return false;
    at += b.bytes;
  }
  return at == kSaveFileBytes;
}
static_assert(BlocksAreContiguous());

constexpr size_t kKeyOffset = 832;
constexpr size_t kInventoryCheckOffset = 836;
constexpr size_t kFloorItemCheckOffset = 840;
constexpr size_t kCompanionsOffset = 844;
constexpr size_t kInventoryOffset = 972;
constexpr size_t kFloorItemsOffset = 68282;
constexpr size_t kEventCheckOffset = 14998;
constexpr size_t kEventFlagsOffset = 111482;

static_assert(sizeof(gCompanions) == 128 && sizeof(gInventory) == 12000 && sizeof(gFloorItems) == 36000);
static_assert(sizeof(gKindPlayerNames) + sizeof(gContainerPlayerNames) + sizeof(gRecentNames) ==
              kNamesFileBytes);

uint32_t LoadWord(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

void AppendWord(std::vector<uint8_t>& out, uint32_t w) {
  uint8_t b[4];
  std::memcpy(b, &w, 4);
  out.insert(out.end(), b, b + 4);
}

void Append(std::vector<uint8_t>& out, const void* data, size_t bytes) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + bytes);
}

// The sum of the 100 event bytes, each taken as signed.
int32_t EventCheckOf(const uint8_t* flags) {
  int32_t sum = 0;
  for (int i = 0; i < kEventFlags; ++i) sum += static_cast<int8_t>(flags[i]);
  return sum;
}

uint8_t PatternByte(uint32_t word, size_t i) { return static_cast<uint8_t>(word >> (8 * (i % 4))); }

// The add layer: each byte of a block plus the mask byte, the mask growing
// bytewise by the step after each block. `direction` -1 removes it.
void AddLayer(uint8_t* buffer, size_t length, int direction) {
  uint8_t mask[16];
  for (size_t i = 0; i < 16; ++i) mask[i] = PatternByte(kAddStart, i);
  for (size_t block = 0; block + 16 <= length; block += 16) {
    for (size_t i = 0; i < 16; ++i) buffer[block + i] = static_cast<uint8_t>(buffer[block + i] + direction * mask[i]);
    for (size_t i = 0; i < 16; ++i) mask[i] = static_cast<uint8_t>(mask[i] + PatternByte(kAddStep, i));
  }
}

// Unscrambles a head block in place with the key stored after it.
void UnscrambleHead(uint8_t* head, uint32_t key) {
  AddLayer(head, kSaveHeadBytes, -1);
  ScrambleBlocksXor(head, kSaveHeadBytes, key);
}

template <typename T>
T Read(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool InRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

bool CellOk(long long x, long long y) { return InRange(x, 0, kGridW - 1) && InRange(y, 0, kGridH - 1); }

bool ItemOk(const ItemRecord& item, bool onGrid) {
  if (!InRange(item.kind, 0, kItemKindRows - 1)) return false;
  if (item.kind == 0) return true;
  if (!InRange(item.abilityCount, 0, 10) || !InRange(item.containerIndex, 0, kContainerBlocks - 1)) return false;
  for (int32_t a : item.abilities) {
    if (!InRange(a, 0, kItemKindRows - 1)) return false;
  }
  return !onGrid || CellOk(item.x, item.y);
}

bool MonsterOk(const MonsterRecord& m) {
  if (!InRange(m.kind, 0, kMonsterKindRows - 1)) return false;
  if (m.kind == 0) return true;
  if (m.kind == 97 && !InRange(m.kindParam, 0, kMonsterKindRows - 1) && m.kindParam > 0) return false;
  return CellOk(m.x, m.y);
}

template <typename T>
bool GridValuesIn(const uint8_t* p, long long lo, long long hi) {
  for (int i = 0; i < kGridCells; ++i) {
    if (!InRange(Read<T>(p + i * sizeof(T)), lo, hi)) return false;
  }
  return true;
}

// Every index and count the game uses to reach into its tables, taken from a
// verified file before any of it is used: a value outside its table makes
// the slot damaged.
bool SlotContentsOk(const uint8_t* head, const uint8_t* file) {
  struct Limit {
    int offset;
    int bytes;
    long long lo, hi;
  };
  static const Limit kLimits[] = {
      {60, 4, 0, kMaxFloorItems - 1},   // gFloorItemCount
      {64, 4, 0, kMaxMonsters - 1},     // gMonsterCount
      {68, 4, 0, kMaxTraps - 1},        // gTrapCount
      {76, 4, 0, 12},                   // gShopCell
      {96, 4, 0, kInventoryRecords - 1},// gEquippedShotSlot
      {100, 4, 0, 20},                  // gInventoryCount
      {148, 4, 0, kRoomNumbers - 1},    // gShopRoom
      {220, 4, 0, kRoomNumbers - 1},    // gStairsRoom
      {424, 4, 0, kEncyclopediaEntries - 1},  // gInvestigatedCount
      {432, 4, 0, kStorageRecords - 1}, // gStoredItemCount
      {500, 4, 0, kDeathCauseEntries},  // gDeathCausesSeenCount
      {642, 1, 0, 99},                  // gHeroLevel
      {651, 1, 0, kGridW - 1},          // gHeroX
      {652, 1, 0, kGridH - 1},          // gHeroY
      {664, 1, 0, kRoomNumbers - 1},    // gHeroRoom
      {665, 1, 0, 9},                   // gHeroFacing
      {670, 1, 0, 7},                   // gArea (a puzzle is never saved)
      {723, 1, 0, kCompanionRecords},   // gRosterCount
  };
  for (const Limit& l : kLimits) {
    long long v = l.bytes == 4 ? Read<int32_t>(head + l.offset) : head[l.offset];
    if (!InRange(v, l.lo, l.hi)) return false;
  }
  MonsterRecord carried;
  std::memcpy(&carried, head + kCarriedMonsterOffset, sizeof carried);
  if (!InRange(carried.kind, 0, kMonsterKindRows - 1)) return false;

  ItemRecord item;
  for (int i = 0; i < kInventoryRecords; ++i) {
    std::memcpy(&item, file + kInventoryOffset + i * sizeof item, sizeof item);
    if (!ItemOk(item, false)) return false;
  }
  for (int i = 0; i < kMaxFloorItems; ++i) {
    std::memcpy(&item, file + kFloorItemsOffset + i * sizeof item, sizeof item);
    if (!ItemOk(item, i >= 1 && i < 200)) return false;
  }
  for (int i = 0; i < kStorageRecords; ++i) {
    std::memcpy(&item, file + 235602 + i * sizeof item, sizeof item);
    if (!ItemOk(item, true)) return false;
  }
  for (int i = 0; i < kContainerBlocks * kContainerBlockRecords; ++i) {
    std::memcpy(&item, file + 241702 + i * sizeof item, sizeof item);
    if (!ItemOk(item, false)) return false;
  }
  std::memcpy(&item, file + 443702, sizeof item);
  if (!ItemOk(item, false)) return false;

  MonsterRecord m;
  for (int i = 0; i < kMaxMonsters; ++i) {
    std::memcpy(&m, file + 124382 + i * sizeof m, sizeof m);
    if (!MonsterOk(m)) return false;
  }
  TrapRecord t;
  for (int i = 0; i < kMaxTraps; ++i) {
    std::memcpy(&t, file + 104282 + i * sizeof t, sizeof t);
    if (!InRange(t.kind, 0, kTrapKinds - 1)) return false;
    if (t.kind != 0 && !CellOk(t.x, t.y)) return false;
  }
  RoomRecord r;
  for (int i = 0; i < kRoomRecords; ++i) {
    std::memcpy(&r, file + 34282 + i * sizeof r, sizeof r);
    if (!InRange(r.lastExit, 0, 4)) return false;
    for (const RoomExitCell& e : r.exits) {
      if (!CellOk(e.x, e.y)) return false;
    }
  }
  for (int i = 0; i < kEncyclopediaEntries; ++i) {
    if (!InRange(Read<int16_t>(file + 451142 + i * 2), 0, kMonsterKindRows - 1)) return false;
  }
  for (int i = 0; i < 30; ++i) {
    if (!InRange(Read<int32_t>(file + 459602 + i * 4), 0, kMonsterKindRows - 1)) return false;
  }
  return GridValuesIn<uint8_t>(file + 15002, 0, kTileCorridor) &&
         GridValuesIn<int32_t>(file + 39482, 0, kMaxTraps - 1) &&
         GridValuesIn<int32_t>(file + 55482, 0, kMaxFloorItems - 1) &&
         GridValuesIn<int32_t>(file + 111582, 0, kMaxMonsters - 1) &&
         GridValuesIn<int32_t>(file + 222802, 0, kStorageRecords - 1);
}

// The roster's kinds, once unscrambled with the slot's key.
bool CompanionsOk(const uint8_t* stored, uint32_t key) {
  alignas(16) uint8_t bytes[sizeof gCompanions];
  std::memcpy(bytes, stored, sizeof bytes);
  ScrambleBlocksXor(bytes, sizeof bytes, key);
  CompanionRecord roster[kCompanionRecords];
  std::memcpy(roster, bytes, sizeof roster);
  for (const CompanionRecord& c : roster) {
    if (!InRange(c.kind, 0, kMonsterKindRows - 1)) return false;
  }
  return true;
}

// The name a damaged file is kept under: "01.dat.damaged", then
// "01.dat.damaged2", "01.dat.damaged3", ... for later copies.
constexpr int kMaxDamagedCopies = 999;

void DamagedCopyName(char out[32], const char* name, int copy) {
  if (copy <= 1) {
    std::snprintf(out, 32, "%s.damaged", name);
  } else {
    std::snprintf(out, 32, "%s.damaged%d", name, copy);
  }
}

// A damaged slot is kept aside under the first copy number that neither its
// slot file nor its names file has used, so that neither the new game that
// replaces it nor a later damage ever writes over a file of the player's.
// Returns false when it could not be kept; kept receives the slot file's
// new name.
bool KeepDamagedSlot(int slot, char kept[32]) {
  char name[16], names[16], asideNames[32];
  SlotFileName(name, slot, ".dat");
  SlotFileName(names, slot, "n.dat");
  for (int copy = 1; copy <= kMaxDamagedCopies; ++copy) {
    DamagedCopyName(kept, name, copy);
    DamagedCopyName(asideNames, names, copy);
    if (GameFileExists(kept) || GameFileExists(asideNames)) continue;
    if (!RenameGameFile(name, kept)) return false;
    RenameGameFile(names, asideNames);
    return true;
  }
  return false;
}

// Tells the player that the chosen slot could not be read, where its file was
// kept, and that a new game begins.
void ShowDamagedSlotNotice(int slot, bool kept, const char* keptName) {
  char name[16];
  SlotFileName(name, slot, ".dat");
  char text[320];
  if (kept) {
    std::snprintf(text, sizeof text,
                  "セーブデータ %s は壊れていて読み込めませんでした。\n"
                  "ファイルは %s として残してあります。\n新しいゲームを始めます。",
                  name, keptName);
  } else {
    std::snprintf(text, sizeof text,
                  "セーブデータ %s は壊れていて読み込めませんでした。\n"
                  "ファイルを別の名前で残すことができませんでした。\n新しいゲームを始めます。",
                  name);
  }
  ShowFileNotice(text);
}

// Whether a slot file is whole and sound: its exact size, its head's key, the
// bag, floor-item and event checks, and every index and count inside its
// table. head receives the unscrambled head and key the stored key.
bool SlotFileOk(const std::vector<uint8_t>& file, uint8_t* head, uint32_t* key) {
  if (file.size() != kSaveFileBytes) return false;
  const uint8_t* f = file.data();
  std::memcpy(head, f, kSaveHeadBytes);
  *key = LoadWord(f + kKeyOffset);
  UnscrambleHead(head, *key);
  return SumInt32Blocks(head, kSaveHeadBytes) == *key &&
         SumInt32Blocks(f + kInventoryOffset, sizeof gInventory) == LoadWord(f + kInventoryCheckOffset) &&
         (SumInt32Blocks(f + kFloorItemsOffset, sizeof gFloorItems) ^ *key) == LoadWord(f + kFloorItemCheckOffset) &&
         EventCheckOf(f + kEventFlagsOffset) == Read<int32_t>(f + kEventCheckOffset) && SlotContentsOk(head, f) &&
         CompanionsOk(f + kCompanionsOffset, *key);
}

template <size_t N, size_t W>
void TerminateNames(char (&names)[N][W]) {
  for (auto& n : names) n[W - 1] = '\0';
}

void ReadNamesFile(int slot) {
  char name[16];
  SlotFileName(name, slot, "n.dat");
  std::vector<uint8_t> bytes;
  // A missing names file (or one of the wrong size) leaves the tables as they are.
  if (!ReadGameFile(name, bytes) || bytes.size() != kNamesFileBytes) return;
  const uint8_t* p = bytes.data();
  std::memcpy(gKindPlayerNames, p, sizeof gKindPlayerNames);
  p += sizeof gKindPlayerNames;
  std::memcpy(gContainerPlayerNames, p, sizeof gContainerPlayerNames);
  p += sizeof gContainerPlayerNames;
  std::memcpy(gRecentNames, p, sizeof gRecentNames);
  TerminateNames(gKindPlayerNames);
  TerminateNames(gContainerPlayerNames);
  TerminateNames(gRecentNames);
}

}  // namespace

const StateRecordRow* StateRecordRows(int* count) {
  for (int i = 0; i < kFieldCount; ++i) gRows[i] = {kFields[i].offset, kFields[i].bytes, kFields[i].name, kFields[i].variable,
                                                    kFields[i].variableBytes};
  if (count != nullptr) *count = kFieldCount;
  return gRows;
}

uint32_t ScrambleBlocksXor(uint8_t* buffer, size_t length, uint32_t key) {
  uint8_t mask[16];
  for (size_t i = 0; i < 16; ++i) mask[i] = PatternByte(key, i);
  for (size_t block = 0; block + 16 <= length; block += 16) {
    for (size_t i = 0; i < 16; ++i) buffer[block + i] ^= mask[i];
    for (size_t i = 0; i < 16; ++i) mask[i] = static_cast<uint8_t>(mask[i] + PatternByte(kXorStep, i));
  }
  return LoadWord(mask);
}

uint32_t SumInt32Blocks(const uint8_t* buffer, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 4 <= length; i += 4) sum += LoadWord(buffer + i);
  return sum;
}

void FillStateRecord() {
  std::memset(gGameStateRecord.bytes, 0, sizeof gGameStateRecord.bytes);
  for (const FieldOps& f : kFields) {
    if (f.store != nullptr) f.store(gGameStateRecord.bytes + f.offset);
  }
  std::memcpy(gGameStateRecord.bytes + kCarriedMonsterOffset, &gCarriedMonster, sizeof gCarriedMonster);
}

void RestoreFromStateRecord() {
  for (const FieldOps& f : kFields) {
    if (f.load != nullptr) f.load(gGameStateRecord.bytes + f.offset);
  }
  std::memcpy(&gCarriedMonster, gGameStateRecord.bytes + kCarriedMonsterOffset, sizeof gCarriedMonster);
}

void SlotFileName(char out[16], int slot, const char* suffix) {
  int n = slot <= 1 ? 1 : (slot >= 3 ? 3 : 2);
  std::snprintf(out, 16, "0%d%s", n, suffix);
}

void SaveGameSlot() {
  ShellTrace("SaveGameSlot");
  if (gTitleActive == 1 || gProgramState != kStatePlay || gArea == 99) return;
  if (gInHub == 1 && gGameOverSaving == 0) CollectHubStorageItems();

  const int32_t eventCheck = EventCheckOf(gEventFlags);
  const uint32_t inventoryCheck = SumInt32Blocks(reinterpret_cast<const uint8_t*>(gInventory), sizeof gInventory);
  FillStateRecord();
  alignas(16) uint8_t head[kSaveHeadBytes] = {};
  std::memcpy(head, gGameStateRecord.bytes, kStateRecordBytes);
  const uint32_t key = SumInt32Blocks(head, kSaveHeadBytes);
  ScrambleBlocksXor(head, kSaveHeadBytes, key);
  AddLayer(head, kSaveHeadBytes, +1);

  std::vector<uint8_t> file;
  file.reserve(kSaveFileBytes);
  Append(file, head, kSaveHeadBytes);
  AppendWord(file, key);
  AppendWord(file, inventoryCheck);
  AppendWord(file, SumInt32Blocks(reinterpret_cast<const uint8_t*>(gFloorItems), sizeof gFloorItems) ^ key);
  alignas(16) uint8_t companions[sizeof gCompanions];
  std::memcpy(companions, gCompanions, sizeof companions);
  ScrambleBlocksXor(companions, sizeof companions, key);
  Append(file, companions, sizeof companions);
  for (const SlotBlock& b : kBlocks) {
    if (b.data == nullptr) {
      AppendWord(file, static_cast<uint32_t>(eventCheck));
    } else {
      Append(file, b.data, b.bytes);
    }
  }

  char name[16];
  SlotFileName(name, gSaveSlot, ".dat");
  // The names file is written only with its slot file, so the two always
  // belong to the same save.
  if (!WriteGameFile(name, file.data(), file.size())) return;

  std::vector<uint8_t> names;
  names.reserve(kNamesFileBytes);
  Append(names, gKindPlayerNames, sizeof gKindPlayerNames);
  Append(names, gContainerPlayerNames, sizeof gContainerPlayerNames);
  Append(names, gRecentNames, sizeof gRecentNames);
  SlotFileName(name, gSaveSlot, "n.dat");
  WriteGameFile(name, names.data(), names.size());
  // The book as well, so that its file holds every record the saved count
  // names (a title whose own write failed is kept here).
  WriteTitleBookFile(gSaveSlot);
}

bool LoadGameSlot() {
  const int slot = gSaveSlot;
  char name[16];
  SlotFileName(name, slot, ".dat");
  std::vector<uint8_t> file;
  alignas(16) uint8_t head[kSaveHeadBytes];
  uint32_t key = 0;
  if (!ReadGameFile(name, file) || !SlotFileOk(file, head, &key)) {
    char kept[32];
    const bool keptAside = KeepDamagedSlot(slot, kept);
    ShowDamagedSlotNotice(slot, keptAside, kept);
    BeginNewGame();
    return false;
  }

  ReadNamesFile(slot);
  const uint8_t* f = file.data();
  alignas(16) uint8_t companions[sizeof gCompanions];
  std::memcpy(companions, f + kCompanionsOffset, sizeof companions);
  ScrambleBlocksXor(companions, sizeof companions, key);
  std::memcpy(gCompanions, companions, sizeof companions);
  for (const SlotBlock& b : kBlocks) {
    if (b.data != nullptr) std::memcpy(b.data, f + b.offset, b.bytes);
  }
  TerminateNames(gUnidentifiedNames);
  TerminateNames(gUnidentifiedContainerNames);
  std::memcpy(gGameStateRecord.bytes, head, kStateRecordBytes);

  for (int i = 0; i < kMaxMonsters; ++i) {
    const MonsterRecord& m = gMonsters[i];
    if (m.kind == 0) continue;
    LoadMonsterImages(m.kind);
    if (m.kind == 97 && m.kindParam > 0) LoadMonsterImages(m.kindParam);
  }
  LoadMonsterImages(16);

  RestoreFromStateRecord();
  LoadTitleBook(slot);
  return true;
}

void ReadSlotSummaries() {
  for (int slot = 1; slot <= 3; ++slot) {
    SlotSummary& s = gSlotSummaries[slot];
    s = SlotSummary{};
    char name[16];
    SlotFileName(name, slot, ".dat");
    if (!GameFileExists(name)) continue;
    s.present = 1;
    // A file that fails the checks of a load is listed as damaged, with
    // nothing read from it.
    std::vector<uint8_t> file;
    alignas(16) uint8_t head[kSaveHeadBytes];
    uint32_t key = 0;
    if (!ReadGameFile(name, file) || !SlotFileOk(file, head, &key)) {
      s.damaged = 1;
      continue;
    }
    std::memcpy(gGameStateRecord.bytes, head, kStateRecordBytes);
    s.deathCount = Read<int32_t>(head + 144);
    s.clearFlags = head[671];
    s.floor = Read<int32_t>(head + 28);
    s.clearStage = Read<int32_t>(head + 204);
    s.deepDungeonCleared = Read<int32_t>(head + 208);
    s.dungeon5ClearMark = head[728];
    s.dungeon6Cleared = head[731];
    MakeLocationLine(s.location, head[670], s.floor, Read<int32_t>(head + 292), Read<int32_t>(head + 196));
  }
}
