// The callers of effect rows 1..59.
#include "effects/effect_rows_first.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "effects/row_callers.h"
#include "hero/hero_state.h"
#include "items/items_state.h"

namespace rowwalk {
namespace {

// Arms with a second parameter take i % 8 as the index here and i / 8 for the other, so their
// variant count must be a multiple of 8.
constexpr int kFacings[8] = {1, 2, 3, 4, 6, 7, 8, 9};

// The walk finds an entry by its row number and takes the first match, so a second entry for a row
// would go unused. Row 6 adds 1 to its variant and so walks the values 1 and 2, not the 0 it has
// at rest.
constexpr RowCallers kRows[] = {
    {1, 20, 11, [](int k) { gEffectState.auraFxKind = k; }},
    {2, 2},
    {3, 7, 3, [](int k) { gEffectState.fxMarkVariant = k; }},
    {4, 11},
    {5, 5},
    {6, 9, 2, [](int k) { gEffectState.abilityMarkFxKind = k + 1; }},
    {7, 16},
    {8, 15},
    {9, 20},
    {10, 30},
    {11, 3},
    {12, 10, 40,
     [](int i) {
       static constexpr int kShooters[5] = {121, 126, 151, 169, 172};
       // Replaces the walker that Rest placed. The 40 variants are 5 kinds by 8 facings: i = 19
       // gives kind 151 (19 / 8 = 2) facing 4 (19 % 8 = 3).
       PutWalker(kShooters[i / 8], kFacings[i % 8]);
       gEffectState.monsterShotFxSlot = kWalkerSlot;
     }},
    {13, 10},
    {14, 1, 1,
     [](int) {
       // Spreads the particles over different values by index, the same on every run: i = 31 gives
       // {1, 10, 93, 2, 2, 3}. The second field wraps every 30 particles, while the third keeps
       // growing.
       for (int i = 0; i < kStormParticlesShown; ++i)
         gEffectState.stormParticles[i] = {i % 3, 10 * (i % 30), 3 * i, (i / 3) % 4, 2, 3};
     }},
    {15, 10},
    {16, 20},
    {17, 15},
    {18, 40},
    {19, 9},
    {20, 1, 16,
     [](int i) {
       // Eight facings with the ability off, then the same eight with it on: i = 11 gives facing 4
       // and ability 1.
       gHeroState.heroFacing = static_cast<uint8_t>(kFacings[i % 8]);
       gItemState.abilityActive[316] = static_cast<uint8_t>(i / 8);
       gEffectState.hpReadoutSlot = kWalkerSlot;
     }},
    {21, 1, 2, [](int known) { gItemState.kindKnown[851] = static_cast<uint8_t>(known); }},
    {22, 1},
    {23, 20, 1,
     [](int) {
       gEffectState.thiefSlot = kWalkerSlot;
       gEffectState.stolenItemKind = 600;
     }},
    {24, 20, 2,
     [](int rise) {
       gEffectState.stolenItemKind = 100;
       gEffectState.pickUpFxRise = static_cast<uint8_t>(rise);
     }},
    {25, 10, 2,
     [](int half) {
       gEffectState.warpMonsterSlot = kWalkerSlot;
       // Written straight into the record Rest has just placed; the next Rest wipes it with the
       // rest of the record.
       gFloorState.monsters[kWalkerSlot].halfHp = static_cast<uint8_t>(half);
     }},
    {26, 2, 1, [](int) { gEffectState.smashItemKind = 805; }},
    {27, 19},
    {28, 37},
    {29, 12},
    {30, 10},
    {31, 10},
    {32, 20, 8,
     [](int i) {
       // The monster is placed again because Rest always leaves it facing 2.
       PutWalker(kWalkerKind, kFacings[i]);
       gHeroState.targetMonster = kWalkerSlot;
       gEffectState.freezeFxFromMonster = 1;
     }},
    {33, 10},
    {34, 8, 8, [](int i) { gEffectState.slideFxDir = static_cast<uint8_t>(kFacings[i]), gEffectState.slideFxSpeed = 5; }},
    {35, 1, 8,
     [](int i) {
       // Row 34 sets a speed and leaves the kind at 0; this row sets the kind and leaves the speed
       // at 0.
       gEffectState.slideFxDir = static_cast<uint8_t>(kFacings[i]);
       gEffectState.slideFxKind = kWalkerKind;
     }},
    {36, 30},
    {37, 10},
    {38, 8},
    {39, 8},
    {40, 8},
    {41, 9},
    {42, 25, 1, [](int) { gHeroState.turnLoopMonster = kWalkerSlot; }},
    {43, 1, 8,
     [](int i) {
       gHeroState.heroFacing = static_cast<uint8_t>(kFacings[i]);
       gEffectState.catchRecord = kWalkerSlot;
     }},
    {44, 10, 1, [](int) { gHeroState.targetMonster = kWalkerSlot; }},
    {45, 30},
    {46, 20},
    {47, 30, 1, [](int) { gEffectState.fxMonsterSlot = kWalkerSlot; }},
    {48, 30},
    {49, 10},
    {50, 4},
    {51, 3},
    {52, 3},
    {53, 3},
    {54, 3},
    {55, 20},
    {56, 20, 15,
     [](int i) {
       // The picture runs 1 to 5 and the side 0 to 2: i = 13 gives picture 4, side 2.
       gEffectState.magnetFxPicture = static_cast<uint8_t>(i % 5 + 1);
       gEffectState.magnetFxSide = static_cast<uint8_t>(i / 5);
     }},
    {57, 20},
    {58, 30},
    {59, 50, 2, [](int alt) { gEffectState.maskFxAlt = static_cast<uint8_t>(alt); }},
};

}  // namespace

std::span<const RowCallers> FirstRowCallers() { return kRows; }

}  // namespace rowwalk
