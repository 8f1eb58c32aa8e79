// The hub's questions and the events the world turn hands over to.
#pragma once

// The questions on the hub's cells (11,8), (17,9) and (32,20).
void AskLeaveHotel();
void AskWhereToGo();
void AskGoToLabyrinthDungeon();
void AskReturnToHotel();
// The meeting with the other time stopper (kind 120, in `slot`) while the
// hero has stopped time.
void RunTimeStopEvent(int slot);
// Standing on water with the electric DISC (kind 105) equipped.
void ApplyElectricFieldDamage();
