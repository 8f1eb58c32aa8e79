// Breaking containers: a carried or thrown container breaks, its contents
// spill round the place where it broke, or the creatures kept in it come out.
#pragma once

// The container of bag slot gSelItemSlot breaks at (gFlightX, gFlightY), its
// contents landing round (gDropCellX, gDropCellY); it leaves the bag and the
// turn passes unless gBreakCallerRemoves is set.
void BreakCarriedContainer();
