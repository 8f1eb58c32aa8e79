#include "catalogues/monster_kinds.h"

#include <cstring>

#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kind_rows.h"

namespace {

const MonsterKindRecord kEmptyMonsterKind{};

// Copies a zero-terminated row text into a catalogue field; the row's array is
// shorter than the field, so the field always ends in a zero byte.
template <size_t kFieldSize, size_t kTextSize>
void CopyRowText(char (&field)[kFieldSize], const char (&text)[kTextSize]) {
  static_assert(kTextSize < kFieldSize);
  std::memset(field, 0, kFieldSize);
  std::memcpy(field, text, kTextSize);
}

}  // namespace

void InitMonsterKinds() {
  // Row 0 is the empty kind: nothing but a drop rate that practically never drops.
  gCatalogueState.monsterKinds[0].dropRate = 999;

  for (const MonsterKindRow& row : kMonsterKindRows) {
    MonsterKindRecord& kind = gCatalogueState.monsterKinds[row.kind];
    CopyRowText(kind.name, row.name);
    kind.attack = row.attack;
    kind.defence = row.defence;
    kind.exp = row.exp;
    kind.maxHp = row.maxHp;
    kind.dropRate = row.dropRate;
    kind.flags = row.flags;
    kind.catalogueNo = row.catalogueNo;
    kind.figureSprite = row.figureSprite;
    kind.abilityBits = row.abilityBits;
    for (int line = 0; line < 4; ++line) CopyRowText(kind.descLines[line], row.descLines[line]);
  }
}

const MonsterKindRecord& MonsterKindAt(int kind) {
  if (kind < 0 || kind >= kMonsterKindCount) return kEmptyMonsterKind;
  return gCatalogueState.monsterKinds[kind];
}
