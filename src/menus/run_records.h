// The records of finished runs.
#pragma once

// Ends the run in gDeathCause: the score (with gClearBonus), the records
// table, the restock, the run reset and the save, then the records screen,
// which leads back to the hub.
void FinishRunAndRecord();
