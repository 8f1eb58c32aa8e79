#include "items/item_names.h"

#include <cstring>

#include "items/item_record.h"
#include "items/items_state.h"

int ResetIdentificationToCarried() {
  std::memset(gKindKnown, 0, sizeof gKindKnown);
  int count = 0;
  auto identify = [&count](ItemRecord& item) {
    if (item.kind <= 0 || item.kind >= kItemKindRows) return;
    gKindKnown[item.kind] = 1;
    item.identified = 1;
    ++count;
  };
  const int carried = gInventoryCount < 0 ? 0 : gInventoryCount > 20 ? 20 : gInventoryCount;
  for (int slot = 1; slot <= carried; ++slot) {
    ItemRecord& item = gInventory[slot];
    identify(item);
    if (!IsContainerKind(item.kind)) continue;
    ItemRecord* contents = ContainerContents(item);
    if (contents == nullptr) continue;
    for (int r = 1; r <= 10; ++r) identify(contents[r]);
  }
  return count;
}
