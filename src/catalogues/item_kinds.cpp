/*
 * Builds the item table in gCatalogueState from a money row and five class tables, and looks rows
 * up by kind. InitItemKindTable zeroes the table first; each writer then maps its class's row
 * layout onto the common record and leaves the fields that class lacks at zero. The writers index
 * by the row's own kind, so that must lie in 0..1004.
 */
#include "catalogues/item_kinds.h"

#include <cstring>

#include "catalogues/catalogue_state.h"
#include "catalogues/item_kind_rows.h"

namespace {

// Has static lifetime, so a reference to it from ItemKindAt stays valid.
const ItemKindRecord kEmptyItemKind{};

// Copies a zero-terminated row text into a catalogue field of at least the
// row array's size; the rest of the field keeps its zeros.
template <size_t kFieldSize, size_t kTextSize>
void CopyRowText(char (&field)[kFieldSize], const char (&text)[kTextSize]) {
  static_assert(kTextSize <= kFieldSize);
  // Copies the whole source array, padding included. A 40-byte useMessage fills bytes 0..39 of the
  // 50-byte field; bytes 40..49 are zero only because the table was cleared beforehand.
  std::memcpy(field, text, kTextSize);
  field[kFieldSize - 1] = '\0';
}

void WriteMoney() {
  ItemKindRecord& row = gCatalogueState.itemKinds[1];
  row.price = 0;  // a money item carries its amount itself
  CopyRowText(row.name, "お金");
  CopyRowText(row.statsLine, "[お金]");
}

void WriteDisc(const DiscKindRow& disc) {
  ItemKindRecord& row = gCatalogueState.itemKinds[disc.kind];
  row.price = disc.price;
  CopyRowText(row.name, disc.name);
  CopyRowText(row.statsLine, disc.statsLine);
  CopyRowText(row.descLine1, disc.active);
  CopyRowText(row.descLine1Boosted, disc.activeBoosted);
  CopyRowText(row.descLine2, disc.passive);
  row.abilitySlot = disc.abilitySlot;
  row.storyPart = disc.storyPart;
  CopyRowText(row.sealLetter, disc.sealLetter);
  row.extraFlag = disc.extraFlag;
  CopyRowText(row.shout, disc.shout);
}

void WriteRangedDisc(const RangedDiscKindRow& disc) {
  ItemKindRecord& row = gCatalogueState.itemKinds[disc.kind];
  row.price = disc.price;
  CopyRowText(row.name, disc.name);
  CopyRowText(row.statsLine, disc.statsLine);
  // The reverse of WriteDisc: here descLine1 holds the passive text and descLine2 the activation,
  // so readers of these lines must know the class.
  CopyRowText(row.descLine1, disc.passive);
  CopyRowText(row.descLine2, disc.active);
  row.storyPart = disc.storyPart;
  row.extraFlag = 0;
  CopyRowText(row.shout, disc.shout);
}

void WriteUsable(const UsableKindRow& item) {
  ItemKindRecord& row = gCatalogueState.itemKinds[item.kind];
  row.price = item.price;
  CopyRowText(row.name, item.name);
  CopyRowText(row.statsLine, item.statsLine);
  CopyRowText(row.descLine1, item.descLine1);
  CopyRowText(row.descLine2, item.descLine2);
  CopyRowText(row.useMessage, item.useMessage);
}

void WriteContainer(const ContainerKindRow& container) {
  ItemKindRecord& row = gCatalogueState.itemKinds[container.kind];
  row.price = container.price;
  CopyRowText(row.name, container.name);
  CopyRowText(row.statsLine, container.statsLine);
  CopyRowText(row.descLine1, container.descLine1);
  CopyRowText(row.descLine2, container.descLine2);
  row.storyPart = container.storyPart;
}

void WriteBook(const BookKindRow& book) {
  ItemKindRecord& row = gCatalogueState.itemKinds[book.kind];
  row.price = book.price;
  CopyRowText(row.name, book.name);
  // Books have no stats, so their blurb takes this line.
  CopyRowText(row.statsLine, book.blurb);
  CopyRowText(row.descLine1, book.descLine1);
  CopyRowText(row.descLine2, book.descLine2);
  CopyRowText(row.useMessage, book.useMessage);
}

}  // namespace

// Clearing by bytes works because the record holds only integers and character arrays.
void ClearItemKindTable() { std::memset(gCatalogueState.itemKinds, 0, sizeof(gCatalogueState.itemKinds)); }

void InitItemKindTable() {
  ClearItemKindTable();
  // The class tables follow one another in kind order, so the rows are
  // written in ascending kind order.
  WriteMoney();
  for (const DiscKindRow& row : kDiscKindRows) WriteDisc(row);
  for (const RangedDiscKindRow& row : kRangedDiscKindRows) WriteRangedDisc(row);
  for (const UsableKindRow& row : kUsableKindRows) WriteUsable(row);
  for (const ContainerKindRow& row : kContainerKindRows) WriteContainer(row);
  for (const BookKindRow& row : kBookKindRows) WriteBook(row);
}

const ItemKindRecord& ItemKindAt(int kind) {
  // Kinds -1 and 1005 stop here. An unused kind inside the range, such as 500, passes and reads
  // its own zeroed row.
  if (kind < 0 || kind >= kItemKindCount) return kEmptyItemKind;
  return gCatalogueState.itemKinds[kind];
}
