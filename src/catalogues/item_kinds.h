// The item kind catalogue: the constant properties of every kind of item,
// indexed by the kind an item record carries or by a stored DISC ability.
// Cleared and filled once at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

// One item kind (312 bytes). Texts are Shift-JIS and zero-terminated; a field
// that a kind's class does not use stays zero.
struct ItemKindRecord {
  int32_t price;              // base price in gold (0 for money)
  char name[30];              // the proper name, shown once the kind is identified
  char statsLine[40];         // DISCs: base attack and defence; other classes: a tag or blurb
  char descLine1[50];         // DISCs: the active ability, "[発動]..."
  char descLine1Boosted[50];  // DISCs with an active ability: the boosted line, "[★発動]..."
  char descLine2[50];         // DISCs: the passive ability (also the stored-ability text)
  uint8_t abilitySlot;        // DISCs: ItemAbilitySlot where the stored ability works
  uint8_t storyPart;          // DISCs, ranged DISCs, containers: the research book part code
  char sealLetter[5];         // DISCs: a one-character letter
  uint8_t extraFlag;          // DISCs and ranged DISCs: 0, 1 or 2
  char shout[30];             // DISCs and ranged DISCs: the active ability's name ("なし" if none)
  char useMessage[50];        // usable kinds: shown when used, eaten or read (39 bytes reach the window)
};
static_assert(sizeof(ItemKindRecord) == 312);
static_assert(offsetof(ItemKindRecord, name) == 4);
static_assert(offsetof(ItemKindRecord, statsLine) == 34);
static_assert(offsetof(ItemKindRecord, descLine1) == 74);
static_assert(offsetof(ItemKindRecord, descLine1Boosted) == 124);
static_assert(offsetof(ItemKindRecord, descLine2) == 174);
static_assert(offsetof(ItemKindRecord, abilitySlot) == 224);
static_assert(offsetof(ItemKindRecord, storyPart) == 225);
static_assert(offsetof(ItemKindRecord, sealLetter) == 226);
static_assert(offsetof(ItemKindRecord, extraFlag) == 231);
static_assert(offsetof(ItemKindRecord, shout) == 232);
static_assert(offsetof(ItemKindRecord, useMessage) == 262);

// The equipment role in which a DISC kind's ability works when it is stored in
// a worn DISC.
enum ItemAbilitySlot : uint8_t {
  ITEM_ABILITY_SLOT_ATTACK = 1,
  ITEM_ABILITY_SLOT_DEFENCE = 2,
  ITEM_ABILITY_SLOT_ANY = 3,
  ITEM_ABILITY_SLOT_ABILITY = 4,
};

constexpr int kItemKindCount = 1005;  // kinds 0..1004
constexpr int kFilledItemKindCount = 346;

// Sets every byte of gCatalogueState.itemKinds to zero.
void ClearItemKindTable();

// Clears the table, then writes the filled rows in ascending kind order.
void InitItemKindTable();

// The row of a kind; a kind outside 0..1004 reads the all-zero empty row.
const ItemKindRecord& ItemKindAt(int kind);

// What fire makes of a food: burnt pizza, dishes and food become charcoal
// (641), pizzas burnt pizza (605), dishes the burnt dish (635), food the
// burnt food (640), frogs a roast frog (639); 0 for a kind fire leaves alone.
constexpr int BurntFoodKind(int kind) {
  if (kind == 605 || kind == 635 || kind == 640) return 641;
  if (kind >= 600 && kind <= 604) return 605;
  if (kind >= 629 && kind <= 639) return 635;
  if (kind >= 642 && kind <= 649) return 640;
  if (kind >= 650 && kind <= 654) return 639;
  return 0;
}
