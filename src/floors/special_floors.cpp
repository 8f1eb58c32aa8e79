#include "floors/special_floors.h"

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"

void PickMonsterHouseType() {
  static constexpr int kThemedKinds[8] = {2, 3, 4, 5, 6, 7, 8, 10};  // for draws 7..14
  const int r = GetRand(14);
  int kind = 1;
  if (gArea != 0 && gArea != 1 && gArea != 2 && r >= 7) kind = kThemedKinds[r - 7];
  switch (gSpecialFloorRequest) {
    case 1: kind = 1; break;
    case 2: kind = 3; break;
    case 3: kind = 4; break;
    case 4: kind = 2; break;
    case 8: kind = 5; break;
    case 9: kind = 6; break;
    case 10: kind = 7; break;
    case 13: kind = 8; break;
    case 14: kind = 10; break;
    case 15: kind = 11; break;
    case 99: kind = 9; break;
    default: break;
  }
  gMonsterHouseKind = static_cast<uint8_t>(kind);
}
