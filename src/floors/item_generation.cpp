/*
 * Fills one slot of the floor-item array with a randomly drawn item and the fields that go with
 * its kind. GenerateRandomItem blanks the slot and hands over to one generator per item class.
 * Each generator writes through Target(), draws a kind from weighted tables, then lets dungeon
 * rules and caller requests replace it, so a later assignment beats an earlier one. Equipment
 * DISCs pass through further steps in a fixed order: traits, plus and curse, forced kinds, then
 * stars and extra abilities. GetRand(n) counts both ends, 0 to n, and the table sizes and odds
 * here depend on that.
 */
#include "floors/item_generation.h"

#include "discs/discs_state.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/item_record.h"
#include "kit/kit.h"
#include "run/live_settings.h"
#include "run/run_state.h"

namespace {

constexpr int kPuzzleArea = 99;

// One band of a weighted table: draws up to `last` give `kind`.
struct Band {
  // Inclusive upper bound, so a band is as wide as the gap from the previous band's `last`. In
  // kGroupA, {19, 116}, {39, 124} gives 116 for draws 0 to 19 and 124 for 20 to 39.
  int last;
  int kind;
};

// Kinds decided by a further draw.
constexpr int kGroupDr96 = -1;  // 308, or 303 by the group's extra draw
constexpr int kGroupDr99 = -2;  // 308, or 312 by the group's extra draw
constexpr int kD5Ar99 = -3;     // 105, or 104 when GetRand(1) is 1

// Takes the first band whose bound reaches r, so bands must be listed in ascending order of
// `last`. A draw above the final bound falls back to the final band.
template <int N>
int Pick(const Band (&bands)[N], int r) {
  for (const Band& b : bands)
    if (r <= b.last) return b.kind;
  return bands[N - 1].kind;
}

// A kind may own several bands, and its chances add up: 201 takes draws 65 to 69 and 77 to 78, 7
// in 100.
constexpr Band kDungeon1Discs[] = {{14, 116}, {29, 103}, {34, 107}, {44, 135}, {59, 300}, {64, 306},
                                   {69, 201}, {74, 105}, {76, 207}, {78, 201}, {80, 105}, {82, 104},
                                   {84, 117}, {86, 119}, {88, 203}, {90, 113}, {92, 306}, {94, 316},
                                   {95, 121}, {96, 320}, {97, 205}, {98, 317}, {99, 115}};

// These odds apply within the group, after EquipDiscKind has picked it. Kind 116 has 20 in 100
// here and the group 50 in 100, so 10 in 100 overall outside areas 1 and 5.
constexpr Band kGroupA[] = {{19, 116}, {39, 124}, {54, 103}, {59, 135}, {74, 107},
                            {79, 130}, {84, 207}, {93, 201}, {98, 105}, {99, 104}};
constexpr Band kGroupB[] = {{11, 106}, {17, 114}, {22, 126}, {30, 113}, {39, 122}, {48, 133}, {55, 117}, {62, 121},
                            {69, 318}, {74, 118}, {84, 317}, {89, 319}, {94, 115}, {97, 313}, {99, 125}};
constexpr Band kGroupC[] = {{16, 119}, {33, 203}, {39, 134}, {49, 200}, {59, 131}, {64, 205},
                            {79, 127}, {84, 304}, {89, 120}, {94, 202}, {99, 204}};
constexpr Band kGroupD[] = {{9, 306},  {14, 137}, {24, 128}, {34, 300}, {36, 136}, {39, 129},
                            {49, 311}, {59, 310}, {69, 302}, {79, 320}, {88, 316}, {90, 314},
                            {92, 308}, {94, 395}, {95, 315}, {96, kGroupDr96}, {97, 305}, {98, 301},
                            {99, kGroupDr99}};
constexpr Band kGroupE[] = {{19, 123}, {39, 109}, {54, 112}, {64, 101}, {79, 108},
                            {84, 139}, {89, 100}, {94, 111}, {98, 102}, {99, 321}};

// Area 5 has its own five groups, with different weights and different odds of reaching each
// group.
constexpr Band kD5GroupA[] = {{19, 116}, {39, 124}, {57, 103}, {59, 135}, {74, 107},
                              {84, 207}, {93, 201}, {98, 105}, {99, kD5Ar99}};
constexpr Band kD5GroupB[] = {{11, 106}, {17, 114}, {20, 126}, {30, 113}, {34, 122}, {47, 133}, {55, 117}, {59, 121},
                              {64, 318}, {69, 118}, {79, 317}, {84, 319}, {94, 115}, {97, 313}, {99, 125}};
constexpr Band kD5GroupC[] = {{19, 119}, {39, 203}, {41, 200}, {47, 205}, {64, 131}, {79, 206},
                              {84, 309}, {87, 304}, {92, 120}, {96, 202}, {99, 204}};
constexpr Band kD5GroupD[] = {{14, 306}, {24, 128}, {34, 300}, {36, 136}, {37, 139}, {38, 129},
                              {49, 311}, {59, 310}, {69, 302}, {79, 320}, {88, 316}, {90, 314},
                              {92, 308}, {94, 395}, {95, 315}, {96, kGroupDr96}, {97, 305}, {98, 301},
                              {99, kGroupDr99}};
constexpr Band kD5GroupE[] = {{19, 123}, {39, 109}, {54, 112}, {69, 101}, {84, 108},
                              {89, 100}, {94, 111}, {98, 102}, {99, 321}};

// Free ability places and generation value of each equipment DISC kind.
struct DiscTraits {
  int capacity;
  int value;
};

// The capacity is the starting number of free places, which RollStarsAndSlots later reduces by the
// extra abilities it adds. Unlisted kinds get zero for both values.
DiscTraits TraitsOf(int kind) {
  switch (kind) {
    case 100: case 101: case 102: case 104: case 108: case 109: case 111: case 112:
    case 123: case 125: case 130: case 313: case 321:
      return {1, 10};
    case 301: case 303: case 305: case 312: case 315:
      return {1, 5};
    case 118: case 120: case 127: case 131: case 202: case 204:
      return {2, 10};
    case 128: case 129: case 308:
      return {2, 5};
    case 105: case 106: case 107: case 113: case 115: case 117: case 119: case 133: case 134:
    case 135: case 200: case 201: case 203: case 205: case 206: case 207: case 304: case 309:
    case 318: case 319:
      return {3, 10};
    case 137: case 300: case 302: case 314: case 316: case 320: case 395:
      return {3, 5};
    case 114: case 116: case 121: case 124: case 126: case 317:
      return {4, 10};
    case 139: case 306:
      return {4, 5};
    case 103:
      return {5, 20};
    case 122:
      return {5, 10};
    case 310: case 311:
      return {5, 5};
    case 136:
      return {0, 5};
    case 208:
      return {0, 10};
    default:
      return {0, 0};
  }
}

// The index is not checked here. GenerateRandomItem checks it first, but a direct caller of
// RollPlusAndCurse or RollStarsAndSlots must have set genItemIndex to a valid slot.
ItemRecord& Target() { return gFloorState.floorItems[gFloorState.genItemIndex]; }

void MarkKnown(int kind) {
  if (IsItemKindIndex(kind)) gItemState.kindKnown[kind] = 1;
}

bool Active(int discKind) { return discKind >= 0 && discKind < kAbilityKinds && gItemState.abilityActive[discKind] != 0; }

// Area 1 uses a single table. Elsewhere one draw picks a group and a second picks the kind in it.
// Groups A to E get 50, 18, 12, 19 and 1 in 100, or 50, 18, 17, 13 and 2 in area 5.
int EquipDiscKind() {
  if (gHeroState.area == 1) return Pick(kDungeon1Discs, GetRand(99));
  const bool d5 = gHeroState.area == 5;
  const int g = GetRand(99);
  int extra = -1;
  int kind = 0;
  if (!d5) {
    if (g <= 49) {
      kind = Pick(kGroupA, GetRand(99));
    } else if (g <= 67) {
      kind = Pick(kGroupB, GetRand(99));
    } else if (g <= 79) {
      kind = Pick(kGroupC, GetRand(99));
      // In area 4, half of the 304 results turn into 208, a kind that the tables themselves do not
      // contain.
      if (kind == 304 && gHeroState.area == 4 && GetRand(1) == 1) kind = 208;
    } else if (g <= 98) {
      // Drawn before the kind and on each visit to this group, although only the two placeholder
      // bands read it. Moving it would change the sequence of random numbers.
      extra = GetRand(10);
      kind = Pick(kGroupD, GetRand(99));
    } else {
      kind = Pick(kGroupE, GetRand(99));
    }
  } else {
    if (g <= 49) {
      kind = Pick(kD5GroupA, GetRand(99));
      if (kind == kD5Ar99) kind = GetRand(1) == 1 ? 104 : 105;
    } else if (g <= 67) {
      kind = Pick(kD5GroupB, GetRand(99));
    } else if (g <= 84) {
      kind = Pick(kD5GroupC, GetRand(99));
    } else if (g <= 97) {
      extra = GetRand(10);
      kind = Pick(kD5GroupD, GetRand(99));
    } else {
      kind = Pick(kD5GroupE, GetRand(99));
    }
  }
  // The extra draw has 11 equal outcomes, so the rarer kind comes up 1 time in 11. Outside area 5,
  // draw 96 in group D gives 303 when extra is 4 and 308 otherwise.
  if (kind == kGroupDr96) kind = extra == (d5 ? 3 : 4) ? 303 : 308;
  if (kind == kGroupDr99) kind = extra == (d5 ? 5 : 2) ? 312 : 308;
  return kind;
}

void GenerateEquipDisc() {
  ItemRecord& item = Target();
  item.kind = EquipDiscKind();
  const DiscTraits traits = TraitsOf(item.kind);
  item.freeCapacity = traits.capacity;
  item.genValue = traits.value;
  // Needs item.kind to be set already, because some kinds are cursed regardless of the draw.
  RollPlusAndCurse();
  // Request 399 wins over 393, yet both are cleared below, so a losing request does not carry over
  // to the next DISC.
  const int forced = gFloorState.itemReqKind399 == 1 ? 399 : gFloorState.itemReqKind393 == 1 ? 393 : 0;
  if (gFloorState.itemReqKind399 == 1) gFloorState.itemReqKind399 = 0;
  if (gFloorState.itemReqKind393 == 1) gFloorState.itemReqKind393 = 0;
  // Comes after the plus and curse roll so that its fixed +3 without curse replaces whatever was
  // rolled.
  if (forced != 0) {
    item.kind = forced;
    item.plus = 3;
    item.identified = 1;
    item.curse = 0;
    item.freeCapacity = 1;
    MarkKnown(forced);
  }
  if (gHeroState.area == 1 || gHeroState.area == 2 || gHeroState.area == 4 || gHeroState.area == kPuzzleArea) MarkKnown(item.kind);
  item.wear = 0;
  if (IsEquipDiscKind(item.kind)) item.abilityCount = 1;
  // The DISC's own kind takes the first ability place. RollStarsAndSlots compares new abilities
  // with it, so it must be written before that call.
  item.abilities[0] = item.kind;
  if (gHeroState.area == 3 || gHeroState.area == 5 || gHeroState.area == 7) RollStarsAndSlots();
}

// List A is used for 3 of the 5 list draws, so 401 comes up 30 times in 100 overall.
constexpr Band kRangedListA[] = {{49, 401}, {79, 400}, {89, 411}, {94, 403}, {99, 402}};
constexpr Band kRangedListB[] = {{24, 409}, {49, 405}, {54, 408}, {64, 406}, {74, 413},
                                 {84, 415}, {89, 417}, {95, 404}, {97, 412}, {99, 410}};

void GenerateRangedDisc() {
  ItemRecord& item = Target();
  // In area 5 only drops of a band monster become ranged DISCs. Other requests yield kind 650 and
  // leave before a count is set or the kind is marked known.
  if (gHeroState.area == 5 && gFloorState.dropFromBandMonster == 0) {
    item.kind = 650;
    return;
  }
  const int list = GetRand(4);
  item.kind = list <= 2 ? Pick(kRangedListA, GetRand(99)) : Pick(kRangedListB, GetRand(99));
  // Starts at 3 to 5. Ability 371 adds 0 to 2 and ability 372 takes off 0 to 4, so 3 - 4 = -1 is
  // possible and is raised to 1 below.
  int count = GetRand(2) + 3;
  if (Active(371)) count += GetRand(2);
  if (Active(372)) count -= GetRand(4);
  item.count = count < 1 ? 1 : count;
  // One in a hundred of the 400 results becomes 407 and keeps the count already rolled.
  if (item.kind == 400 && GetRand(99) == 1) item.kind = 407;
  MarkKnown(item.kind);
}

void GenerateFrog() {
  ItemRecord& item = Target();
  const int r = GetRand(99);
  if (r == 0) {
    item.kind = 647;
    item.special = 2;
  } else if (r == 1) {
    item.kind = 655;
  } else if (r == 2) {
    item.kind = 654;
  } else if (r == 3) {
    item.kind = 653;
  } else {
    item.kind = r <= 63 ? 650 : 651;
  }
  // Area 1 swaps the results of draws 0 to 2 for 650. The special value must be reset too, since
  // draw 0 has set it to 2.
  if (gHeroState.area == 1 && r <= 2) {
    item.kind = 650;
    item.special = 0;
  }
  // Placed after the area 1 rule so that a request still gets 647 there.
  if (gFloorState.itemReqKind647 == 1) {
    item.kind = 647;
    item.special = 2;
  }
  MarkKnown(item.kind);
}

void GenerateMemoryDisc() {
  ItemRecord& item = Target();
  // Areas 1 and 3 upwards replace this first draw with their own range: slots 0 to 15 in area 1, 0
  // to 29 from area 3. Only the others keep 0 to 24.
  int s = GetRand(24);
  if (gHeroState.area == 1) s = GetRand(15);
  else if (gHeroState.area >= 3) s = GetRand(29);
  // Slots have equal odds, so 567 is four times as likely as a kind listed once, apart from the
  // share slot 19 gives away below. The 0 in slot 24 is a placeholder that a further draw fills.
  static constexpr int kBySlot[30] = {575, 563, 566, 574, 569, 572, 573, 570, 577, 578,
                                      579, 568, 564, 565, 580, 589, 567, 567, 567, 567,
                                      585, 582, 584, 587, 0,   588, 571, 560, 590, 576};
  int kind = kBySlot[s];
  if (s == 7 && GetRand(4) == 0) kind = 594;
  // Slot 19 leaves 567 one time in four; of those cases a quarter give 593 and the rest 592.
  if (s == 19 && GetRand(3) == 0) kind = GetRand(3) == 0 ? 593 : 592;
  if (s == 24) {
    const int r = GetRand(99);
    kind = r <= 33 ? 562 : r <= 66 ? 586 : r <= 98 ? 583 : 591;
  }
  // When both requests are set, 583 wins because it is tested last.
  if (gFloorState.itemReqKind571 == 1) kind = 571;
  if (gFloorState.itemReqKind583 == 1) kind = 583;
  item.kind = kind;
  if (gHeroState.area == 0 || gHeroState.area == 1 || gHeroState.area == 4 || gHeroState.area == kPuzzleArea || kind == 583) MarkKnown(kind);
}

void GenerateFood() {
  ItemRecord& item = Target();
  int kind;
  // GetRand(10) has 11 outcomes, so this branch is taken 7 times in 11, not 7 in 10.
  if (GetRand(10) < 7) {
    const int r = GetRand(99);
    kind = r <= 39 ? 600 : r <= 59 ? 629 : r <= 79 ? 602 : r <= 94 ? 603 : 604;
    // The alternative table reuses r and cuts into the 600 band: 0 to 4 give 721, 5 to 29 give
    // 636, and only 30 to 39 still give 600.
    if (gFloorState.itemGenAltTable == 1) {
      if (r <= 4) kind = 721;
      else if (r <= 29) kind = 636;
    }
    if (gFloorState.itemGenShopWares == 1 && kind == 603) kind = 600;
  } else {
    static constexpr int kLate[6] = {630, 631, 632, 633, 634, 638};
    kind = kLate[GetRand(5)];
  }
  if (gFloorState.itemReqKind637 == 1) kind = 637;
  item.kind = kind;
  MarkKnown(kind);
}

// Maps r to runs of consecutive kinds: up to 6 gives 901 to 905, 7 to 12 gives 906 to 911, and so
// on up to 1004. Draws of 90 and more give other goods instead.
int BookFromTable(int r) {
  if (r <= 6) return 901 + GetRand(4);
  if (r <= 12) return 906 + GetRand(5);
  if (r <= 30) {
    // The first row of this band draws as the band before it first.
    if (r == 13) GetRand(5);
    return 912 + GetRand(16);
  }
  if (r <= 48) return 929 + GetRand(18);
  if (r <= 66) return 948 + GetRand(15);
  if (r <= 82) return 964 + GetRand(16);
  if (r <= 89) return 981 + GetRand(23);
  static constexpr int kGoods[5] = {727, 726, 724, 723, 714};
  const int s = GetRand(5);
  // The draw runs to 5, one past the array, and the 5 is the way into the rarer results below.
  // This test keeps it from being used as an index.
  if (s <= 4) return kGoods[s];
  const int r2 = GetRand(99);
  if (r2 <= 6) return 890 + r2;
  if (r2 <= 8) return 897;
  if (r2 == 9) return 888;
  return r2 <= 49 ? 718 : 732;
}

// The table kind is only a starting point. The requests are tested in turn without else, so when
// several are set the lowest one in the code decides.
void GenerateBook() {
  ItemRecord& item = Target();
  const int r = GetRand(99);
  int kind = BookFromTable(r);
  if (kind == 724 && gRunState.settings.storyCleared == 1 && GetRand(1) == 0) kind = 728;
  if (gHeroState.area == 1 && r >= 90) kind = 650;
  if (gFloorState.itemReqKind713 == 1) kind = 713;
  if (gFloorState.itemReqKind718 == 1) kind = 718;
  if (gFloorState.itemReqKind725 == 1) kind = 725;
  if (gFloorState.itemReqKind725 == 2) kind = 733;
  if (gFloorState.itemReqKind720 == 1) kind = 720;
  if (gFloorState.itemReqKind900 == 1) kind = 900;
  if (gFloorState.itemReqKind899 == 1) kind = 899;
  if (gFloorState.itemReqKind712 == 1) kind = 712;
  if (gFloorState.itemReqKind715 == 1) kind = 715;
  if (gFloorState.itemReqKind716 == 1) kind = 716;
  if (gFloorState.itemReqKind729 == 1) {
    kind = 729;
    item.special = 2;
  }
  // This request carries a number as well: its value is stored as the item's star.
  if (gFloorState.itemReqKind700 >= 1) {
    kind = 700;
    item.star = gFloorState.itemReqKind700;
  }
  // Tests the first draw r again, so only the goods band, 90 to 99, is redirected. It runs after
  // the requests above and replaces their kind as well.
  if (gFloorState.itemGenAltTable == 1 && r >= 90) {
    const int t = GetRand(9);
    if (t <= 1) kind = 912 + GetRand(16);
    else if (t <= 3) kind = 929 + GetRand(18);
    else if (t <= 5) kind = 948 + GetRand(15);
    else if (t <= 7) kind = 964 + GetRand(16);
    else kind = 898;
  }
  if (gHeroState.area == kPuzzleArea) kind = 641;
  if (gFloorState.itemReqKind717 == 1) kind = 717;
  // Request values 1, 2 and 3 select kinds 644, 645 and 646.
  if (gFloorState.itemReqKind644 >= 1 && gFloorState.itemReqKind644 <= 3) kind = 643 + gFloorState.itemReqKind644;
  item.kind = kind;
  MarkKnown(kind);
}

// Kind 800 owns two bands, 4 to 9 and 90 to 99, so it comes up 16 times in 100 before the area and
// shop rules.
constexpr Band kContainers[] = {{0, 803},  {1, 804},  {2, 802},  {3, 801},  {9, 800},  {14, 817}, {19, 805},
                                {24, 806}, {29, 852}, {35, 809}, {41, 853}, {47, 851}, {54, 850}, {61, 854},
                                {65, 807}, {68, 810}, {76, 816}, {84, 808}, {89, 855}, {99, 800}};

void GenerateContainer() {
  // Must run before containerSlot is read, and the slot is then used both as the item's
  // containerIndex and to find its contents.
  RebuildContainerUseTable();
  // With every block in use no container can be made: the record stays empty.
  if (gItemState.containerSlot == 0) return;
  ItemRecord& item = Target();
  const int r = GetRand(99);
  int kind = Pick(kContainers, r);
  if (gHeroState.area == 1 && kind == 807) kind = 800;
  if (gHeroState.area == 4 && (r == 4 || r == 5)) kind = 815;
  if (gHeroState.area != 4 && kind == 815) kind = 800;
  // Draws 0 to 3 are the bands of 801 to 804, so shop wares cannot be one of these unless 801 is
  // requested below.
  if (gFloorState.itemGenShopWares == 1 && r < 7) kind = 800;
  if (gFloorState.itemReqKind801 == 1) kind = 801;
  if (gFloorState.itemReqKind807 == 1) kind = 807;
  if (gFloorState.itemReqKind816 == 1) kind = 816;
  item.kind = kind;

  item.containerIndex = gItemState.containerSlot;
  ItemRecord* contents = gItemState.containers[gItemState.containerSlot];
  item.containerFree = GetRand(3) + 3;
  if (kind == 802) item.containerFree = 10;
  // Places count from 1. Only the kinds are cleared, so other fields may keep values from the
  // block's earlier use.
  for (int i = 1; i <= 10; ++i) contents[i].kind = 0;
  item.containerFill = 0;
  // Starts with one place taken: a free count of 3 to 6 becomes 2 to 5. The entry itself holds
  // only a special value, 37 or 48, while its kind stays 0.
  if (kind == 851) {
    item.containerFree -= 1;
    item.containerFill = 1;
    contents[1].special = GetRand(1) == 0 ? 37 : 48;
  }
  if (kind == 800 && GetRand(99) == 0) {
    // Resets the whole entry, since the loop above cleared nothing but its kind.
    contents[1] = ItemRecord{};
    contents[1].kind = 648;
    if (gFloorState.itemGenShopWares == 1) contents[1].unpaid = 1;
    item.containerFree -= 1;
    item.containerFill = 1;
  }
  if (kind >= 801 && kind <= 804) MarkKnown(kind);
  if (gHeroState.area == 1 || gHeroState.area == 4 || gHeroState.area == kPuzzleArea) MarkKnown(kind);
}

}  // namespace

void GenerateRandomItem() {
  // An index outside the array leaves everything untouched. For a valid index the slot is blanked
  // next, so an unknown class ends with an empty record.
  if (gFloorState.genItemIndex < 0 || gFloorState.genItemIndex >= kMaxFloorItems) return;
  Target() = ItemRecord{};
  switch (gFloorState.itemGenClass) {
    case ITEM_CLASS_GOLD:
      Target().kind = kGoldKind;
      // A gold pile keeps its amount in the star field.
      Target().star = RollGoldAmount();
      break;
    case ITEM_CLASS_EQUIP_DISC: GenerateEquipDisc(); break;
    case ITEM_CLASS_RANGED_DISC: GenerateRangedDisc(); break;
    case ITEM_CLASS_FROG: GenerateFrog(); break;
    case ITEM_CLASS_MEMORY_DISC: GenerateMemoryDisc(); break;
    case ITEM_CLASS_FOOD: GenerateFood(); break;
    case ITEM_CLASS_BOOK: GenerateBook(); break;
    case ITEM_CLASS_CONTAINER: GenerateContainer(); break;
    default: break;
  }
}

void RollPlusAndCurse() {
  ItemRecord& item = Target();
  const int r = GetRand(99);
  // Gives +0, +1, +2 and +3 at 65, 25, 7 and 3 in 100. With ability 354 active, draws from 85 fall
  // to +0, which leaves +1 for 65 to 84 and nothing higher.
  item.plus = r <= 64 ? 0 : r <= 89 ? 1 : r <= 96 ? 2 : 3;
  if (Active(354) && r >= 85) item.plus = 0;
  int c = GetRand(99);
  // 99 is above either threshold, so shop wares escape the random curse. The kinds listed in the
  // switch below are cursed even there.
  if (gFloorState.itemGenShopWares == 1) c = 99;
  const int cursedBelow = Active(353) ? 30 : 10;
  if (c < cursedBelow) {
    item.curse = 1;
    item.plus = 0;
  }
  switch (item.kind) {
    case 310: case 311: case 122: case 200: case 302: case 130:
      item.curse = 1;
      item.plus = 0;
      break;
    default: break;
  }
}

// Must follow the plus and curse roll and the writing of abilities[0] and freeCapacity, because it
// overwrites or builds on them. A DISC already cursed keeps its curse while its plus is replaced.
void RollStarsAndSlots() {
  ItemRecord& item = Target();
  if (item.kind == 136) return;
  const int floor = gHeroState.floor;
  int draw = 1;  // no star from the draw
  // A star needs a draw of 0, so the odds improve every ten floors: 1 in 101 on floor 5, 1 in 71
  // on floor 35, 1 in 11 on floor 98. From floor 99 it is 1 in 101 again.
  if (floor >= 1) draw = GetRand(floor <= 98 ? 100 - 10 * (floor / 10) : 100);
  const bool bandDrop = gFloorState.dropFromBandMonster == 1;
  const bool star = draw == 0 || gFloorState.itemReqStarDisc == 1 || (bandDrop && gFloorState.jailerReturnTaken == 0);
  if (!star) return;

  item.star = 1;
  if (GetRand(20) == 1) item.curse = 2;
  item.plus = bandDrop ? GetRand(1) + 1 : GetRand(4) + 1;

  int tier = 0;
  if (floor >= 1) tier = floor <= 29 ? 1 : floor <= 59 ? 2 : floor <= 79 ? 3 : floor <= 89 ? 4 : 5;
  int extra;
  if (bandDrop) {
    extra = GetRand(1) + 1;
  } else {
    const int r = GetRand(99);
    // The tier makes deep floors richer. On floor 45 the tier is 2, so r = 90 gives 3 extra
    // abilities; on floor 95 the tier is 5 and r = 99 gives 9, cut to 7 below.
    extra = r <= 14 ? 1 : r <= 69 ? 2 : r <= 85 ? tier : r <= 92 ? tier + 1 : r <= 96 ? tier + 2 : r <= 98 ? tier + 3 : tier + 4;
  }
  if (extra > 7) extra = 7;
  // Counts the DISC's own ability in place 0 along with the extras.
  item.abilityCount = extra + 1;
  item.freeCapacity -= extra;
  if (item.freeCapacity < 0) item.freeCapacity = 0;
  for (int i = 1; i <= extra; ++i) {
    int kind;
    bool repeated;
    // Redraws until the kind differs from those already present, including the DISC's own in place
    // 0.
    do {
      kind = PickRareDiscKind();
      repeated = false;
      for (int j = 0; j < i; ++j) repeated = repeated || item.abilities[j] == kind;
    } while (repeated);
    item.abilities[i] = kind;
  }
}

// First picks one of five lists, at 1, 5, 9, 20 and 16 in 51 from rarest to plainest, then a kind
// with equal odds in it. Each inner GetRand limit is the list's length minus one.
int PickRareDiscKind() {
  static constexpr int kRarest[14] = {109, 301, 303, 305, 306, 312, 315, 395, 101, 365, 368, 309, 321, 371};
  static constexpr int kRare[14] = {102, 111, 112, 114, 116, 124, 366, 103, 202, 313, 319, 369, 370, 126};
  static constexpr int kUncommon[21] = {104, 121, 302, 310, 311, 122, 350, 353, 354, 355, 356,
                                        357, 358, 359, 363, 364, 317, 318, 367, 372, 373};
  static constexpr int kCommon[14] = {105, 106, 117, 120, 206, 308, 107, 300, 316, 361, 362, 352, 130, 135};
  static constexpr int kPlain[14] = {115, 119, 200, 201, 314, 351, 360, 204, 207, 320, 203, 205, 304, 208};
  const int a = GetRand(50);
  if (a == 0) return kRarest[GetRand(13)];
  if (a <= 5) return kRare[GetRand(13)];
  if (a <= 14) return kUncommon[GetRand(20)];
  if (a <= 34) {
    // The result is thrown away. The draw only advances the random sequence, as does the one for
    // 35 below.
    if (a == 15) GetRand(20);
    return kCommon[GetRand(13)];
  }
  if (a == 35) GetRand(13);
  return kPlain[GetRand(13)];
}

// Floor 1 gives 100 to 407. Sums of 1000 or more are redrawn as 901 to 1000, but the resonance
// bonus comes after this limit and can lift them to 1500. Both adjustments round down: 101 becomes
// 151, then 75 if ability 356 halves it.
int RollGoldAmount() {
  int amount = GetRand(199) + 100 + gHeroState.floor * GetRand(9) + 10 * GetRand(9) + GetRand(9);
  if (amount >= 1000) amount = 1000 - GetRand(99);
  if (gDiscState.resonanceKind == 119 || gDiscState.resonanceKind == 123 || gDiscState.resonanceKind == 169) amount = amount * 3 / 2;
  if (Active(356)) amount /= 2;
  return amount;
}
