// The records of finished runs: the score, the hall-of-fame tables and their
// screen, the result line of a run, and the browser of the tables with its
// detail view and DISC window.
//
// The table screen presents its own frames (the table drawn into the canvas,
// flipped and paced) without the scene.
#pragma once

#include <cstdint>

// The table being written or shown (0..9).
extern int32_t gRecordsTable;
// The browser: page 1..4 (places 1-5, 6-10, 11-15, 16-20), row 1..5 and the
// place under the cursor (1..20; 0 shows the work record).
extern int32_t gBrowserPage;
extern int32_t gBrowserRow;
extern int32_t gRecordsCursor;
// The place the new run took (20 also when it did not place); 0 none marked.
extern int32_t gNewRank;
// 1 when the new run did not place.
extern uint8_t gRunOutOfRank;
// 1 while the screen shows the run just finished.
extern uint8_t gShowFreshRun;
// The result class of the last result line built (0 a death, 1 ended alive,
// 2 a dungeon cleared) and of the run shown (the background).
extern int32_t gRunResultClass;
extern int32_t gShownResultClass;
// The detail view: 0 closed, or the DISC line 1..3 under its cursor.
extern int32_t gRecordDetailLine;
extern int32_t gRecordDetailCursorY;
// The cause text and the result line of the last line built.
constexpr int kCauseTextBytes = 40;
constexpr int kResultLineBytes = 50;
extern char gCauseText[kCauseTextBytes];
extern char gResultLine[kResultLineBytes];
// The step of the screen's black fade (DrawFadeOverlay).
extern int32_t gFadeOverlayStep;
// 1 while a run is being recorded: the result line names the killer.
extern uint8_t gRecordMode;

// The cause file: 40-byte scrambled records by cause id 1..292.
constexpr const char* kCauseNamesFile = "data\\jails.dat";
constexpr int kLastFileCause = 292;

// The table of an area: the dungeon id, dungeon 7 sharing table 3; -1 for an
// area that has no table (the puzzle mode).
int RecordsTableOfArea(int area);
// The title of a table ("" for a table no dungeon writes).
const char* RecordsTableTitle(int table);

// Ends the run in gDeathCause: the result line, the causes met, the score,
// the record and its place, the restock, the run reset and the save, then
// the table screen until the player leaves it for the hub. An area without a
// table records nothing and goes back to the title. Sets gRunEnded.
void FinishRunAndRecord();
// The run's score; clears gClearBonus and gKillsThisRun.
int32_t ComputeRunScore();
// Fills record 0 of the run's table (gRecordsTable).
void WriteRunRecord(int32_t score);
// Places record 0 of gRecordsTable among places 1..20; sets gNewRank and
// gRunOutOfRank.
void InsertRunRecordTop20(int32_t score);
// Builds gResultLine (and gCauseText, gRunResultClass, and in record mode
// gKillerEntry) for cause `causeId`; `handle` an open cause file or 0.
// Returns gResultLine.
const char* BuildRunResultLine(int handle, int causeId);
// Draws the table screen of gRecordsTable into the current target.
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
