// The inventory and item windows.
#pragma once

void DrawInventoryList();
void DrawItemDescription();
void DrawAbilityEraseMenu();
void DrawWishMenu();
