// The monsters' abilities: one branch by kind and request.
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "kit/kit.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_shots.h"
#include "monsters/monsters_state.h"

// The choice rests on the three arguments alone and changes nothing; UseMonsterAbility then runs
// the branch it gets. Recruitment matters for kinds 123 and 124 only.
AbilityBranch PickAbilityBranch(int kind, int request, bool recruited) {
  using B = AbilityBranch;
  // Only a request of exactly 1 counts here; 2 or more does not, though several cases below accept
  // such values on their own terms.
  const bool onHero = request == 1;
  // A branch that asks for request 1 does nothing for any other request.
  auto onHeroOnly = [onHero](B b) { return onHero ? b : B::kNothing; };
  // A kind with no case of its own falls to the default and fires the shared shot, so a kind that
  // must stay idle needs an explicit case.
  switch (kind) {
    case 205: return onHeroOnly(B::kSleepGas);
    case 174: return onHeroOnly(B::kItemIntoMonster);
    case 182: return onHeroOnly(B::kBlindingSwarm);
    case 143: return onHeroOnly(B::kBookReader);
    case 118: return onHeroOnly(B::kShowItself);
    case 100:
    case 134:
    // Any positive request passes, so a monster slot carried in the request (see
    // ability::TakeRequestedTarget) gets through: request 7 gives kHeal here, where onHeroOnly
    // would give kNothing.
    case 35: return request >= 1 ? B::kHeal : B::kNothing;
    case 193: return request >= 1 ? B::kBreed : B::kNothing;
    case 164:
    case 165: return request >= 1 ? B::kPossess : B::kNothing;
    case 123:
      // The recruited test must come first: a recruited 123 with request 5 gets kRecruitedStrike,
      // while an unrecruited one goes on to the next line and gets kNothing.
      if (recruited) return request >= 1 ? B::kRecruitedStrike : B::kNothing;
      return onHeroOnly(B::kReachingStrike);
    case 204:
    case 140: return onHeroOnly(B::kReachingStrike);
    // Three outcomes: request 1 strikes, 2 binds, and 3 or more does nothing.
    case 168: return onHero ? B::kReachingStrike : request == 2 ? B::kLaughingBind : B::kNothing;
    case 157: return onHeroOnly(B::kStrikeOutOfWall);
    case 46:
    case 30:
    case 99: return onHeroOnly(B::kSkyBullet);
    case 106:
    // Without these cases both kinds would reach the default and shoot.
    case 107: return B::kNothing;
    case 162: return onHeroOnly(B::kDischarge);
    // Request 4 fires for a recruited monster but does nothing for an unrecruited one, which needs
    // exactly 1.
    case 124: return (onHero || (recruited && request >= 1)) ? B::kBendingBullet : B::kNothing;
    case 125:
    case 98: return onHeroOnly(B::kGas);
    // Unlike the onHeroOnly kinds, this one still acts on other requests: request 2 gives the
    // shared shot.
    case 169: return onHero ? B::kBarrage : B::kSharedShot;
    case 84: return onHeroOnly(B::kPartnerOrFeed);
    case 154: return onHeroOnly(B::kRevive);
    case 159: return onHeroOnly(B::kSnails);
    case 145: return onHeroOnly(B::kActOfPower);
    case 194: return onHeroOnly(B::kShrink);
    case 150: return onHeroOnly(B::kActOrFriend);
    case 137: return onHeroOnly(B::kAirShooter);
    case 85: return onHeroOnly(B::kMagnetism);
    case 153: return onHeroOnly(B::kSharedWound);
    case 65: return onHeroOnly(B::kSquad);
    case 72: return onHeroOnly(B::kTraps);
    case 63: return onHeroOnly(B::kAgeingFog);
    case 113:
    case 114:
    case 128:
    case 171:
    case 203: return onHero ? B::kTimeStop : B::kSharedShot;
    case 167: return onHero ? B::kCharmOrTimeStop : B::kSharedShot;
    default: return B::kSharedShot;
  }
}

// Works on the slot in gFloorState.currentMonster, and the handlers take no arguments, so that
// slot must be set before the call. The request is not cleared here, not even when the branch is
// kNothing.
void UseMonsterAbility() {
  // The pointer may be null for the current slot; the test below checks that before it reads any
  // field.
  const MonsterRecord* m = MonsterInSlot(gFloorState.currentMonster);
  // Refused: no monster, no request, or a kind outside the catalogue.
  if (m == nullptr || m->kind <= 0 || m->kind >= kMonsterKindCount || m->specialRequest < 1) return;
  const bool recruited = (m->flags & 0x1000000) != 0;
  using B = AbilityBranch;
  // Kind, request and recruitment are all read before a handler starts, so whatever the handler
  // changes cannot alter the branch already chosen.
  switch (PickAbilityBranch(m->kind, m->specialRequest, recruited)) {
    case B::kNothing: return;
    case B::kSharedShot: FireMonsterShot(); return;
    case B::kSleepGas: SleepGas(); return;
    case B::kItemIntoMonster: TurnCarriedItemIntoMonster(); return;
    case B::kBlindingSwarm: BlindingSwarm(); return;
    case B::kBookReader: ReadBookAndSummon(); return;
    case B::kShowItself: ShowItself(); return;
    case B::kHeal: HealCompanion(); return;
    case B::kBreed: BreedWithFemale(); return;
    case B::kPossess: PossessMonster(); return;
    case B::kRecruitedStrike: RecruitedStrike(); return;
    case B::kReachingStrike: ReachingStrike(); return;
    case B::kLaughingBind: LaughingBind(); return;
    case B::kStrikeOutOfWall: StrikeOutOfWall(); return;
    case B::kSkyBullet: DropSkyBullet(); return;
    case B::kBendingBullet: FireBendingBullet(); return;
    case B::kDischarge: HighVoltageDischarge(); return;
    case B::kGas: SpreadRoomGas(); return;
    case B::kBarrage: FireBarrage(); return;
    case B::kPartnerOrFeed: CallPartnerOrFeed(); return;
    case B::kRevive: ReviveEarlierMonster(); return;
    case B::kSnails: CallSnails(); return;
    case B::kActOfPower: SummonActOfPower(); return;
    case B::kShrink: ShrinkHero(); return;
    case B::kActOrFriend: SummonActOrFriend(); return;
    case B::kAirShooter: SummonAirShooter(); return;
    case B::kMagnetism: MagneticAttack(); return;
    case B::kSharedWound: SharedWound(); return;
    case B::kSquad: CallSquad(); return;
    case B::kTraps: LayTrapsAroundHero(); return;
    case B::kAgeingFog: AgeingFog(); return;
    case B::kTimeStop: StopTime(); return;
    case B::kCharmOrTimeStop:
      // The draw is made here and not in PickAbilityBranch, which keeps that function repeatable
      // for the same arguments. A draw of 0 charms, any other stops time.
      if (GetRand(1) == 0) {
        Charm();
      } else {
        StopTime();
      }
      return;
  }
}
