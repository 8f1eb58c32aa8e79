// State of the monsters' binding spells.
#pragma once

#include <cstdint>

