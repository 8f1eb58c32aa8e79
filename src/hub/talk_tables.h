// What the act command finds in front of the hero: the hub's room objects at
// fixed spots and the conversations by the kind of the monster he faces.
#pragma once

#include "run/hub_seams.h"

// Runs the routine of the first room object whose spot and facing are the
// hero's (and whose condition holds): false when there is none.
bool RunHubSpot();
// The first conversation row of a monster kind, or null.
const TalkRow* FindTalkRow(int kind);
