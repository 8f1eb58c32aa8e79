// Lines of this game's own for the shop counter and the companions. Every
// line fits a message line (39 bytes), checked below; lines pieced together
// with a name or a number are checked with the room they leave.
#pragma once

#include "hero/scene_lines.h"

namespace counterlines {

using scenelines::AllFit;
using scenelines::Fits;
using scenelines::kLineBytes;
using scenelines::Length;

// The shopkeeper's welcome when there is nothing to sell or pay.
inline constexpr char kShopWelcome[] = "よろず屋ドルチェへようこそ！";

static_assert(Fits(kShopWelcome));

}  // namespace counterlines
