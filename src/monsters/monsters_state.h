// State of the monsters' turn that other subsystems read or clear.
#pragma once

#include <cstdint>

// 1 once the shopkeeper's thief alarm is raised on this floor.
extern uint8_t gThiefAlarm;
