#include "floors/floors_state.h"

FloorState gFloorState;
