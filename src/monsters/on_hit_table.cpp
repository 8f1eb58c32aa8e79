// The table of the special touches by monster kind.
#include "monsters/on_hit.h"
#include "monsters/on_hit_handlers.h"

namespace {

// The touch of every kind without one: the blow follows.
void NoOnHitEffect() {}

// Each entry is first filled with NoOnHitEffect and then overwritten by kind number. A kind not
// listed below therefore still has a handler that can be called, never a null pointer. A new touch
// needs one line here, with an index below kOnHitHandlerKinds.
constexpr std::array<MonsterOnHitHandler, kOnHitHandlerKinds> MakeOnHitHandlers() {
  std::array<MonsterOnHitHandler, kOnHitHandlerKinds> table{};
  for (MonsterOnHitHandler& handler : table) handler = NoOnHitEffect;
  table[4] = OnHitPutHeroToSleep;
  table[12] = OnHitSlowHero;
  table[15] = OnHitFreezeHero;
  table[17] = OnHitBombTankTalk;
  table[18] = OnHitOfferTwoRoads;
  table[20] = OnHitSummonCorpses;
  table[26] = OnHitStealItem;
  table[27] = OnHitCutEyes;
  table[28] = OnHitGrantWishSpawnDoll;
  table[32] = OnHitTurnThingIntoBomb;
  table[38] = OnHitRejuvenateHero;
  table[39] = OnHitDrainFullness;
  table[45] = OnHitCurseEquipment;
  table[59] = OnHitPullOutDisc;
  table[63] = OnHitAgeHero;
  table[64] = OnHitFreezeHero2;
  table[65] = OnHitCallReinforcement;
  table[69] = OnHitDrainBloodFullness;
  table[77] = OnHitConfuseHero;
  table[78] = OnHitHeatWeaken;
  table[80] = OnHitZeroGravity;
  table[87] = OnHitBurnItem;
  table[94] = OnHitGrabHero;
  table[110] = OnHitStealRelicAndEvolve;
  table[119] = OnHitEntangleHero;
  table[126] = OnHitRangedBarrage;
  table[127] = OnHitInvertHp;
  table[131] = OnHitTurnItemIntoCreature;
  table[132] = OnHitTurnTowerIntoFrog;
  table[135] = OnHitIronBall;
  table[137] = OnHitBombOrHelper;
  table[144] = OnHitStealGold;
  // Handlers take no arguments, so the slowing touches that share one routine reach it through
  // separate small functions. Each of those passes its own form number.
  table[145] = OnHitSlowHero2;
  table[150] = OnHitSlowHero3;
  table[157] = OnHitDismantleItem;
  // Kind 158 shares its handler with kind 45, so a change to OnHitCurseEquipment alters both.
  table[158] = OnHitCurseEquipment;
  table[160] = OnHitWardenBarrage;
  table[162] = OnHitMeltItem;
  table[170] = OnHitSlowHero4;
  table[179] = OnHitShrinkHero;
  table[181] = OnHitFixHeroToGround;
  table[187] = OnHitRockPaperScissors;
  table[189] = OnHitTransformItem;
  table[192] = OnHitWriteMemory;
  table[198] = OnHitPullIntoMirror;
  table[205] = OnHitBoilAndPullDisc;
  table[206] = OnHitFlattenHero;
  return table;
}

}  // namespace

// The builder is constexpr and stores only function addresses, so the table can be filled before
// dynamic initialisers run.
const std::array<MonsterOnHitHandler, kOnHitHandlerKinds> kOnHitHandlers = MakeOnHitHandlers();
