#include "menus/menus_state.h"

int32_t gDeathCausesSeenCount = 0;
int32_t gKillerEntry = 0;

RunRecord gRunRecords[kRunRecordTables][kRunRecordsPerTable] = {};
int32_t gDeathCausesSeen[kDeathCauseEntries] = {};
uint8_t gCollected[120] = {};
