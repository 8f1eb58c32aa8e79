#include "items/item_action.h"

#include "items/item_record.h"
#include "items/items_state.h"

void RefreshContainerFlags() {
  gCarriesKind716 = 0;
  for (int slot = 1; slot <= 20 && gInventory[slot].kind != 0; ++slot) {
    const ItemRecord& item = gInventory[slot];
    if (item.kind == 716) gCarriesKind716 = 1;
    if (!IsContainerKind(item.kind)) continue;
    const ItemRecord* contents = ContainerContents(item);
    if (contents == nullptr) continue;
    for (int r = 1; r <= 10; ++r)
      if (contents[r].kind == 716) gCarriesKind716 = 1;
  }
}
