// The records of finished runs: the score, the hall-of-fame tables and their
// screen, the result line of a run, and the browser of the tables with its
// detail view and DISC window.
//
// The table screen presents its own frames (the table drawn into the canvas,
// flipped and paced) without the scene.
#pragma once

#include <cstdint>

#include "stage/menu_types.h"

// The cause file: 40-byte scrambled records by cause id 1..292.
constexpr const char* kCauseNamesFile = "data\\jails.dat";
constexpr int kLastFileCause = 292;

// The table of an area: the dungeon id, dungeon 7 sharing table 3; -1 for an
// area that has no table (the puzzle mode).
int RecordsTableOfArea(int area);
// The title of a table ("" for a table no dungeon writes).
const char* RecordsTableTitle(int table);

// Ends the run in gHeroState.deathCause: the result line, the causes met, the score,
// the record and its place, the restock, the run reset and the save, then
// the table screen until the player leaves it for the hub. An area without a
// table records nothing and goes back to the title. Sets gFrameState.runEnded.
void FinishRunAndRecord();
// The run's score; clears gFloorState.clearBonus and gHeroState.killsThisRun.
int32_t ComputeRunScore();
// Fills record 0 of the run's table (gMenuState.recordsTable).
void WriteRunRecord(int32_t score);
// Places record 0 of gMenuState.recordsTable among places 1..20; sets gMenuState.newRank and
// gMenuState.runOutOfRank.
void InsertRunRecordTop20(int32_t score);
// Builds gMenuState.resultLine (and gMenuState.causeText, gMenuState.runResultClass, and in record mode
// gMenuState.killerEntry) for cause `causeId`; `handle` an open cause file or 0.
// Returns gMenuState.resultLine.
const char* BuildRunResultLine(int handle, int causeId);
// Draws the table screen of gMenuState.recordsTable into the current target.
void DrawHighScoreTable(int handle);
// The table screen's loop: 0 after the run just finished was shown (the hub
// has been set up), 1 after the player left a browsed table. A closed window
// closes the handle and ends the program (-1 should the exit return).
int RunRecordsBrowser(int handle);
// The detail view of the record under the cursor, with its DISC window;
// false when the window was closed in it (the program has been ended).
bool RunRecordDetailView();
// Copies the DISC of the detail line into the described-item globals.
void LoadRecordDetailTab();
// Draws the DISC window of a record.
void DrawHighScoreItemDetail();
// The black fades: out of the run just finished, into a browsed table from
// the scene, and out of it back to the scene.
void FadeRecordsScreen();
void FadeInRecordsScreen(int handle);
void FadeOutRecordsScreen();
