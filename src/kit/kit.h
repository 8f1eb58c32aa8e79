// The kit: the game's platform layer. Operations keep the names the game code
// calls them by. Handles are positive ints; -1 is failure; 0 is never valid.
// The back screen is handle -2. Colours are what GetColor returns (0xRRGGBB).
// Strings handed to the kit are Shift-JIS (CP932) bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kBackScreen = -2;

// ---- A. Window and frame -------------------------------------------------
int KitInit();
int KitEnd();
int ChangeWindowMode(int windowed);
int SetWindowStyleMode(int style);
int SetWindowSize(int w, int h);
int SetGraphMode(int w, int h, int bits, int hz);
int SetOutApplicationLogValidFlag(int flag);
int SetMainWindowText(const char* text);
int SetWindowIconID(int id);
int SetUseDirectDrawFlag(int flag);
int SetUseDirectInputFlag(int flag);
int SetWaitVSyncFlag(int flag);
int SetBackgroundColor(int r, int g, int b);
int SetAlwaysRunFlag(int flag);
int ProcessMessage();
int ClearDrawScreen(const void* clipRect = nullptr);
int GetActiveFlag();
int ScreenFlip();
int PrintfToScreenLog(const char* fmt, ...);
void* GetMainWindowHandle();

// ---- B. Screens and graphs -----------------------------------------------
int SetDrawScreen(int handle);
int GetDrawScreen();
int MakeScreen(int w, int h, int alpha = 0);
int MakeGraph(int w, int h);
int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int handle);
int DeleteGraph(int handle);
int GetGraphSize(int handle, int* w, int* h);

// ---- C. Drawing primitives -----------------------------------------------
int DrawGraph(int x, int y, int handle, int trans);
int DrawRectGraph(int dx, int dy, int sx, int sy, int w, int h, int handle, int trans, int turn);
int DrawRectExtendGraph(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                        int trans);
int DrawRectRotaGraph(int cx, int cy, int sx, int sy, int w, int h, double scale, double angle,
                      int handle, int trans);
int DrawTurnGraph(int x, int y, int handle, int trans);
int DrawBox(int x1, int y1, int x2, int y2, int color, int fill);
int DrawLine(int x1, int y1, int x2, int y2, int color, int thickness = 1);
int DrawPixel(int x, int y, int color);
int SetDrawBlendMode(int mode, int param);
int SetDrawMode(int mode);
int SetDrawBright(int r, int g, int b);
int GetColor(int r, int g, int b);

constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;
constexpr int DX_DRAWMODE_NEAREST = 0;
constexpr int DX_DRAWMODE_BILINEAR = 1;

// ---- D. Soft images --------------------------------------------------------
int LoadSoftImageToMem(const void* data, int size);
int CreateGraphFromSoftImage(int si);
int ReCreateGraphFromSoftImage(int si, int handle);
int GetDrawScreenSoftImage(int x1, int y1, int x2, int y2, int si);
unsigned char* GetImageAddressSoftImage(int si);
int FillSoftImage(int si, int r, int g, int b, int a);
int DrawLineSoftImage(int si, int x1, int y1, int x2, int y2, int r, int g, int b, int a);
int DeleteSoftImage(int si);
int InitSoftImage();
int MakeSoftImageARGB(int w, int h);
int MakeSoftImageXRGB(int w, int h);
int GetSoftImageSize(int si, int* w, int* h);

// ---- E. Masks --------------------------------------------------------------
int CreateMaskScreen();
int DeleteMaskScreen();
int LoadMask(const char* path);
int MakeMask(int w, int h);
int SetDataToMask(int w, int h, const void* data, int mask);
int DrawMask(int x, int y, int mask, int mode);
int SetUseMaskScreenFlag(int flag);
int DeleteMask(int mask);

// ---- F. Fonts and text -----------------------------------------------------
constexpr int DX_FONTTYPE_NORMAL = 0;
constexpr int DX_FONTTYPE_EDGE = 1;
int CreateFontToHandle(const char* face, int size, int thickness, int type = -1, int edgeSize = -1);
int DeleteFontToHandle(int font);
int DrawStringToHandle(int x, int y, const char* s, int color, int font, int edgeColor = 0);
int DrawFormatStringToHandle(int x, int y, int color, int font, const char* fmt, ...);
int DrawFormatString(int x, int y, int color, const char* fmt, ...);
// The default font (DrawFormatString): its size in pixels (0 or less = 16)
// and its thickness 0..9 (kept; the faces have a single weight).
int SetFontSize(int size);
int SetFontThickness(int thickness);
int GetDrawStringWidthToHandle(const char* s, int len, int font);

// ---- G. Images from files and memory -------------------------------------
int LoadGraph(const char* path, int notUse3D = 0);
// A graph straight from a PNG file image in memory (what LoadSoftImageToMem,
// CreateGraphFromSoftImage and DeleteSoftImage give, without the soft image);
// -1 when it does not decode.
int CreateGraphFromMem(const void* data, int size);
// LoadGraph for each of count paths, handles[i] for paths[i]: the files are
// read in turn and decoded on several threads, and the graphs are made in
// the paths' order, so the handles are those LoadGraph would give.
void KitLoadGraphs(const char* const* paths, int count, int* handles);
// Decodes count PNGs held in memory (data[i], sizes[i] bytes; the memory need
// only last for the call) together on several threads and keeps them,
// replacing any kept before. KitCreatePredecodedGraph(i) later makes the i-th
// a graph, the handle CreateGraphFromMem would give at that moment; -1 when
// it did not decode, was already made or i is out of range.
// KitDropPredecodedGraphs frees what was not made.
void KitPredecodeGraphs(const void* const* data, const int* sizes, int count);
int KitCreatePredecodedGraph(int i);
void KitDropPredecodedGraphs();

// ---- H. Sound handles and I. Music ----------------------------------------
#include "kit/kit_audio.h"

// ---- J. Input --------------------------------------------------------------
int GetHitKeyStateAll(char* keys256);
int GetJoypadInputState(int pad);
// The mouse: GetMouseInput samples it and returns bit MOUSE_INPUT_LEFT while
// the left button is down (or was pressed since the last sample);
// GetMousePoint gives the point of that sample in back-screen pixels (-1, -1
// while the mouse is not over the window). Nothing while the window is
// inactive.
constexpr int MOUSE_INPUT_LEFT = 1;
int GetMouseInput();
int GetMousePoint(int* x, int* y);
// Whether some key of the keyboard gives this key code (the "@" key too).
bool KitKeyCodeExists(int code);
int SetUseIMEFlag(int flag);

// ---- K. Time, date and random numbers ------------------------------------
struct DATEDATA {
  int Year, Mon, Day, Hour, Min, Sec;
};
int GetNowCount();
int WaitTimer(int ms);
int GetDateTime(DATEDATA* out);
int GetRand(int n);

// ---- L. File hooks and paths -----------------------------------------------
// The file layer installs its readers here; by default the kit reads plain files.
struct KitFileHooks {
  long long (*open)(const char* path);  // 0 = cannot open
  long long (*size)(long long handle);
  long long (*read)(void* buf, long long size, long long handle);  // bytes read, -1 on error
  int (*close)(long long handle);
  void (*shutdown)();
};
void KitSetFileHooks(const KitFileHooks& hooks);
const KitFileHooks& KitGetFileHooks();
// Reads a whole file through the hooks; false when it cannot be opened or read.
bool KitReadWholeFile(const char* path, std::vector<unsigned char>& out);
// A CP932 path from the game ("data\img3.PNG") as a native UTF-8 path: both
// separators accepted, each component matched without case when the exact one
// is missing.
std::string KitNativePath(const char* cp932Path);
// The regular files of a folder whose CP932 names end with `suffix` (ASCII
// letters matched without case), sorted by byte value; names CP932 cannot
// hold are left out. nativePaths, when given, receives each file's own native
// path in the same order: a listed file is opened by it, never by a path
// rebuilt from its name (a name may hold a backslash).
std::vector<std::string> KitListFiles(const char* cp932Dir, const char* suffix,
                                      std::vector<std::string>* nativePaths = nullptr);

// ---- N. Network chat: sockets and secondary windows ------------------------
#include "kit/kit_net.h"

// ---- O. Test hooks ---------------------------------------------------------
void KitSeedRand(unsigned int seed);
// Scripted draws, checked strictly. A test lists every draw it expects, in
// order; each GetRand(n) takes the next entry and returns its value. These are
// faults, each reported through the fault handler below:
//   - a draw past the end of the script (GetRand then falls back to the
//     generator, so that a routine retrying its draws still ends);
//   - a draw asking another bound than the one its entry names;
//   - a value the draw could never give (outside 0..n; 0 when n <= 0);
//   - entries left unused when the script ends (KitEndRandScript, a new
//     KitScriptRand, or the end of the test).
// Examples:
//   KitScriptRand({3, 0});              // two draws of any bound
//   KitScriptRand({{3, 7}, {0, 99}});   // GetRand(7) gives 3, GetRand(99) 0
//   KitScriptRand({});                  // the code under test must not draw
//   KitScriptRand({1}, KitAfterScript::kGenerator);  // then the generator
// Outside a script GetRand draws from the generator (KitSeedRand).
struct KitDraw {
  static constexpr int kAnyBound = -0x7fffffff - 1;
  KitDraw(int v) : value(v) {}                   // NOLINT: a bare value is a draw of any bound
  KitDraw(int v, int n) : value(v), bound(n) {}  // a draw asked as GetRand(n)
  int value;
  int bound = kAnyBound;
};
enum class KitAfterScript {
  kFault,      // a draw past the script is a fault
  kGenerator,  // the generator takes over once the script is used up
};
void KitScriptRand(const std::vector<KitDraw>& draws, KitAfterScript after = KitAfterScript::kFault);
// The check point: reports entries left unused, then leaves the script (the
// generator draws again).
void KitEndRandScript();
// Entries of the running script not drawn yet (0 without a script).
int KitRandScriptLeft();
// Drops the script without any check (a test program's start of each test).
void KitDropRandScript();
// Where faults of scripted draws go; returns the handler it replaces. Without
// a handler the message goes to stderr and the program aborts.
using KitRandFaultHandler = void (*)(const char* message);
KitRandFaultHandler KitSetRandFaultHandler(KitRandFaultHandler handler);
