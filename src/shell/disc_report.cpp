#include "shell/disc_report.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "catalogues/catalogue_state.h"
#include "catalogues/item_kinds.h"
#include "items/items_state.h"
#include "kit/kit.h"

namespace {

constexpr const char* kReportFile = "disc.txt";

// Report lines end with CR LF whatever the platform's text mode does.
void PutLine(std::FILE* f, const char* text) {
  std::fputs(text, f);
  std::fputs("\r\n", f);
}

// A fixed-width text field of the catalogue as a terminated string.
std::string Field(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

bool IsItemKind(int32_t kind) { return kind >= 0 && kind < kItemKindRows; }

// One DISC of the report: its name line, then one line per stored ability.
void WriteDiscBlock(std::FILE* f, const ItemRecord& item) {
  char line[160];
  if (IsItemKind(item.kind)) {
    const ItemKindRecord& row = gCatalogueState.itemKinds[item.kind];
    std::string name = Field(row.name, sizeof row.name);
    const char* star = item.star > 0 ? "☆" : "";
    int pos = std::snprintf(line, sizeof line, "%s%s", star, name.c_str());
    if (item.plus > 0) {
      pos += std::snprintf(line + pos, sizeof line - pos, "+%d", item.plus);
    } else if (item.plus < 0) {
      pos += std::snprintf(line + pos, sizeof line - pos, "%d", item.plus);
    }
    if (item.abilityCount > 1) std::snprintf(line + pos, sizeof line - pos, " ★%d", item.abilityCount);
    PutLine(f, line);
  } else {
    PutLine(f, "");
  }
  // Entries 0..abilityCount (entry 0 is the DISC's own kind; the entry after
  // the last is free and prints nothing), never past the ten stored.
  int last = item.abilityCount < 9 ? item.abilityCount : 9;
  for (int i = 0; i <= last; ++i) {
    int32_t ability = item.abilities[i];
    if (!IsItemKind(ability)) continue;
    const ItemKindRecord& row = gCatalogueState.itemKinds[ability];
    const char* tag = nullptr;
    switch (row.abilitySlot) {
      case 1: tag = "　[攻]"; break;
      case 2: tag = "　[防]"; break;
      case 3: tag = "　[－]"; break;
      case 4: tag = "　[能]"; break;
      default: break;
    }
    if (tag == nullptr) continue;
    std::snprintf(line, sizeof line, "%s%s", tag, Field(row.descLine2, sizeof row.descLine2).c_str());
    PutLine(f, line);
  }
}

// The first bag slot 1..gItemState.inventoryCount whose bit is set in the mask; 0 none.
int EquippedSlot(int32_t mask) {
  int count = gItemState.inventoryCount < 31 ? gItemState.inventoryCount : 31;
  for (int i = 1; i <= count && i < kInventoryRecords; ++i) {
    if ((static_cast<uint32_t>(mask) >> i) & 1u) return i;
  }
  return 0;
}

void WriteSection(std::FILE* f, const char* header, int32_t kind, int32_t mask) {
  PutLine(f, header);
  if (kind == 0) return;
  int slot = EquippedSlot(mask);
  if (slot != 0) WriteDiscBlock(f, gItemState.inventory[slot]);
}

}  // namespace

void WriteDiscReport() {
  // Kind and star are kept locally: the hot key may run while an item
  // command has the selected-item mirrors in use.
  std::FILE* f = std::fopen(KitNativePath(kReportFile).c_str(), "wb");
  if (f == nullptr) return;
  PutLine(f, "ガルネオがやられた時、またはＦ６キーを押した時に");
  PutLine(f, "");
  PutLine(f, "装備しているDISCの情報が自動的に記録されます。");
  WriteSection(f, "■■■攻撃ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■", gItemState.equippedAttackKind, gItemState.equippedAttackSlotMask);
  PutLine(f, "");
  WriteSection(f, "■■■防御ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■", gItemState.equippedDefenceKind, gItemState.equippedDefenceSlotMask);
  PutLine(f, "");
  WriteSection(f, "■■■能力ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■", gItemState.equippedAbilityKind, gItemState.equippedAbilitySlotMask);
  std::fclose(f);
}
