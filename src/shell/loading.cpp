/*
 * Builds what the game draws with and looks up, one piece per call. LoadResourcesStep does the
 * work of the stage in gShellState.loadStage but never advances it, so the caller must count on.
 * The blob must be in gResourceState.extraData and unscrambled before stage 10, which decodes its
 * images together; stages 10 to 19 then turn them into graphs one at a time, and stage 19 frees
 * the blob. Results go to gResourceState, where later code finds them by field or by images slot.
 */
#include "shell/loading.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "floors/traps.h"
#include "kit/kit.h"
#include "resources/extra_data_scramble.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "shell/shell_state.h"

// The images lie back to back, so each offset is the one before plus its size: 117931 + 31862 =
// 149793. The last ends at 1194684 + 45777 = 1240461, which is kExtraImagesEnd. No slot here is
// filled by another stage.
const ExtraImagePlace kExtraImagePlaces[kExtraImages] = {
    {117931, 31862, 8},    {149793, 87802, 18},   {237595, 30404, 23}, {267999, 60095, 35},
    {328094, 187119, 3},   {515213, 291043, 11},  {806256, 261761, 1}, {1068017, 92882, 34},
    {1160899, 33785, 9},   {1194684, 45777, 14},
};

namespace {

// The names the stages report to the shell's trace.
constexpr const char* kStageNames[kLoadStages] = {
    "LoadStage0",  "LoadStage1",  "LoadStage2",  "LoadStage3",  "LoadStage4",  "LoadStage5",
    "LoadStage6",  "LoadStage7",  "LoadStage8",  "LoadStage9",  "LoadStage10", "LoadStage11",
    "LoadStage12", "LoadStage13", "LoadStage14", "LoadStage15", "LoadStage16", "LoadStage17",
    "LoadStage18", "LoadStage19", "LoadStage20", "LoadStage21", "LoadStage22", "LoadStage23",
};

struct FontSpec {
  // Points at the gResourceState field that receives the font, so a new font needs only a row in
  // kFonts and a larger array size.
  int32_t* handle;
  const char* face;
  int size;
  int thickness;
  bool edge;
};

constexpr const char* kFaceP = "ＭＳ Ｐゴシック";
constexpr const char* kFaceG = "MS ゴシック";
constexpr const char* kFaceUi = "MS UI Gothic";

const FontSpec kFonts[15] = {
    {&gResourceState.fontP12, kFaceP, 12, 10, false},    {&gResourceState.fontP14, kFaceP, 14, 10, false},
    {&gResourceState.fontP16, kFaceP, 16, 10, false},    {&gResourceState.fontP16Edge, kFaceP, 16, 10, true},
    {&gResourceState.fontP18Edge, kFaceP, 18, 10, true}, {&gResourceState.fontP18, kFaceP, 18, 10, false},
    {&gResourceState.fontP20, kFaceP, 20, 10, false},    {&gResourceState.fontG7, kFaceG, 7, 10, false},
    {&gResourceState.fontG7Thin, kFaceG, 7, 1, false},   {&gResourceState.fontG8, kFaceG, 8, 10, false},
    {&gResourceState.fontG12Thin, kFaceG, 12, 1, false}, {&gResourceState.fontG14, kFaceG, 14, 10, false},
    {&gResourceState.fontG16, kFaceG, 16, 10, false},    {&gResourceState.fontG18, kFaceG, 18, 10, false},
    {&gResourceState.fontUi12, kFaceUi, 12, 1, false},
};

// Two further colours, colorDarkGreen and colorBeige, are not ready until MakeFonts has run in
// stage 2.
void MakeColours() {
  gResourceState.colorWhite = GetColor(255, 255, 255);
  gResourceState.colorBlue = GetColor(0, 0, 255);
  gResourceState.colorRed = GetColor(255, 0, 0);
  gResourceState.colorGreen = GetColor(0, 255, 0);
  gResourceState.colorMagenta = GetColor(255, 0, 255);
  gResourceState.colorNearBlack = GetColor(1, 1, 1);
  gResourceState.colorYellow = GetColor(255, 255, 0);
  gResourceState.colorLightBlue = GetColor(95, 160, 200);
  gResourceState.colorDarkRed = GetColor(220, 0, 0);
  gResourceState.colorOrange = GetColor(255, 180, 90);
  gResourceState.colorPurple = GetColor(240, 0, 240);
}

// Loads the numbered pictures "data\\img_map\\<stem><n>.PNG", n from 0 to
// count - 1, into handles (decoded side by side, made in order).
void LoadNumberedPictures(const char* stem, int count, int32_t* handles) {
  // Both vectors get their full size first and never grow: names holds pointers into the strings
  // of paths, which would dangle if those strings moved. Both must live until KitLoadGraphs
  // returns.
  std::vector<std::string> paths(static_cast<size_t>(count));
  std::vector<const char*> names(static_cast<size_t>(count));
  char path[64];
  for (int n = 0; n < count; ++n) {
    std::snprintf(path, sizeof path, "data\\img_map\\%s%d.PNG", stem, n);
    paths[n] = path;
    names[n] = paths[n].c_str();
  }
  KitLoadGraphs(names.data(), count, handles);
}

// The file numbers run on through all the sets without restarting, so handles needs room for
// kTileSets * kTilesPerSet entries.
void LoadMapTiles() { LoadNumberedPictures("img_map", kTileSets * kTilesPerSet, gResourceState.mapTileImages); }

void MakeFonts() {
  for (const FontSpec& f : kFonts) {
    *f.handle = f.edge ? CreateFontToHandle(f.face, f.size, f.thickness, DX_FONTTYPE_EDGE, 1)
                       : CreateFontToHandle(f.face, f.size, f.thickness, DX_FONTTYPE_NORMAL);
  }
  gResourceState.colorDarkGreen = GetColor(0, 190, 0);
  gResourceState.colorBeige = GetColor(225, 195, 145);
}

// Every set's pieces, then a short wait for each set.
void LoadWaterPieces() {
  LoadNumberedPictures("water", kTileSets * kWaterPiecesPerSet, gResourceState.waterImages);
  for (int s = 0; s < kTileSets; ++s) WaitTimer(10);
}

// The window background: a 340 by 340 screen filled with dark blue.
void MakeWindowBackground() {
  gResourceState.images[12] = MakeScreen(340, 340, 0);
  // Drawing is turned to the new screen only for the fill. Without the switch back, whatever is
  // drawn next would land in the background picture; the canvas must therefore exist before stage
  // 21.
  SetDrawScreen(gResourceState.images[12]);
  DrawBox(0, 0, 340, 340, GetColor(0, 0, 200), 1);
  SetDrawScreen(gResourceState.canvas);
}

}  // namespace

void InitExperienceTable() {
  static constexpr int32_t kListed[51] = {
      0,      8,      20,     50,     100,    180,    290,    500,    800,    1200,   1800,
      2500,   3300,   4100,   5000,   6100,   7300,   8600,   10000,  11500,  14000,  17000,
      20000,  24000,  29000,  35000,  42000,  50000,  60000,  70000,  85000,  100000, 120000,
      140000, 160000, 180000, 200000, 230000, 260000, 290000, 330000, 370000, 410000, 460000,
      510000, 560000, 620000, 680000, 750000, 820000, 900000,
  };
  for (int n = 0; n < 51; ++n) gResourceState.expTable[n] = kListed[n];
  // Past the listed values the steps are even: entry 51 is 1000000 and entry 70 is 2900000, then
  // entry 71 is 3100000 and entry 95 is 7900000. Each entry is larger than the one before, up to
  // entry 98.
  for (int n = 51; n <= 70; ++n) gResourceState.expTable[n] = 1000000 + (n - 51) * 100000;
  for (int n = 71; n <= 95; ++n) gResourceState.expTable[n] = 3100000 + (n - 71) * 200000;
  gResourceState.expTable[96] = 8400000;
  gResourceState.expTable[97] = 9000000;
  gResourceState.expTable[98] = 9999999;
}

void UnscrambleExtraData(int length) {
  // The length check also keeps a negative value from becoming a huge size_t in the cast below.
  if (gResourceState.extraData == nullptr || length <= 0) return;
  UnscrambleExtraDataBuffer(gResourceState.extraData, static_cast<size_t>(length));
}

namespace {

// Whether an image lies wholly inside the blob: only such an image is
// decoded; a missing, empty or short blob leaves the rest absent and the game
// goes on without them.
bool ExtraImageInBlob(const ExtraImagePlace& place) {
  // The end of the image may equal the blob's length. Image 1 ends at 149793 + 87802 = 237595, so
  // a blob of 237594 bytes yields image 0 only.
  return gResourceState.extraData != nullptr && gResourceState.extraDataLength >= place.offset + place.size;
}

// The ten blob images decoded together on several threads, each made a graph
// by its own stage.
void DecodeExtraImagesAhead() {
  // An image outside the blob keeps a null pointer and size 0. Its place is not closed up, because
  // LoadExtraImage later asks for the decoded picture by the same index.
  const void* data[kExtraImages] = {};
  int sizes[kExtraImages] = {};
  for (int i = 0; i < kExtraImages; ++i) {
    const ExtraImagePlace& place = kExtraImagePlaces[i];
    if (!ExtraImageInBlob(place)) continue;
    data[i] = gResourceState.extraData + place.offset;
    sizes[i] = place.size;
  }
  KitPredecodeGraphs(data, sizes, kExtraImages);
  for (bool& waiting : gShellState.extraImageWaiting) waiting = true;
}

}  // namespace

int32_t LoadExtraImage(int image) {
  if (image < 0 || image >= kExtraImages) return -1;
  const ExtraImagePlace& place = kExtraImagePlaces[image];
  int32_t handle = -1;
  // A predecoded picture is taken once: the flag drops first, so a repeated call decodes from the
  // blob instead. After FreeExtraData neither way is open, and the call writes -1 over whatever
  // handle the slot held.
  if (gShellState.extraImageWaiting[image]) {
    gShellState.extraImageWaiting[image] = false;
    handle = KitCreatePredecodedGraph(image);
  } else if (ExtraImageInBlob(place)) {
    handle = CreateGraphFromMem(gResourceState.extraData + place.offset, place.size);
  }
  gResourceState.images[place.slot] = handle;
  return handle;
}

void FreeExtraData() {
  KitDropPredecodedGraphs();
  // With the flags down and the pointer null, a later LoadExtraImage cannot ask for a dropped
  // picture or read freed memory.
  for (bool& waiting : gShellState.extraImageWaiting) waiting = false;
  std::free(gResourceState.extraData);
  gResourceState.extraData = nullptr;
  gResourceState.extraDataLength = 0;
}

void LoadResourcesStep() {
  const int stage = gShellState.loadStage;
  // This check also guards the index into kStageNames.
  if (stage < 0 || stage >= kLoadStages) return;
  ShellTrace(kStageNames[stage]);
  switch (stage) {
    case 0:
      MakeColours();
      break;
    case 1:
      LoadMapTiles();
      break;
    case 2:
      MakeFonts();
      break;
    case 3:
      InitMonsterKinds();
      break;
    case 4:
      InitExperienceTable();
      gResourceState.images[4] = MakeScreen(340, 300, 0);
      break;
    case 5:
      // The images array mixes kinds of handle: slots 26 and 13 hold soft images, the others
      // graphs or screens, and each kind needs its own library calls.
      gResourceState.images[26] = MakeSoftImageARGB(340, 300);
      gResourceState.images[0] = LoadGraph("data\\standex.png");
      break;
    case 6:
      gResourceState.screenSoftImage = MakeSoftImageXRGB(340, 340);
      break;
    case 7:
      InitItemKindTable();
      InitTrapKindTable();
      break;
    case 8:
      gResourceState.maskImage = LoadMask("data\\img_mask.png");
      gResourceState.darkMask = MakeMask(340, 340);
      break;
    case 9:
      gResourceState.images[19] = MakeScreen(340, 340, 0);
      gResourceState.images[6] = MakeScreen(48, 48, 0);
      gResourceState.images[13] = MakeSoftImageARGB(48, 48);
      gResourceState.images[15] = MakeGraph(48, 48);
      gResourceState.images[20] = LoadGraph("data\\oh_img.PNG");
      break;
    case 10:
      // Must precede the first LoadExtraImage, which would otherwise find no flag set and decode
      // from the blob itself.
      DecodeExtraImagesAhead();
      // The system sheet is made with a near-black background colour.
      SetBackgroundColor(2, 2, 2);
      LoadExtraImage(0);
      // Back to black before the next stage, so that the other pictures are not made with the
      // sheet's background colour.
      SetBackgroundColor(0, 0, 0);
      break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
      // Stage 11 makes image 1 and stage 18 makes image 8.
      LoadExtraImage(stage - 10);
      break;
    case 19:
      LoadExtraImage(9);
      // Only after image 9, the last one, since this drops the decoded pictures as well as the
      // blob.
      FreeExtraData();
      break;
    case 20:
      gResourceState.images[2] = MakeScreen(320, 200, 0);
      // The loop variable is a reference, so each new handle is stored in cellScreens itself.
      for (int32_t& screen : gResourceState.cellScreens) screen = MakeScreen(40, 40, 0);
      break;
    case 21:
      MakeWindowBackground();
      break;
    case 22:
      gResourceState.images[33] = MakeScreen(320, 290, 0);
      gResourceState.images[10] = MakeScreen(340, 200, 0);
      gResourceState.images[40] = MakeGraph(340, 200);
      break;
    case 23:
      LoadWaterPieces();
      break;
    default:
      break;
  }
}
