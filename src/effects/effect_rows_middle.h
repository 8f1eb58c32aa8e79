// The triggers and parameters of effect rows 60..106 that no other part of
// the game declares: the action sets the parameters before it sets the
// trigger, and the rows named below write some of them while they draw.
#pragma once

#include <cstdint>

