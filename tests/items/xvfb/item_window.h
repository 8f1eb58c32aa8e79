// The item screens in the real window: the play loop at rest with the default
// key bindings, a lit room of dungeon 2 whose corridor runs right to a wall,
// a bag the test stocks, and the key presses that open the bag and move its
// highlight.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/render_state.h"
#include "frame/settings_file.h"
#include "support/menu_world.h"
#include "support/xvfb_window.h"

namespace item_window {

class ItemWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    xvfb::StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb::PrepareForPlay();
    // The command window opens on the command chosen last: each test starts
    // from the program's first value, whichever test ran before it.
    gItemState.itemCommand = 0;
    std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
    std::memcpy(gFrameState.buttonBindings, kDefaultButtonBindings, sizeof gFrameState.buttonBindings);
  }
  // Dungeon 2, floor 3: a room to column 24 with the hero on its right edge
  // (24, 18) facing right, a corridor on to column 27, a wall on column 28;
  // the map knows it all; an empty floor, bag and containers, the hero well,
  // white messages.
  static void SetUpCorridorRoom() {
    xvfb::SetUpLitRoom(2, 3, 4, 14, 14, 24, 22, 24, 18, 6);
    for (int x = 25; x <= 27; ++x) gFloorState.tileMap[GridIndex(x, 18)] = kTileCorridor;
    for (int y = 14; y <= 22; ++y)
      for (int x = 14; x <= 28; ++x) gFloorState.automap[GridIndex(x, y)] = 1;
    gFloorState.floorItemCount = 0;
    gHeroState.heroHp = gHeroState.heroMaxHp = 60;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
    gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
    for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
    std::memset(gItemState.containers, 0, sizeof gItemState.containers);
    gItemState.inventoryCount = 0;
  }
  // Whether row `row` of the list (1 the first) shows `text` in rgb.
  static bool RowIs(int row, const std::string& text, uint32_t rgb) {
    return menu_test::TextAt(40, 45 + 22 * (row - 1), text.c_str(), rgb, gResourceState.fontP16, 16, 1, false);
  }
  void Capture(const std::string& name) {
    xvfb::ExpectWindowShowsCanvas(OutPath(name));
    ++captured_;
  }
  // A carried item of a known kind in the next bag slot.
  static ItemRecord& Carry(int kind, int count = 1) {
    ItemRecord& r = gItemState.inventory[++gItemState.inventoryCount];
    r = ItemRecord{};
    r.kind = kind;
    r.count = count;
    gItemState.kindKnown[kind] = 1;
    return r;
  }
  // An equipment DISC in the next bag slot; its kind left as it is known.
  static ItemRecord& CarryDisc(int kind, int plus, int identified) {
    const uint8_t known = gItemState.kindKnown[kind];
    ItemRecord& r = Carry(kind);
    gItemState.kindKnown[kind] = known;
    r.plus = plus;
    r.identified = identified;
    r.abilities[0] = kind;
    r.abilityCount = 1;
    return r;
  }
  // Presses that move the highlight `n` rows down, three pumps apart.
  static void Downs(std::vector<xvfb::Step>* steps, int n) {
    for (int i = 0; i < n; ++i) steps->push_back({3, {SDL_SCANCODE_DOWN}, nullptr});
  }
  // The command menu, then its item entry: the bag list.
  static void OpenBag(std::vector<xvfb::Step>* steps) {
    steps->push_back({6, {SDL_SCANCODE_A}, nullptr});
    steps->push_back({4, {SDL_SCANCODE_Z}, nullptr});
  }
  // Activates the DISC in bag slot 1: the bag, the slot's command window,
  // its second row (発動; the third for a charge DISC), the yes of the
  // question.
  static void Activate(std::vector<xvfb::Step>* steps, bool charge = false) {
    OpenBag(steps);
    steps->push_back({3, {SDL_SCANCODE_Z}, nullptr});
    Downs(steps, charge ? 2 : 1);
    steps->push_back({4, {SDL_SCANCODE_Z}, nullptr});
    steps->push_back({4, {SDL_SCANCODE_Z}, nullptr});
  }

  int captured_ = 0;
};

}  // namespace item_window
