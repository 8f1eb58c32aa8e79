/*
 * Saves the game in play to its slot file and reads it back, rejecting a file whose size, sums or
 * contents do not fit. The scalar values pass through the shared gShellState.gameStateRecord,
 * which becomes a scrambled head; the large tables follow it as raw blocks at fixed offsets.
 * Saving takes the checks, scrambles the head and companions, then writes the slot file before the
 * names file and the title book. Loading runs the same layers backwards and verifies the whole
 * file before a game table is changed; a file that fails is set aside and a new game begins. The
 * slot summaries use the same verification but restore nothing.
 */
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
#include "run/hub_state.h"
#include "items/items_state.h"
#include "items/title_book.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "run/netchat_state.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/program.h"
#include "shell/shell_state.h"

// Values are copied in memory order, so 0x01020304 lies in the file as 04 03 02 01. PatternByte
// also takes the lowest byte of a word first, which matches the word LoadWord rebuilds only on a
// little-endian machine.
static_assert(std::endian::native == std::endian::little, "save files are little-endian images");

namespace {

// The scrambling constants of the head: the XOR layer's mask step, and the
// add layer's starting mask and step (each a word repeated four times).
constexpr uint32_t kXorStep = 0x3B9F1D57u;
// As bytes the starting mask is 05 1E C3 A7 four times over and the step is 93 2D 6B 1F. Both are
// part of the file format: changing either makes existing heads unscramble to other bytes and fail
// their key check.
constexpr uint32_t kAddStart = 0xA7C31E05u;
constexpr uint32_t kAddStep = 0x1F6B2D93u;

constexpr int kMonsterKindRows = 250;
constexpr int kTrapKinds = 100;
// The carried monster's record lies directly after the last one-byte row, which is at 735. It is
// copied as a whole struct and so has no row in kFields.
constexpr int kCarriedMonsterOffset = 736;
// Named because the byte is written twice: once by its row, and again by FillStateRecord when a
// queued scene is playing.
constexpr int kPendingHubSceneOffset = 712;

// ---- The record's rows ---------------------------------------------------------

template <auto* V, typename R>
void StoreField(uint8_t* at) {
  // The cast sets the width in the file, not the variable's own. An int holding 300 in a uint8_t
  // row would be stored as 44 and come back as 44, so a row's type must cover the variable's real
  // range.
  R v = static_cast<R>(*V);
  std::memcpy(at, &v, sizeof v);
}

// The variable's address is a template argument, so each row gets its own function and kFields can
// hold plain function pointers. The value is read at its file width and then cast to the
// variable's own type, which lets the two widths differ.
template <auto* V, typename R>
void LoadField(const uint8_t* at) {
  R v;
  std::memcpy(&v, at, sizeof v);
  *V = static_cast<std::remove_cvref_t<decltype(*V)>>(v);
}

// The same as StoreField for one element of an array, with the index fixed at compile time. The
// six parts of runStartTime are stored this way, one row each.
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

// The hero-hidden byte is written as 0 and read back into gHeroState.heroHidden.
void StoreZero(uint8_t* at) { *at = 0; }
void LoadHeroHidden(const uint8_t* at) { gHeroState.heroHidden = *at; }

// One value of the state record: where it lies, how wide it is there, and how it is moved. The
// null rules matter to users of the table: store and load must be tested before a call, and
// variable before it is followed.
struct FieldOps {
  uint16_t offset;
  uint8_t bytes;
  const char* name;
  void (*store)(uint8_t* at);      // null: reserved, written as 0
  void (*load)(const uint8_t* at);  // null: reserved, not read
  void* variable;                   // null: reserved, or not the variable's value
  // The size of the variable in memory, which may differ from bytes, the size in the record.
  uint8_t variableBytes;
};

// The offset is written by hand and nothing here checks that rows do not overlap, so a new row
// must take free bytes and leave the others where they are. #var records the variable's spelling
// as the row's name.
#define ROW(off, R, var) {off, sizeof(R), #var, &StoreField<&var, R>, &LoadField<&var, R>, &var, sizeof(var)}
#define ELEMENT(off, R, arr, i)                                                                   \
  {off,          sizeof(R), #arr "[" #i "]", &StoreElement<&arr, i, R>, &LoadElement<&arr, i, R>, \
   &(arr)[i], sizeof((arr)[i])}
// Keeps the bytes' place in the layout without a variable. FillStateRecord clears the record
// first, which is what makes these bytes 0 in the file.
#define RESERVED(off, R) {off, sizeof(R), nullptr, nullptr, nullptr, nullptr, 0}

// The offsets are the file format; the order of the rows is not, since both copying loops go by
// offset. Several offsets are repeated as plain numbers in SlotContentsOk and ReadSlotSummaries,
// for example 28 for the floor and 670 for the area, so a row that moves must be changed there
// too.
const FieldOps kFields[] = {
    ROW(0, uint8_t, gHeroState.heroProtected),
    ROW(1, uint8_t, gDiscState.zoomLevel),
    ROW(2, uint8_t, gDiscState.dropCellCol),
    ROW(3, uint8_t, gDiscState.dropCellRow),
    ROW(4, int32_t, gHeroState.heroFullness),
    ROW(8, int32_t, gHeroState.heroSpirit),
    ROW(12, int32_t, gHeroState.heroMaxSpirit),
    ROW(16, int32_t, gItemState.attackBonus),
    ROW(20, int32_t, gItemState.defenceBonus),
    ROW(24, int32_t, gItemState.gold),
    ROW(28, int32_t, gHeroState.floor),
    ROW(32, int32_t, gFloorState.runDeepestFloor),
    ROW(36, int32_t, gHeroState.heroMaxHp),
    ROW(40, int32_t, gHeroState.heroHp),
    ROW(44, int32_t, gHeroState.heroExp),
    ROW(48, int32_t, gHeroState.heroMaxFullness),
    ROW(52, int32_t, gHeroState.hungerFaster),
    ROW(56, int32_t, gHeroState.fadingCounter),
    ROW(60, int32_t, gFloorState.floorItemCount),
    ROW(64, int32_t, gFloorState.monsterCount),
    ROW(68, int32_t, gFloorState.trapCount),
    ROW(72, int32_t, gFloorState.tileset),
    ROW(76, int32_t, gFloorState.shopCell),
    ROW(80, int32_t, gItemState.equippedAttackKind),
    ROW(84, int32_t, gItemState.equippedDefenceKind),
    ROW(88, int32_t, gItemState.equippedAbilityKind),
    ROW(92, int32_t, gItemState.equippedShotKind),
    ROW(96, int32_t, gItemState.equippedShotSlot),
    ROW(100, int32_t, gItemState.inventoryCount),
    ROW(104, int32_t, gFloorState.bareHandedRun),
    ROW(108, int32_t, gHeroState.heroEasyTarget),
    ROW(112, int32_t, gHeroState.heroAccuracyUp),
    ROW(116, int32_t, gItemState.attackDiscBonus),
    ROW(120, int32_t, gItemState.defenceDiscBonus),
    ROW(124, int32_t, gHeroState.deathCause),
    ROW(128, int32_t, gMonsterState.unpaidCount),
    ROW(132, int32_t, gDiscState.swordDoublesTurns),
    ROW(136, int32_t, gHeroState.runTurns),
    ROW(140, int32_t, gHeroState.killsThisRun),
    ROW(144, int32_t, gHeroState.deathCount),
    ROW(148, int32_t, gFloorState.shopRoom),
    ROW(152, int32_t, gFloorState.shopEntranceCopy),
    ROW(156, int32_t, gFloorState.stairsKnown),
    ROW(160, int32_t, gItemState.equippedAttackCursed),
    ROW(164, int32_t, gItemState.equippedDefenceCursed),
    ROW(168, int32_t, gItemState.equippedAbilityCursed),
    ROW(172, int32_t, gItemState.equipStripFlag),
    ROW(176, int32_t, gMonsterState.scentTarget),
    ROW(180, int32_t, gMonsterState.shopBill),
    ROW(184, int32_t, gHeroState.floorTurns),
    ROW(188, int32_t, gHubState.storageNutrients),
    ROW(192, int32_t, gDiscState.resonanceKind),
    ROW(196, int32_t, gFloorState.floorEventState),
    ROW(200, int32_t, gFloorState.shopEntrance),
    ROW(204, int32_t, gHubState.clearStage),
    ROW(208, int32_t, gHubState.deepDungeonCleared),
    ROW(212, int32_t, gFloorState.bossFloorActive),
    ROW(216, int32_t, gFloorState.floorLit),
    ROW(220, int32_t, gFloorState.stairsRoom),
    ROW(224, int32_t, gHeroState.heldBy),
    ROW(228, int32_t, gHeroState.heldAtX),
    ROW(232, int32_t, gHeroState.heldAtY),
    ROW(236, int32_t, gHeroState.heroTimeStopTurns),
    ROW(240, int32_t, gFloorState.keeperHomeX),
    ROW(244, int32_t, gFloorState.keeperHomeY),
    ROW(248, int32_t, gFloorState.keeperGuardX),
    ROW(252, int32_t, gFloorState.keeperGuardY),
    ROW(256, int32_t, gHeroState.heroSeeInvisible),
    ROW(260, int32_t, gHeroState.heroTimeStop),
    ROW(264, int32_t, gFloorState.keeperAltX),
    ROW(268, int32_t, gFloorState.keeperAltY),
    ROW(272, int32_t, gHeroState.holderX),
    ROW(276, int32_t, gHeroState.holderY),
    ROW(280, int32_t, gHeroState.magnetCounter),
    ROW(284, int32_t, gFloorState.floorResetValue),
    ROW(288, int32_t, gHeroState.heroSeesTraps),
    ROW(292, int32_t, gHubState.sceneMode),
    ROW(296, int32_t, gHeroState.heroWideAwake),
    ROW(300, int32_t, gHeroState.killsTotal),
    ROW(304, int32_t, gHeroState.singledOutMonster),
    ROW(308, int32_t, gDiscState.savedTileset),
    ROW(312, int32_t, gHeroState.shotPowerUp),
    ROW(316, int32_t, gMonsterState.sunHeatDamage),
    ROW(320, int32_t, gRenderState.miniMapBlocked1),
    ROW(324, int32_t, gFloorState.specialFloorRequest),
    ROW(328, int32_t, gHeroState.moneyOnHit),
    ROW(332, int32_t, gHeroState.sameTargetStreak),
    ROW(336, int32_t, gHeroState.shotSatellite),
    ROW(340, int32_t, gMonsterState.allyExpA),
    ROW(344, int32_t, gMonsterState.allyExpB),
    ROW(348, int32_t, gMonsterState.allyExpC),
    RESERVED(352, int32_t),
    ROW(356, int32_t, gMonsterState.allyExpD),
    ROW(360, int32_t, gFloorState.trapHurtsMonsters),
    ROW(364, int32_t, gHeroState.attackStreak),
    ROW(368, int32_t, gFloorState.deepestFloor1),
    ROW(372, int32_t, gFloorState.deepestFloor2),
    ROW(376, int32_t, gFloorState.deepestFloor3),
    ROW(380, int32_t, gFloorState.feature2Known),
    ROW(384, int32_t, gFloorState.feature2Room),
    ROW(388, int32_t, gItemState.maxHpAbilityBonus),
    ROW(392, int32_t, gDiscState.resonanceHpBonus),
    ROW(396, int32_t, gHeroState.shrinkHpTaken),
    ROW(400, int32_t, gHeroState.shrinkerSlot),
    ROW(404, int32_t, gItemState.discardedValue),
    ROW(408, int32_t, gHeroState.pendingWarp),
    ROW(412, int32_t, gHeroState.footprintX),
    ROW(416, int32_t, gHeroState.footprintY),
    ROW(420, int32_t, gHubState.bankBalance),
    ROW(424, int32_t, gHubState.investigatedCount),
    ROW(428, int32_t, gMonsterState.mirrorCaptor),
    ROW(432, int32_t, gItemState.storedItemCount),
    ROW(436, int32_t, gRenderState.hubMapShift),
    ROW(440, int32_t, gHeroState.timeStopEndValue),
    ROW(444, int32_t, gHeroState.bulletStopper),
    ROW(448, int32_t, gDiscState.wetGround),
    ROW(452, int32_t, gHeroState.expBoost),
    ROW(456, int32_t, gHeroState.heroUndead),
    ROW(460, int32_t, gRenderState.trapsSniffed),
    ROW(464, int32_t, gFloorState.deepestFloor4),
    ROW(468, int32_t, gHeroState.runResetValueA),
    ROW(472, int32_t, gHeroState.confusedTurns),
    ROW(476, int32_t, gHeroState.blindRecoverTurns),
    ROW(480, int32_t, gHeroState.heroTimeStopMode),
    ROW(484, int32_t, gSoundState.currentTrack),
    ROW(488, int32_t, gHubState.companionJoined),
    ROW(492, int32_t, gSoundState.specialTrackLock),
    ROW(496, int32_t, gSoundState.savedTrack),
    ROW(500, int32_t, gMenuState.deathCausesSeenCount),
    ROW(504, int32_t, gDiscState.shoutState),
    ROW(508, int32_t, gHeroState.heroDamageFlag),
    ROW(512, int32_t, gHeroState.coldFireResist),
    ROW(516, int32_t, gMenuState.killerEntry),
    ROW(520, int32_t, gHeroState.forgetChoice),
    ROW(524, int32_t, gHubState.sandDecoyPlaced),
    ROW(528, int32_t, gHubState.sidekickPunched),
    ROW(532, int32_t, gHubState.orderCount),
    ROW(536, int32_t, gRenderState.miniMapBlocked2),
    ROW(540, int32_t, gHeroState.pendingEmergeTurns),
    ROW(544, int32_t, gHeroState.pendingEmergeX),
    ROW(548, int32_t, gHeroState.pendingEmergeY),
    ROW(552, int32_t, gHeroState.pendingEmergeKind),
    ROW(556, int32_t, gHeroState.heroLeftRoom),
    ROW(560, int32_t, gHeroState.heroLeftRoomX),
    ROW(564, int32_t, gHeroState.heroLeftRoomY),
    ROW(568, int32_t, gHubState.floorBossDefeated),
    ROW(572, int32_t, gHubState.storyStage),
    ROW(576, int32_t, gHubState.comicHintIndex),
    ROW(580, int32_t, gHubState.fishingCooldown),
    ROW(584, int32_t, gHubState.phoneCallChoice),
    ROW(588, int32_t, gHeroState.runResetValueB),
    ROW(592, int32_t, gChatState.runWasOnline),
    ROW(596, int32_t, gHeroState.runResetValueC),
    ROW(600, int32_t, gFloorState.floor12Variant),
    ROW(604, int32_t, gItemState.lastAllocatedFloorItem),
    ROW(608, int32_t, gFloorState.deepestFloor5),
    ROW(612, int32_t, gHeroState.hasCarriedMonster),
    ELEMENT(616, int32_t, gFloorState.runStartTime, 0),
    ELEMENT(620, int32_t, gFloorState.runStartTime, 1),
    ELEMENT(624, int32_t, gFloorState.runStartTime, 2),
    ELEMENT(628, int32_t, gFloorState.runStartTime, 3),
    ELEMENT(632, int32_t, gFloorState.runStartTime, 4),
    ELEMENT(636, int32_t, gFloorState.runStartTime, 5),
    ROW(640, uint8_t, gMonsterState.thiefAlarm),
    ROW(641, uint8_t, gFloorState.eventBossPlaced),
    ROW(642, uint8_t, gHeroState.heroLevel),
    ROW(643, uint8_t, gHeroState.heroDead),
    ROW(644, uint8_t, gHeroState.heroNoRegen),
    ROW(645, uint8_t, gHeroState.fleshStuck1),
    ROW(646, uint8_t, gHeroState.fleshStuck2),
    ROW(647, uint8_t, gHeroState.fleshStuck3),
    ROW(648, uint8_t, gHeroState.heroAsleepTurns),
    ROW(649, uint8_t, gHeroState.heroConfused),
    ROW(650, uint8_t, gFloorState.stampShop),
    ROW(651, uint8_t, gHeroState.heroX),
    ROW(652, uint8_t, gHeroState.heroY),
    ROW(653, uint8_t, gHeroState.heroSlowed),
    ROW(654, uint8_t, gHeroState.slowTurns),
    ROW(655, uint8_t, gHeroState.heroBlind),
    ROW(656, uint8_t, gHeroState.heroAttackUp),
    ROW(657, uint8_t, gHeroState.heroAttackDown),
    ROW(658, uint8_t, gHeroState.heroDodge),
    ROW(659, uint8_t, gHubState.storageLevel),
    {660, 1, "gHeroHidden", StoreZero, LoadHeroHidden, nullptr, 0},
    ROW(661, uint8_t, gHeroState.heroFrozenTurns),
    ROW(662, uint8_t, gHeroState.heroFlattenedTurns),
    ROW(663, uint8_t, gHubState.fetchRequestAccepted),
    ROW(664, uint8_t, gHeroState.heroRoom),
    ROW(665, uint8_t, gHeroState.heroFacing),
    ROW(666, uint8_t, gFloorState.shopPlaced),
    ROW(667, uint8_t, gFloorState.monsterHouseKind),
    ROW(668, uint8_t, gMonsterState.shopBillChanged),
    ROW(669, uint8_t, gFloorState.inHub),
    ROW(670, uint8_t, gHeroState.area),
    ROW(671, uint8_t, gHubState.clearFlags),
    ROW(672, uint8_t, gHeroState.heroHaste),
    ROW(673, uint8_t, gHeroState.hasteTurns),
    ROW(674, uint8_t, gHeroState.heroBombTurns),
    ROW(675, uint8_t, gDiscState.activationBoost),
    ROW(676, uint8_t, gHeroState.magnetLevel),
    ROW(677, uint8_t, gHeroState.heroBlindSensing),
    ROW(678, uint8_t, gHeroState.heroChargedAttack),
    ROW(679, uint8_t, gHeroState.scoldEpisodeTurns),
    ROW(680, uint8_t, gHeroState.shotDamageDown),
    ROW(681, uint8_t, gHeroState.altPersonaCounter),
    ROW(682, uint8_t, gHeroState.timeStopTurns),
    ROW(683, uint8_t, gHeroState.heroEmpowered),
    ROW(684, uint8_t, gHeroState.heroNoHunger),
    ROW(685, uint8_t, gHeroState.heroShrunk),
    ROW(686, uint8_t, gDiscState.bottleUsesKept),
    ROW(687, uint8_t, gHeroState.leftHalfDarkTurns),
    ROW(688, uint8_t, gHeroState.heroGuardTurns),
    ROW(689, uint8_t, gFloorState.monsterHouseCell),
    ROW(690, uint8_t, gHeroState.heroDefenceUp),
    ROW(691, uint8_t, gRenderState.floorMapRevealed),
    ROW(692, uint8_t, gRenderState.allItemsShown),
    ROW(693, uint8_t, gRenderState.monstersRevealed),
    ROW(694, uint8_t, gHeroState.heroFixedInPlace),
    ROW(695, uint8_t, gHeroState.heroFixedHoldTurns),
    ROW(696, uint8_t, gFloorState.floorEntryFlag),
    ROW(697, uint8_t, gHeroState.heroInvisible),
    ROW(698, uint8_t, gHeroState.heroWallWalk),
    ROW(699, uint8_t, gDiscState.timeErased),
    ROW(700, uint8_t, gHeroState.roomEntryFacing),
    ROW(701, uint8_t, gFloorState.luckyFloorRequest),
    ROW(702, uint8_t, gHeroState.inTower),
    ROW(703, uint8_t, gHeroState.towerX),
    ROW(704, uint8_t, gHeroState.towerY),
    ROW(705, uint8_t, gHeroState.heroBouncy),
    ROW(706, uint8_t, gHeroState.spawnCounter),
    ROW(707, uint8_t, gHeroState.timeStopper),
    ROW(708, uint8_t, gHeroState.heroParalysedTurns),
    ROW(709, uint8_t, gHeroState.statusInsight),
    ROW(710, uint8_t, gHeroState.criticalUp),
    ROW(711, uint8_t, gHeroState.turnUpkeepFlag),
    ROW(kPendingHubSceneOffset, uint8_t, gHubState.pendingHubScene),
    RESERVED(713, uint8_t),
    ROW(714, int16_t, gHeroState.grudgeKind),
    ROW(716, uint8_t, gHubState.endlessUnlocked),
    RESERVED(717, uint8_t),
    ROW(718, uint8_t, gHeroState.gameOverFlag),
    ROW(719, uint8_t, gHubState.dungeon5Opened),
    ROW(720, uint8_t, gDiscState.discSceneFlag),
    ROW(721, uint8_t, gHubState.catalogueCount),
    ROW(722, uint8_t, gHubState.orderIntroDone),
    ROW(723, uint8_t, gItemState.rosterCount),
    ROW(724, uint8_t, gFloorState.followersPlaced),
    ROW(725, uint8_t, gHubState.orderPriceFactor),
    ROW(726, uint8_t, gHubState.hireIntroDone),
    ROW(727, uint8_t, gHubState.parcelRefused),
    ROW(728, uint8_t, gHubState.dungeon5ClearMark),
    ROW(729, uint8_t, gItemState.bareHandBoost),
    ROW(730, uint8_t, gFloorState.jailerReturnTaken),
    ROW(731, uint8_t, gHubState.dungeon6Cleared),
    ROW(732, uint8_t, gItemState.titleBookCount),
    ROW(733, uint8_t, gHubState.randomItemEvent),
    ROW(734, uint8_t, gDiscState.raining),
    ROW(735, uint8_t, gHeroState.carriedMonsterTurns),
};

#undef ROW
#undef ELEMENT
#undef RESERVED

constexpr int kFieldCount = static_cast<int>(sizeof kFields / sizeof kFields[0]);

// The table StateRecordRows hands out. It is one shared array, refilled on each call, so a
// returned pointer stays valid for the whole program.
StateRecordRow gRows[kFieldCount];

// ---- Slot file layout ------------------------------------------------------------

// One block of the slot file after the companions: a table written raw, or
// (data null) the event check.
struct SlotBlock {
  // The live game table that is copied straight out and in; null marks the event check, which
  // SaveGameSlot computes and LoadGameSlot does not copy back.
  void* data;
  size_t bytes;
  // Counted from the start of the file. Loading uses it, while saving just appends the blocks in
  // order.
  size_t offset;
};

#define BLOCK(table, off) {static_cast<void*>(&(table)), sizeof(table), off}

// Saving follows the order of this list and loading follows the offsets, so the two agree only
// while the blocks are contiguous, which BlocksAreContiguous proves at compile time. Because
// tables are stored raw, a change to the size or member layout of a record struct changes the file
// format.
constexpr SlotBlock kBlocks[] = {
    BLOCK(gItemState.inventory, 972),
    BLOCK(gItemState.equippedAttackSlotMask, 12972),
    BLOCK(gItemState.equippedDefenceSlotMask, 12976),
    BLOCK(gItemState.equippedShotSlotMask, 12980),
    BLOCK(gItemState.equippedAbilitySlotMask, 12984),
    BLOCK(gItemState.kindKnown, 12988),
    BLOCK(gItemState.kindNamed, 13993),
    {nullptr, 4, 14998},  // the event check
    BLOCK(gFloorState.tileMap, 15002),
    BLOCK(gFloorState.roomMarks, 18202),
    BLOCK(gFloorState.heroCellMark, 21402),
    BLOCK(gFloorState.stairsGrid, 24602),
    BLOCK(gFloorState.automap, 27802),
    BLOCK(gFloorState.roomVisited, 34202),
    BLOCK(gFloorState.rooms, 34282),
    BLOCK(gFloorState.itemSpotMarks, 36282),
    BLOCK(gFloorState.trapGrid, 39482),
    BLOCK(gFloorState.shopkeeperSpawnMarks, 52282),
    BLOCK(gFloorState.floorItemGrid, 55482),
    BLOCK(gFloorState.floorItems, 68282),
    BLOCK(gFloorState.traps, 104282),
    BLOCK(gHubState.eventFlags, 111482),
    BLOCK(gFloorState.monsterGrid, 111582),
    BLOCK(gFloorState.monsters, 124382),
    BLOCK(gFloorState.roomCellKind, 149582),
    BLOCK(gFloorState.layoutRows, 149602),
    BLOCK(gMenuState.runRecords, 152802),
    BLOCK(gItemState.storageGrid, 222802),
    BLOCK(gItemState.storageItems, 235602),
    BLOCK(gItemState.containerInUse, 241602),
    BLOCK(gItemState.containers, 241702),
    BLOCK(gItemState.abilityActive, 443302),
    BLOCK(gItemState.bubbleItem, 443702),
    BLOCK(gMenuState.collected, 443822),
    BLOCK(gMenuState.deathCausesSeen, 443942),
    BLOCK(gFloorState.tileVariantGrid, 447942),
    BLOCK(gHubState.encyclopediaKinds, 451142),
    BLOCK(gItemState.containerTitleIndex, 451942),
    BLOCK(gHubState.catalogue, 452042),
    BLOCK(gFloorState.bandSpawnKinds, 459602),
    BLOCK(gItemState.unidentifiedNames, 459722),
    BLOCK(gItemState.unidentifiedContainerNames, 464722),
};

#undef BLOCK

// Each block starts where the one before it ends, and the last ends at the
// file's size.
constexpr bool BlocksAreContiguous() {
  // Starts at 972, where the companions end. The inventory then moves it on by 12000 to 12972,
  // which must be the offset of the next block; a table that grows by even one byte stops the
  // build here.
  size_t at = 972;
  for (const SlotBlock& b : kBlocks) {
    if (b.offset != at) return false;
    at += b.bytes;
  }
  return at == kSaveFileBytes;
}
static_assert(BlocksAreContiguous());

// The fixed part of the file: the head takes bytes 0 to 831, then come three words at 832, 836 and
// 840, then 128 bytes of companions from 844, which end at 972. The last four constants repeat
// offsets of kBlocks and must change with them.
constexpr size_t kKeyOffset = 832;
constexpr size_t kInventoryCheckOffset = 836;
constexpr size_t kFloorItemCheckOffset = 840;
constexpr size_t kCompanionsOffset = 844;
constexpr size_t kInventoryOffset = 972;
constexpr size_t kFloorItemsOffset = 68282;
constexpr size_t kEventCheckOffset = 14998;
constexpr size_t kEventFlagsOffset = 111482;

static_assert(sizeof(gItemState.companions) == 128 && sizeof(gItemState.inventory) == 12000 && sizeof(gFloorState.floorItems) == 36000);
// The names file is these three tables one after another with no header, so its size is its only
// check.
static_assert(sizeof(gItemState.kindPlayerNames) + sizeof(gItemState.containerPlayerNames) + sizeof(gRunState.recentNames) ==
              kNamesFileBytes);

// Copies the bytes instead of casting the pointer, because some words are not on a four-byte
// boundary: the event check lies at 14998.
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
  // The cast makes a byte of 0xFF count as -1, so the sum can be negative; it is stored as a word
  // and compared as an int32_t.
  for (int i = 0; i < kEventFlags; ++i) sum += static_cast<int8_t>(flags[i]);
  return sum;
}

// Repeats the word over the sixteen mask bytes, lowest byte first. With 0xA7C31E05, index 0 gives
// 05, index 3 gives A7 and index 5 gives 1E again.
uint8_t PatternByte(uint32_t word, size_t i) { return static_cast<uint8_t>(word >> (8 * (i % 4))); }

// The add layer: each byte of a block plus the mask byte, the mask growing
// bytewise by the step after each block. `direction` -1 removes it.
void AddLayer(uint8_t* buffer, size_t length, int direction) {
  uint8_t mask[16];
  for (size_t i = 0; i < 16; ++i) mask[i] = PatternByte(kAddStart, i);
  // Only whole blocks of 16 bytes are changed; a shorter tail would stay as it is. The head of 832
  // bytes is exactly 52 blocks.
  for (size_t block = 0; block + 16 <= length; block += 16) {
    // The result is cut back to a byte, so adding and subtracting undo each other even across
    // zero: 02 minus 05 gives FD, and FD plus 05 gives 02.
    for (size_t i = 0; i < 16; ++i) buffer[block + i] = static_cast<uint8_t>(buffer[block + i] + direction * mask[i]);
    // Each mask byte wraps by itself and carries nothing to its neighbour. After the first block
    // 05 1E C3 A7 becomes 98 4B 2E C6, where C3 plus 6B has dropped its carry. Adding whole 32-bit
    // words would give another mask.
    for (size_t i = 0; i < 16; ++i) mask[i] = static_cast<uint8_t>(mask[i] + PatternByte(kAddStep, i));
  }
}

// Unscrambles a head block in place with the key stored after it.
void UnscrambleHead(uint8_t* head, uint32_t key) {
  // SaveGameSlot applies the XOR layer first and the add layer second, so the add layer has to
  // come off first. In the other order the bytes would not return to the plain head.
  AddLayer(head, kSaveHeadBytes, -1);
  ScrambleBlocksXor(head, kSaveHeadBytes, key);
}

template <typename T>
T Read(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Both ends are included. The values are widened to long long, so a negative int32_t stays
// negative and fails a lower limit of 0.
bool InRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

bool CellOk(long long x, long long y) { return InRange(x, 0, kGridW - 1) && InRange(y, 0, kGridH - 1); }

// Checks the fields of an item record that serve as indexes or counts. Kind 0 marks an empty
// record and passes whatever its other bytes hold. onGrid asks for the cell as well, for records
// whose position is meant to be used.
bool ItemOk(const ItemRecord& item, bool onGrid) {
  if (!InRange(item.kind, 0, kItemKindRows - 1)) return false;
  if (item.kind == 0) return true;
  if (!InRange(item.abilityCount, 0, 10) || !InRange(item.containerIndex, 0, kContainerBlocks - 1)) return false;
  // The whole abilities array is checked, not just the first abilityCount entries.
  for (int32_t a : item.abilities) {
    if (!InRange(a, 0, kItemKindRows - 1)) return false;
  }
  return !onGrid || CellOk(item.x, item.y);
}

bool MonsterOk(const MonsterRecord& m) {
  if (!InRange(m.kind, 0, kMonsterKindRows - 1)) return false;
  if (m.kind == 0) return true;
  // For kind 97, kindParam names a second monster kind whose images LoadGameSlot also loads. Zero
  // or a negative value passes because the load uses the parameter only when it is above 0; 250 or
  // more is refused.
  if (m.kind == 97 && !InRange(m.kindParam, 0, kMonsterKindRows - 1) && m.kindParam > 0) return false;
  return CellOk(m.x, m.y);
}

// T is the width of a cell in the file, not a free choice: a byte grid such as tileMap takes 3200
// bytes, and an int32_t grid such as trapGrid takes 12800.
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
  // One limit on a value of the unscrambled head. Both lo and hi are allowed values, and bytes is
  // 4 for an int32_t or 1 for an unsigned byte.
  struct Limit {
    int offset;
    int bytes;
    long long lo, hi;
  };
  // Most limits stop one below the size of a table, so the value also works as an index. The death
  // causes and the roster may equal their table's size, so that a full table still loads. A table
  // that changes size carries its limit along through the constant.
  static const Limit kLimits[] = {
      {60, 4, 0, kMaxFloorItems - 1},   // gFloorState.floorItemCount
      {64, 4, 0, kMaxMonsters - 1},     // gFloorState.monsterCount
      {68, 4, 0, kMaxTraps - 1},        // gFloorState.trapCount
      {76, 4, 0, 12},                   // gFloorState.shopCell
      {96, 4, 0, kInventoryRecords - 1},// gItemState.equippedShotSlot
      {100, 4, 0, 20},                  // gItemState.inventoryCount
      {148, 4, 0, kRoomNumbers - 1},    // gFloorState.shopRoom
      {220, 4, 0, kRoomNumbers - 1},    // gFloorState.stairsRoom
      {424, 4, 0, kEncyclopediaEntries - 1},  // gHubState.investigatedCount
      {432, 4, 0, kStorageRecords - 1}, // gItemState.storedItemCount
      {500, 4, 0, kDeathCauseEntries},  // gMenuState.deathCausesSeenCount
      {642, 1, 0, 99},                  // gHeroState.heroLevel
      {651, 1, 0, kGridW - 1},          // gHeroState.heroX
      {652, 1, 0, kGridH - 1},          // gHeroState.heroY
      {664, 1, 0, kRoomNumbers - 1},    // gHeroState.heroRoom
      {665, 1, 0, 9},                   // gHeroState.heroFacing
      {670, 1, 0, 7},                   // gHeroState.area (a puzzle is never saved)
      {723, 1, 0, kCompanionRecords},   // gItemState.rosterCount
  };
  for (const Limit& l : kLimits) {
    // A one-byte value is read as unsigned, so a stored FF is 255 and fails the upper limit, not
    // the lower one.
    long long v = l.bytes == 4 ? Read<int32_t>(head + l.offset) : head[l.offset];
    if (!InRange(v, l.lo, l.hi)) return false;
  }
  // Copied out of the head because it has no row in kFields. Its kind alone is checked here; its
  // cell is not tested.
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
    // Only records 1 to 199 must have a cell on the grid. Record 0 and those from 200 on still
    // need a valid kind, ability list and container index, but their position is ignored.
    if (!ItemOk(item, i >= 1 && i < 200)) return false;
  }
  // The plain offsets in this and the following loops are those of the matching blocks in kBlocks.
  // The static_assert there does not cover these copies, so a block that moves must be corrected
  // here by hand.
  for (int i = 0; i < kStorageRecords; ++i) {
    std::memcpy(&item, file + 235602 + i * sizeof item, sizeof item);
    if (!ItemOk(item, true)) return false;
  }
  // The containers are walked as one flat run of records, block after block, since position means
  // nothing inside a container.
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
    // A trap of kind 0 is an empty record, so its cell may hold anything.
    if (t.kind != 0 && !CellOk(t.x, t.y)) return false;
  }
  RoomRecord r;
  for (int i = 0; i < kRoomRecords; ++i) {
    std::memcpy(&r, file + 34282 + i * sizeof r, sizeof r);
    if (!InRange(r.lastExit, 0, 4)) return false;
    // Every exit cell of every room record is checked, whatever lastExit says, so unused exits
    // must also hold a cell on the grid.
    for (const RoomExitCell& e : r.exits) {
      if (!CellOk(e.x, e.y)) return false;
    }
  }
  for (int i = 0; i < kEncyclopediaEntries; ++i) {
    if (!InRange(Read<int16_t>(file + 451142 + i * 2), 0, kMonsterKindRows - 1)) return false;
  }
  // The 30 entries are the whole of bandSpawnKinds, which takes 120 bytes from 459602 to 459722.
  for (int i = 0; i < 30; ++i) {
    if (!InRange(Read<int32_t>(file + 459602 + i * 4), 0, kMonsterKindRows - 1)) return false;
  }
  // These grids hold record numbers, so each limit is the last index of the table the grid points
  // into: a trap grid cell, for instance, must lie below kMaxTraps. The tile map is limited by the
  // highest tile value accepted, kTileCorridor.
  return GridValuesIn<uint8_t>(file + 15002, 0, kTileCorridor) &&
         GridValuesIn<int32_t>(file + 39482, 0, kMaxTraps - 1) &&
         GridValuesIn<int32_t>(file + 55482, 0, kMaxFloorItems - 1) &&
         GridValuesIn<int32_t>(file + 111582, 0, kMaxMonsters - 1) &&
         GridValuesIn<int32_t>(file + 222802, 0, kStorageRecords - 1);
}

// The roster's kinds, once unscrambled with the slot's key.
bool CompanionsOk(const uint8_t* stored, uint32_t key) {
  // Works on a copy, so the file's bytes stay scrambled and LoadGameSlot can unscramble them
  // itself. XORing the stored bytes in place here would leave that second pass scrambling them
  // again.
  alignas(16) uint8_t bytes[sizeof gItemState.companions];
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

// The buffer of 32 has room for the longest case: "01n.dat.damaged999" is 18 characters and the
// terminator.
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
    // Both names must be free, so that a slot file and its names file always share a copy number.
    // If just "01n.dat.damaged" is left from before, both files go to copy 2.
    if (GameFileExists(kept) || GameFileExists(asideNames)) continue;
    // A failed rename ends the search at once instead of trying the next number. This is also the
    // result when the slot file is not there to be renamed.
    if (!RenameGameFile(name, kept)) return false;
    // The result is ignored because a slot may have no names file, and the slot file has already
    // been kept by then.
    RenameGameFile(names, asideNames);
    return true;
  }
  return false;
}

// Tells the player that the chosen slot could not be read, where its file was
// kept, and that a new game begins.
void ShowDamagedSlotNotice(int slot, bool kept, const char* keptName) {
  // The message uses the slot's usual file name; keptName goes into the text only when kept is
  // true, so its content does not matter after a failure.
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
  // The size comes first because every later read uses a fixed offset and relies on the full
  // length being there.
  if (file.size() != kSaveFileBytes) return false;
  const uint8_t* f = file.data();
  // head and key are filled before the verdict is known. After a false result they may hold
  // anything the file contained, so a caller may use them only when this returns true.
  std::memcpy(head, f, kSaveHeadBytes);
  *key = LoadWord(f + kKeyOffset);
  UnscrambleHead(head, *key);
  // The key is the sum of the plain head, so it both unscrambles the head and proves that it came
  // out right. The sums are compared before the contents are looked at; the floor-item sum is
  // stored XORed with the key and needs the same XOR here.
  return SumInt32Blocks(head, kSaveHeadBytes) == *key &&
         SumInt32Blocks(f + kInventoryOffset, sizeof gItemState.inventory) == LoadWord(f + kInventoryCheckOffset) &&
         (SumInt32Blocks(f + kFloorItemsOffset, sizeof gFloorState.floorItems) ^ *key) == LoadWord(f + kFloorItemCheckOffset) &&
         EventCheckOf(f + kEventFlagsOffset) == Read<int32_t>(f + kEventCheckOffset) && SlotContentsOk(head, f) &&
         CompanionsOk(f + kCompanionsOffset, *key);
}

template <size_t N, size_t W>
void TerminateNames(char (&names)[N][W]) {
  // Forces a terminator into the last byte of each name. A name that filled all W bytes in the
  // file would otherwise run on into the next one; a shorter name is unchanged.
  for (auto& n : names) n[W - 1] = '\0';
}

void ReadNamesFile(int slot) {
  char name[16];
  SlotFileName(name, slot, "n.dat");
  std::vector<uint8_t> bytes;
  // A missing names file (or one of the wrong size) leaves the tables as they are.
  if (!ReadGameFile(name, bytes) || bytes.size() != kNamesFileBytes) return;
  // The three tables are taken in the order SaveGameSlot appends them, and the exact size tested
  // above guarantees that all three are there.
  const uint8_t* p = bytes.data();
  std::memcpy(gItemState.kindPlayerNames, p, sizeof gItemState.kindPlayerNames);
  p += sizeof gItemState.kindPlayerNames;
  std::memcpy(gItemState.containerPlayerNames, p, sizeof gItemState.containerPlayerNames);
  p += sizeof gItemState.containerPlayerNames;
  std::memcpy(gRunState.recentNames, p, sizeof gRunState.recentNames);
  TerminateNames(gItemState.kindPlayerNames);
  TerminateNames(gItemState.containerPlayerNames);
  TerminateNames(gRunState.recentNames);
}

}  // namespace

// Gives a view of the record's layout without the copying functions. A row whose variable is null
// is reserved or, for the hero-hidden byte, not stored from its variable. count may be null when
// the caller does not need it.
const StateRecordRow* StateRecordRows(int* count) {
  for (int i = 0; i < kFieldCount; ++i) gRows[i] = {kFields[i].offset, kFields[i].bytes, kFields[i].name, kFields[i].variable,
                                                    kFields[i].variableBytes};
  if (count != nullptr) *count = kFieldCount;
  return gRows;
}

// Running it twice with the same key restores the buffer, because the masks depend on the key and
// the block number, not on the data. A tail shorter than 16 bytes is left alone. The result is the
// mask that would come next, or the key itself when there was no whole block.
uint32_t ScrambleBlocksXor(uint8_t* buffer, size_t length, uint32_t key) {
  uint8_t mask[16];
  for (size_t i = 0; i < 16; ++i) mask[i] = PatternByte(key, i);
  for (size_t block = 0; block + 16 <= length; block += 16) {
    for (size_t i = 0; i < 16; ++i) buffer[block + i] ^= mask[i];
    // Grows each byte separately, like the add layer. With key 0x000000FF the first mask begins FF
    // 00 00 00 and the second 56 1D 9F 3B, as FF plus 57 wraps to 56.
    for (size_t i = 0; i < 16; ++i) mask[i] = static_cast<uint8_t>(mask[i] + PatternByte(kXorStep, i));
  }
  return LoadWord(mask);
}

// The sum wraps at 32 bits, so FFFFFFFF plus 2 gives 1. Up to three bytes left over at the end are
// not counted.
uint32_t SumInt32Blocks(const uint8_t* buffer, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 4 <= length; i += 4) sum += LoadWord(buffer + i);
  return sum;
}

void FillStateRecord() {
  // Clearing first gives reserved bytes a fixed value. Without it they would keep whatever the
  // last load or slot summary left in this shared record, and that would enter the key as well.
  std::memset(gShellState.gameStateRecord.bytes, 0, sizeof gShellState.gameStateRecord.bytes);
  for (const FieldOps& f : kFields) {
    if (f.store != nullptr) f.store(gShellState.gameStateRecord.bytes + f.offset);
  }
  std::memcpy(gShellState.gameStateRecord.bytes + kCarriedMonsterOffset, &gHeroState.carriedMonster, sizeof gHeroState.carriedMonster);
  // A queued hub scene cut short (the window closed while it played) stays
  // queued: loading the slot plays it again.
  if (gHubState.queuedScenePlaying != 0) gShellState.gameStateRecord.bytes[kPendingHubSceneOffset] = gHubState.queuedScenePlaying;
}

// Copies the shared record into the game's variables without checking anything, so the record must
// come from a head that SlotFileOk has accepted. Reserved rows have no load function and are
// skipped.
void RestoreFromStateRecord() {
  for (const FieldOps& f : kFields) {
    if (f.load != nullptr) f.load(gShellState.gameStateRecord.bytes + f.offset);
  }
  std::memcpy(&gHeroState.carriedMonster, gShellState.gameStateRecord.bytes + kCarriedMonsterOffset, sizeof gHeroState.carriedMonster);
}

// Runs at exit as well as on request, so it must cope with being called in any program state. A
// caller that wants the run saved has to call it before ReturnToTitle, because that changes the
// program state and the save would then do nothing.
void SaveGameSlot() {
  ShellTrace("SaveGameSlot");
  // Writes nothing from the title screen, while a slot is still being opened, or while play is
  // being left, so a half-loaded world cannot replace a good file. Area 99 would also fail the
  // limit of 0 to 7 on the next load.
  if (gRunState.titleActive == 1 || gRunState.programState != kStatePlay || gHeroState.area == 99) return;
  // Comes before the checks are taken, so that they describe the tables as they will be written. A
  // table changed after its sum was taken would make the slot fail its own check on loading.
  if (gFloorState.inHub == 1 && gHeroState.gameOverSaving == 0) CollectHubStorageItems();

  const int32_t eventCheck = EventCheckOf(gHubState.eventFlags);
  const uint32_t inventoryCheck = SumInt32Blocks(reinterpret_cast<const uint8_t*>(gItemState.inventory), sizeof gItemState.inventory);
  FillStateRecord();
  // Starts as zeros, so any part of the head beyond the state record has a fixed value in the key.
  alignas(16) uint8_t head[kSaveHeadBytes] = {};
  std::memcpy(head, gShellState.gameStateRecord.bytes, kStateRecordBytes);
  // The key must be summed before either layer is applied, because loading sums the head after
  // both have been removed. It changes with the contents, so the same game values give the same
  // key.
  const uint32_t key = SumInt32Blocks(head, kSaveHeadBytes);
  ScrambleBlocksXor(head, kSaveHeadBytes, key);
  AddLayer(head, kSaveHeadBytes, +1);

  std::vector<uint8_t> file;
  file.reserve(kSaveFileBytes);
  Append(file, head, kSaveHeadBytes);
  AppendWord(file, key);
  AppendWord(file, inventoryCheck);
  // The sum is XORed with the key, which ties the floor items to this head; the inventory sum
  // above is stored as it is.
  AppendWord(file, SumInt32Blocks(reinterpret_cast<const uint8_t*>(gFloorState.floorItems), sizeof gFloorState.floorItems) ^ key);
  alignas(16) uint8_t companions[sizeof gItemState.companions];
  // The companions are scrambled in a copy, as the game may go on after a save and still needs its
  // own table unchanged.
  std::memcpy(companions, gItemState.companions, sizeof companions);
  ScrambleBlocksXor(companions, sizeof companions, key);
  Append(file, companions, sizeof companions);
  // Appended strictly in list order without looking at the offsets; the compile-time check on
  // kBlocks is what makes each block land where loading expects it.
  for (const SlotBlock& b : kBlocks) {
    if (b.data == nullptr) {
      AppendWord(file, static_cast<uint32_t>(eventCheck));
    } else {
      Append(file, b.data, b.bytes);
    }
  }

  char name[16];
  SlotFileName(name, gRunState.saveSlot, ".dat");
  // The names file is written only with its slot file, so the two always
  // belong to the same save.
  if (!WriteGameFile(name, file.data(), file.size())) return;

  // This order of the three tables is fixed by ReadNamesFile, which splits the file by the tables'
  // sizes alone.
  std::vector<uint8_t> names;
  names.reserve(kNamesFileBytes);
  Append(names, gItemState.kindPlayerNames, sizeof gItemState.kindPlayerNames);
  Append(names, gItemState.containerPlayerNames, sizeof gItemState.containerPlayerNames);
  Append(names, gRunState.recentNames, sizeof gRunState.recentNames);
  SlotFileName(name, gRunState.saveSlot, "n.dat");
  WriteGameFile(name, names.data(), names.size());
  // The book as well, so that its file holds every record the saved count
  // names (a title whose own write failed is kept here).
  WriteTitleBookFile(gRunState.saveSlot);
}

// Returns true when the slot's game is now in the tables, and false when a new game has been
// started in its place. After false the caller must not set up the floor again, since BeginNewGame
// has already done so.
bool LoadGameSlot() {
  const int slot = gRunState.saveSlot;
  char name[16];
  SlotFileName(name, slot, ".dat");
  std::vector<uint8_t> file;
  alignas(16) uint8_t head[kSaveHeadBytes];
  uint32_t key = 0;
  // A file that cannot be read is treated like a damaged one. Nothing of the current game has been
  // changed at this point, since the file and head are local.
  if (!ReadGameFile(name, file) || !SlotFileOk(file, head, &key)) {
    char kept[32];
    // The file is moved aside before the new game begins, because the next save writes to the same
    // slot name.
    const bool keptAside = KeepDamagedSlot(slot, kept);
    ShowDamagedSlotNotice(slot, keptAside, kept);
    BeginNewGame();
    return false;
  }

  // Read only once the slot file has passed, so names from a rejected slot never reach the tables.
  ReadNamesFile(slot);
  const uint8_t* f = file.data();
  // The stored bytes are copied into an aligned local buffer, unscrambled there, and only then
  // placed in the game's table.
  alignas(16) uint8_t companions[sizeof gItemState.companions];
  std::memcpy(companions, f + kCompanionsOffset, sizeof companions);
  ScrambleBlocksXor(companions, sizeof companions, key);
  std::memcpy(gItemState.companions, companions, sizeof companions);
  for (const SlotBlock& b : kBlocks) {
    if (b.data != nullptr) std::memcpy(b.data, f + b.offset, b.bytes);
  }
  // Must follow the block copies, which have just replaced the monsters on the floor.
  RecountMonsterCensus();
  // These two tables arrive as raw blocks and SlotContentsOk does not look at their text, so the
  // terminators are set here.
  TerminateNames(gItemState.unidentifiedNames);
  TerminateNames(gItemState.unidentifiedContainerNames);
  std::memcpy(gShellState.gameStateRecord.bytes, head, kStateRecordBytes);

  for (int i = 0; i < kMaxMonsters; ++i) {
    const MonsterRecord& m = gFloorState.monsters[i];
    // Kind 0 is an empty record and needs no images; the loop still goes through the whole table,
    // so gaps between monsters do not matter.
    if (m.kind == 0) continue;
    LoadMonsterImages(m.kind);
    if (m.kind == 97 && m.kindParam > 0) LoadMonsterImages(m.kindParam);
  }
  // Loaded for every slot, whether or not the floor holds a monster of this kind.
  LoadMonsterImages(16);

  // Relies on the head having been copied into the shared record above. From here on the counts,
  // the hero's position and the floor number match the tables already loaded.
  RestoreFromStateRecord();
  // Follows the restore, which has just set titleBookCount from byte 732 of the record.
  LoadTitleBook(slot);
  return true;
}

// Fills entries 1 to 3, matching the slot numbers; entry 0 is not touched. It changes no variable
// of the game in play, and a damaged file is only marked here, as the renaming is left to
// LoadGameSlot.
void ReadSlotSummaries() {
  for (int slot = 1; slot <= 3; ++slot) {
    SlotSummary& s = gShellState.slotSummaries[slot];
    // Resets the entry first, so a slot whose file has gone since the last call is shown as absent
    // and not with its old values.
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
      // present stays 1 beside damaged, which lets the two be told apart from an empty slot.
      s.damaged = 1;
      continue;
    }
    // Overwrites the shared record with each sound slot in turn, so afterwards it holds the last
    // one read. SaveGameSlot does not depend on it, since it refills the record first.
    std::memcpy(gShellState.gameStateRecord.bytes, head, kStateRecordBytes);
    // The offsets here are those of the rows in kFields: 144 is the death count, 28 the floor, 204
    // the clear stage. Values stored as one byte are taken directly from the head.
    s.deathCount = Read<int32_t>(head + 144);
    s.clearFlags = head[671];
    s.floor = Read<int32_t>(head + 28);
    s.clearStage = Read<int32_t>(head + 204);
    s.deepDungeonCleared = Read<int32_t>(head + 208);
    s.dungeon5ClearMark = head[728];
    s.dungeon6Cleared = head[731];
    // Works from the area at 670, the floor, the scene mode at 292 and the floor event state at
    // 196, all taken from the file and not from the running game.
    MakeLocationLine(s.location, head[670], s.floor, Read<int32_t>(head + 292), Read<int32_t>(head + 196));
  }
}
