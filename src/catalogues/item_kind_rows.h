// The rows of the item kind catalogue as written in the game's source, one
// table per class in ascending kind order. Each text array is sized to the
// bytes the game may use, so a text that does not fit is a compile error.
#pragma once

#include <cstdint>

#include "catalogues/item_kinds.h"

// Equipment DISCs 100..399 (199 carries only its stored-ability text).
struct DiscKindRow {
  int16_t kind;
  int32_t price;
  char name[30];
  char statsLine[40];       // "攻撃:a 防御:d", the DISC's base values
  char active[50];          // "[発動]..."
  char activeBoosted[50];   // "[★発動]...", the boosted activation
  char passive[50];         // the stored ability
  uint8_t abilitySlot;
  uint8_t storyPart;
  char sealLetter[5];
  uint8_t extraFlag;
  char shout[30];
};

// Ranged DISCs 400..417, worn in the shooting slot.
struct RangedDiscKindRow {
  int16_t kind;
  int32_t price;
  char name[30];
  char statsLine[40];  // "[遠距離ｽﾀﾝﾄﾞ]" and the shot's attack power
  char passive[50];    // what it does while worn
  char active[50];     // "[発動]..."
  uint8_t storyPart;
  char shout[30];
};

// Memory DISCs, food and one-use items (560..799).
struct UsableKindRow {
  int16_t kind;
  int32_t price;
  char name[30];
  char statsLine[40];  // the class tag
  char descLine1[50];
  char descLine2[50];
  char useMessage[40];  // 39 bytes reach the message window
};

// Containers 800..855.
struct ContainerKindRow {
  int16_t kind;
  int32_t price;
  char name[30];
  char statsLine[40];
  char descLine1[50];
  char descLine2[50];
  uint8_t storyPart;
};

// Books and comics 888..1004.
struct BookKindRow {
  int16_t kind;
  int32_t price;
  char name[30];
  char blurb[40];
  char descLine1[50];
  char descLine2[50];
  char useMessage[40];
};

constexpr int kDiscKindRowCount = 104;
constexpr int kRangedDiscKindRowCount = 18;
constexpr int kUsableKindRowCount = 86;
constexpr int kContainerKindRowCount = 20;
constexpr int kBookKindRowCount = 117;

extern const DiscKindRow kDiscKindRows[kDiscKindRowCount];
extern const RangedDiscKindRow kRangedDiscKindRows[kRangedDiscKindRowCount];
extern const UsableKindRow kUsableKindRows[kUsableKindRowCount];
extern const ContainerKindRow kContainerKindRows[kContainerKindRowCount];
extern const BookKindRow kBookKindRows[kBookKindRowCount];
