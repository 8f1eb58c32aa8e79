/*
 * Lays a floor's traps, fires the one under the hero and takes fired ones away. gFloorState.traps
 * holds the records and trapGrid the record index at each cell, 0 meaning none; WriteTrap and
 * RemoveTrap keep the two in step. Placement runs from PlaceFloorTraps or PlaceTrap into
 * PlaceOneTrap, which settles the cell, rolls a kind, lets the request override it and writes the
 * record. StepOnTrap reveals the trap, rolls whether it fires, runs the handler or a report and
 * ends in MaybeRemoveFiredTrap. InitTrapKindTable must have run before a text reads trapKindNames.
 */
#include "floors/traps.h"

#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/trap_effects.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "stage/picture_seams.h"

namespace {

constexpr int kPuzzleArea = 99;
// Records run from 1 to this index. Index 0 is never handed out, because a 0 in trapGrid means the
// cell has no trap.
constexpr int kLastTrapRecord = kMaxTraps - 1;

// The hero's name and the powers and figures of this world that the trap
// texts name.
constexpr const char* kHeroName = "ｶﾞﾙﾈｵ";
constexpr const char* kHeroForesight = "フォーサイト";
constexpr const char* kPowerStickerHide = "ペラ・ペラ";
constexpr const char* kPowerServant = "影の従者";
constexpr const char* kPowerGroundFist = "グランド・フィスト";
constexpr const char* kPowerVoid = "ボイド";
constexpr const char* kFigureGolem = "ゴーレム";
constexpr const char* kPowerSplit = "スプリット";
constexpr const char* kPowerFlame = "フレイム";
constexpr const char* kPowerEcho = "エコー";
constexpr const char* kTechniqueStone = "ストーン弾";
constexpr const char* kPowerIceAge = "アイス・エイジ";
constexpr const char* kFigureIron = "鉄人形";

// One row of trap text; kind is the index under which InitTrapKindTable stores the name and the
// description.
struct TrapKindText {
  int kind;
  const char* name;
  const char* description;
};

// The rows cover just the kinds IsTrapKind accepts, 1 to 35 and 77 to 99. A new kind needs a row
// here and a place in that test.
constexpr TrapKindText kTrapKindTexts[] = {
    {1, "リバース・エイジの罠", "精神力が下がってしまうぞ"},
    {2, "メモリー・イレイザーの罠", "地形やアイテムの場所を忘れるぞ"},
    {3, "グランド・フィストの罠", "殴られてダメージを喰らうぞ"},
    {4, "トラップ・メイカーの罠", "この階に罠をたくさん掘り出すぞ"},
    {5, "猫袋", "ミケ丸が現れるぞ"},
    {6, "ゴンザ弟の落とし穴", "下の階に落ちてしまうぞ"},
    {7, "ハーフ・ライフの罠", "HPが半分になってしまうぞ"},
    {8, "フリーズ・ハートの罠", "体が凍って動けなくなるぞ"},
    {9, "エコーACT2の罠", "ボヨヨンとどこかに飛ばされるぞ"},
    {10, "アンカー・ステイの罠", "その場所にしばらく固定されるぞ"},
    {11, "キッカーの影", "キッカーに蹴られてｱｲﾃﾑが壊れるぞ"},
    {12, "ローラー男爵の罠", "ロードローラーで押しつぶされるぞ"},
    {13, "スリープ・アイの罠", "まぶたがストーンと落ちてくるぞ"},
    {14, "エコーACT2の罠", "ピッツァがドジュウと焦げてしまうぞ"},
    {15, "カオス・ダイスの罠", "いろいろなことが起こるぞ"},
    {16, "マリオネットの罠", "体が思うように動かなくなるぞ"},
    {17, "ボム・ステップの地雷", "足をやられて動きが遅くなるぞ"},
    {18, "マグネット・ソウルの罠", "踏むごとに磁力が強くなるぞ"},
    {19, "ラクガキの罠", "ペイント・ゴーストが出現するぞ"},
    {20, "エコーACT2の罠", "ドヒュウと後ろにすっ飛ぶぞ"},
    {21, "シャウト・ボイスの罠", "大声で叫んでフロアの敵を起こすぞ"},
    {22, "ルート・ドレインの罠", "養分を取られてお腹が減るぞ"},
    {23, "フィッシャーマンの罠", "釣られて荷物をバラ撒くぞ"},
    {24, "インビジブル・コールの罠", "透明な何者かを呼び出すぞ"},
    {25, "ネズミ捕りの罠", "毒針でｽﾀﾝﾄﾞが弱まることがあるぞ"},
    {26, "ストリップ・ハンドの罠", "装備が剥がれてしまうぞ"},
    {27, "ゴールド・イーターの罠", "お金を奪われてしまうぞ"},
    {28, "ボマー・キングの罠", "アイテムを爆弾にされてしまうぞ"},
    {29, "ｶﾞﾗｽの破片", ""},
    {30, "血の槍の罠", "血の槍だ"},
    {31, "黒い絵の罠", "黒い絵の罠だ"},
    {32, "鉄球の罠", "ジャイアントの鉄球の罠だ"},
    {33, "パイプの罠", "パイプ・ラインの罠だ"},
    {34, "クレーンの罠", "パイプ・ラインの罠だ"},
    {35, "", ""},
    {77, "人質の", "人質だ"},
    {78, "ペラ・ペラの罠", "ペラペラの罠だ"},
    {79, "ボイドの穴", "ボイドの穴だ"},
    {80, "砂ゴーレムの罠", "砂ゴーレムだ"},
    {81, "スプリットのｼｰﾙ", "シールだ"},
    {82, "穴", "穴だ"},
    {83, "空中に固定された雨", "空中に固定された雨だ"},
    {84, "音の罠", "敵にダメージを与えるぞ"},
    {85, "音の罠", "敵のHPが半分になってしまうぞ"},
    {86, "スネイル", "カタツムリになるぞ"},
    {87, "エコーの音", "音を貼り付けて混乱させるぞ"},
    {88, "ミラー・ワールドの鏡", "引きずり込んで自分と位置を替えるぞ"},
    {89, "ルート・ドレインの罠", "養分を吸い取るぞ"},
    {90, "エコーACT2の罠", "ドッグォンと吹き飛ばすぞ"},
    {91, "影の従者の罠", "影の従者が現れるぞ"},
    {92, "ストーン弾の罠", "ロック砲を発射するぞ"},
    {93, "アイス・エイジの罠", "体が凍って動けなくなるぞ"},
    {94, "グランド・フィストの罠", "殴られてダメージを喰らうぞ"},
    {95, "ローズさんの罠", "波紋でだんだん体が溶かされるぞ"},
    {96, "ﾀﾞﾐｰ", ""},
    {97, "ﾋﾝﾄ", ""},
    {98, "ｶﾞﾗｽの破片", ""},
    {99, "ｼﾞｯﾊﾟｰ", ""},
};

// There is no range check, so the caller must pass a valid index; the calls below use the
// constants 127 and 355.
bool Active(int discKind) { return gItemState.abilityActive[discKind] != 0; }

// One of the four orthogonal neighbours (clamped to the floor) is corridor.
bool BesideCorridor(int x, int y) {
  // At the edge of the floor a neighbour clamps back onto the cell itself, so the lookup stays
  // inside the grid.
  const int nx[4] = {ClampX(x - 1), ClampX(x + 1), x, x};
  const int ny[4] = {y, y, ClampY(y + 1), ClampY(y - 1)};
  for (int i = 0; i < 4; ++i)
    if (gFloorState.tileMap[GridIndex(nx[i], ny[i])] == kTileCorridor) return true;
  return false;
}

// No trap, no stairs and no floor item.
bool CellIsClear(int cell) { return gFloorState.trapGrid[cell] == 0 && gFloorState.stairsGrid[cell] == 0 && gFloorState.floorItemGrid[cell] == 0; }

// A random trap wants a clear room cell that touches no corridor, which keeps room entrances free,
// and a room mark of at most 1. Under floor event 8 corridor cells qualify as well.
bool IsRandomTrapCell(int x, int y) {
  const int cell = GridIndex(x, y);
  if (!CellIsClear(cell) || gFloorState.roomMarks[cell] > 1) return false;
  const uint8_t t = gFloorState.tileMap[cell];
  if (IsRoomTile(t) && !BesideCorridor(x, y)) return true;
  return gFloorState.floorEventState == 8 && t == kTileCorridor;
}

// Tells whether the hero is on one of the listed floors, where RollTrapKind swaps certain kinds.
// The two flags add floor 20 of area 5 and floor 30 of area 6 for the kinds that need them.
bool OnFloorFromList(bool withD5Floor20, bool withD6Floor30) {
  if (gHeroState.area == 1 && gHeroState.floor == 12) return true;
  if (gHeroState.area == 2 && gHeroState.floor == 30) return true;
  if (gHeroState.area == 3 && gHeroState.floor == 99) return true;
  if (gHeroState.area == 5 && gHeroState.floor == 50) return true;
  if (withD5Floor20 && gHeroState.area == 5 && gHeroState.floor == 20) return true;
  if (withD6Floor30 && gHeroState.area == 6 && gHeroState.floor == 30) return true;
  return false;
}

// Rolls a kind for the current area, then swaps kinds that the floor or a running event rules out.
// GetRand includes its upper bound, so n is the last usable index of kByRoll.
int RollTrapKind() {
  static constexpr int kByRoll[29] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                      16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 28, 32, 31, 19};
  // The tail of the table opens by area: index 25 ends at kind 28, index 27 adds 32 and 31, and
  // index 28 adds 19. Reordering the table would change which areas get those kinds.
  int n = 25;
  if (gHeroState.area == 3 || gHeroState.area == 4) n = 28;
  if (gHeroState.area == 5 || gHeroState.area == 6) n = 27;
  int kind = kByRoll[GetRand(n)];
  const bool event = gFloorState.floorEventState >= 1;
  if (kind == 5 && (OnFloorFromList(true, false) || event)) kind = 9;
  // The early floors are handled first and return at once, so on floors 1 to 3 of areas 1 to 7 a
  // rolled 6 becomes 18 even during an event. Further down, on floor 12 of area 1, the same roll
  // becomes 31.
  if (kind == 6 && gHeroState.area >= 1 && gHeroState.area <= 7 && gHeroState.floor >= 1 && gHeroState.floor <= 3) return 18;
  if (kind == 6 && (OnFloorFromList(true, true) || event)) kind = 31;
  if (kind == 12 && (OnFloorFromList(true, false) || event)) kind = 3;
  if (kind == 24 && (OnFloorFromList(false, false) || event)) kind = 26;
  if (kind == 19 && ((gHeroState.area == 3 && gHeroState.floor == 99) || event)) kind = 11;
  return kind;
}

// Each matching line overwrites the one before, so the last match wins. With trapReqGlass and
// trapReqSnail both set, kind goes to 29 and then to 86. The order of the lines is therefore the
// priority of the requests.
int RequestedTrapKind(int kind, const TrapRequest& request) {
  if (request.trapReqHouseLandmine != 0) kind = 17;
  if (gFloorState.floorEventState == 1) kind = 17;
  if (gFloorState.spawnFromLayout != 0) kind = gFloorState.trapForcedKind;
  if (request.hubTrapSpot >= 1) kind = 96;
  if (request.trapReqRoseThorn != 0) kind = 95;
  if (request.trapReqGlass != 0) kind = 29;
  if (request.trapReqSoundWord != 0) {
    static constexpr int kWords[3] = {9, 14, 20};
    kind = kWords[GetRand(2)];
  }
  if (request.trapReqSticker != 0) kind = 81;
  if (request.trapReqLandmine != 0) kind = 17;
  if (request.trapReqMonsterKind == 1) kind = 18;
  if (request.trapReqMonsterKind == 2) kind = 2;
  if (request.trapReqSandFigure != 0) kind = 80;
  if (request.trapReqSnail != 0) kind = 86;
  if (request.trapReqFireHole != 0) kind = 82;
  if (request.trapReqBloodSpear != 0) kind = 30;
  return kind;
}

// Works like RequestedTrapKind, with later lines winning. For example, trapReqSoundWord reveals
// the trap, trapReqHidden hides it again, and trapReqLandmine would still reveal it after that.
uint8_t TrapVisibility(int kind, const TrapRequest& request) {
  uint8_t revealed = 0;
  if (request.trapReqRoseThorn != 0 || request.trapReqSoundWord != 0) revealed = 1;
  if (request.trapReqHidden != 0) revealed = 0;
  if (request.trapReqLandmine != 0) revealed = 1;
  if (request.trapReqSandFigure != 0 || request.trapReqBloodSpear != 0) revealed = 1;
  if (request.trapReqMonsterKind == 1) revealed = 0;
  // This tests the final kind and not a request, so these kinds are also visible when they come
  // from a layout.
  if (kind == 29 || kind == 83 || kind == 95 || kind == 97) revealed = 1;
  if (request.trapReqSnail != 0 || request.trapReqFireHole != 0) revealed = 1;
  return revealed;
}

// The caller must have checked that the cell is in the grid and free. Each field written here is
// overwritten, so nothing of a former trap in record r carries over.
void WriteTrap(int r, int x, int y, int kind, uint8_t revealed) {
  TrapRecord& t = gFloorState.traps[r];
  t.kind = kind;
  t.x = x;
  t.y = y;
  t.firing = 0;
  t.revealed = revealed;
  // The room is remembered as the tile value under the trap at the time it is laid.
  t.room = gFloorState.tileMap[GridIndex(x, y)];
  t.param = 0;
  gFloorState.trapGrid[GridIndex(x, y)] = r;
}

// Fills record r. In single mode a refusal takes the record back.
void PlaceOneTrap(int r, int x, int y, bool single, const TrapRequest& request) {
  // In single mode PlaceTrap has already raised trapCount for this record, so a refusal must lower
  // it again or a gap would stay. In fill mode the count was settled beforehand and is left alone.
  auto refuse = [single]() {
    if (single) --gFloorState.trapCount;
  };
  int cellX = 0, cellY = 0;
  // A layout names its cell outright, so the random search and the cells named by requests are
  // both skipped.
  if (gFloorState.spawnFromLayout != 0) {
    cellX = x;
    cellY = y;
  } else {
    // Requests that name their own cell keep it even when the random search
    // (still drawn, as it always was) finds nothing.
    const bool givenLater = request.trapNearCell != 0 || request.hubTrapSpot >= 1 || request.trapReqRoseThorn != 0 ||
                            request.trapAtPlaceCell != 0 || request.trapReqFireHole != 0 || request.trapReqSandFigure != 0;
    if (gFloorState.monsterHouseSpawn == 0) {
      // Failure is assumed until a cell qualifies. The loop gives up after 500 draws, so a floor
      // with no suitable cell can't hang the game.
      gFloorState.trapPlaceFailed = 1;
      for (int i = 0; i < 500; ++i) {
        cellX = GetRand(55);
        cellY = GetRand(36);
        if (IsRandomTrapCell(cellX, cellY)) {
          gFloorState.trapPlaceFailed = 0;
          break;
        }
      }
      if (gFloorState.trapPlaceFailed != 0 && single && !givenLater) {
        refuse();
        return;
      }
    } else if (single) {
      // In a monster house the caller's placeX and placeY are used instead of a search, and the
      // cell must pass the checks itself. Corridor neighbours are refused unless trapAllowCorridor
      // is set.
      cellX = gFloorState.placeX;
      cellY = gFloorState.placeY;
      if (!InGrid(cellX, cellY)) return refuse();
      const int cell = GridIndex(cellX, cellY);
      if (!CellIsClear(cell)) return refuse();
      if (request.trapAllowCorridor == 0 && BesideCorridor(cellX, cellY)) return refuse();
    }
    // Replaces the cell found so far with one at or next to placeX, placeY. A draw of 0 is the
    // centre and 1 to 8 are the neighbours; draw 5 around (10, 10) gives (9, 11). Up to 30 draws
    // are made, and if none hits a clear cell that is neither wall nor water, the placement is
    // refused.
    if (request.trapNearCell != 0) {
      static constexpr int kDx[9] = {0, -1, 1, 0, 0, -1, -1, 1, 1};
      static constexpr int kDy[9] = {0, 0, 0, 1, -1, 1, -1, 1, -1};
      bool found = false;
      for (int i = 0; i < 30 && !found; ++i) {
        const int d = GetRand(8);
        const int nx = ClampX(gFloorState.placeX + kDx[d]);
        const int ny = ClampY(gFloorState.placeY + kDy[d]);
        const int cell = GridIndex(nx, ny);
        const uint8_t t = gFloorState.tileMap[cell];
        if (t != kTileWall && t != kTileWater && CellIsClear(cell)) {
          cellX = nx;
          cellY = ny;
          found = true;
        }
      }
      if (!found) return refuse();
    }
    if (request.hubTrapSpot >= 1) {
      // Spots count from 1, so row 0 is only filler that lets hubTrapSpot index the table
      // directly. Spot 2 gives (17, 9).
      static constexpr int kSpots[6][2] = {{0, 0}, {15, 21}, {17, 9}, {15, 6}, {11, 8}, {12, 9}};
      if (request.hubTrapSpot > 5) return refuse();
      cellX = kSpots[request.hubTrapSpot][0];
      cellY = kSpots[request.hubTrapSpot][1];
    }
    // This comes last, so for these requests placeX and placeY override whatever cell the earlier
    // steps chose.
    if (request.trapReqRoseThorn != 0 || request.trapAtPlaceCell != 0 || request.trapReqFireHole != 0 || request.trapReqSandFigure != 0) {
      cellX = gFloorState.placeX;
      cellY = gFloorState.placeY;
    }
  }
  // A cell holds at most one trap: a placement on a taken cell is refused
  // (in fill mode the record stays empty).
  if (!InGrid(cellX, cellY) || gFloorState.trapGrid[GridIndex(cellX, cellY)] != 0) return refuse();

  // The kind is rolled even when the request will replace it, so a random number is drawn either
  // way. Visibility comes after, because it depends on the final kind.
  const int kind = RequestedTrapKind(RollTrapKind(), request);
  WriteTrap(r, cellX, cellY, kind, TrapVisibility(kind, request));
}

// The number of records to fill, which grows with depth. Floor 12 gives 4, or 6 in area 5; past
// floor 60 it stays at 8, or 10 in area 5.
int FloorTrapCount() {
  const int f = gHeroState.floor;
  int n = f <= 5 ? 3 : f <= 12 ? 4 : f <= 20 ? 5 : f <= 40 ? 6 : f <= 60 ? 7 : 8;
  if (gHeroState.area == 5) n += 2;
  return n;
}

// The report of a hero-set trap found under the hero; empty when the kind
// has none.
void HeroSetTrapReport(const TrapRecord& trap, char* line, size_t size) {
  // The empty string is the result for a kind without a case below, and StepOnTrap then shows no
  // second line.
  line[0] = '\0';
  switch (trap.kind) {
    case 77: {
      // For kind 77 param holds a monster kind. It is checked against the catalogue size, and a
      // value outside gives an empty name.
      const int kind = trap.param;
      const char* name = kind >= 0 && kind < kMonsterKindCount ? gCatalogueState.monsterKinds[kind].name : "";
      char bounded[sizeof gCatalogueState.monsterKinds[0].name + 1] = {};
      SjisCopy(bounded, sizeof bounded, name);
      std::snprintf(line, size, "%sがいるぞ。", bounded);
      break;
    }
    case 78: std::snprintf(line, size, "%sを潜ませてあるぞ。", kPowerStickerHide); break;
    case 91: std::snprintf(line, size, "ここには%sを潜ませてあるぞ。", kPowerServant); break;
    case 94: std::snprintf(line, size, "%sを潜ませてあるぞ。", kPowerGroundFist); break;
    case 79: std::snprintf(line, size, "%sの穴が開いているぞ。", kPowerVoid); break;
    case 80: std::snprintf(line, size, "砂の%sが潜んでいるぞ。", kFigureGolem); break;
    case 81: std::snprintf(line, size, "%sのｼｰﾙが貼ってあるぞ。", kPowerSplit); break;
    case 82: std::snprintf(line, size, "%sが作った穴があるぞ。", kPowerFlame); break;
    case 84: std::snprintf(line, size, "『ザクッ』と書いてあるぞ。"); break;
    case 85: std::snprintf(line, size, "『メラメラ』と書いてあるぞ。"); break;
    case 86: std::snprintf(line, size, "ここには『%s』があるぞ。", gFloorState.trapKindNames[86]); break;
    case 87: std::snprintf(line, size, "ここには%sの音が仕掛けてあるぞ。", kPowerEcho); break;
    case 88: std::snprintf(line, size, "鏡が置いてあるぞ。"); break;
    case 89: std::snprintf(line, size, "足跡がついてあるぞ。"); break;
    case 90: std::snprintf(line, size, "『ドッグォン』と書いてあるぞ。"); break;
    case 92: std::snprintf(line, size, "%sが仕掛けてあるぞ。", kTechniqueStone); break;
    case 93: std::snprintf(line, size, "%sの罠が仕掛けてあるぞ。", kPowerIceAge); break;
    default: break;
  }
}

void ClearMessageWindow() {
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  gFrameState.messageScroll = 0;
}

void ShowMessageWindow(int colorKind) {
  gFrameState.messageColorKind = colorKind;
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
}

// The trap is seen through: the hero stops time and tells what he saw.
void ForeseeTrap(int kind) {
  char line[80];
  std::snprintf(line, sizeof line, "%s「%s！」", kHeroName, kHeroForesight);
  SetMessageLine(0, line);
  SetMessageLine(1, nullptr);
  CommitMessageLines();
  // Held at 1 while the scene plays and set back to 0 at the end. StepOnTrap enters here only when
  // it was 0, so the former state is restored.
  gHeroState.heroTimeStop = 1;
  PlaySoundEffect(153);
  gEffectState.overlaySelector = 1;
  // The global field itself is the loop counter, so each presented frame sees the next step from 1
  // to 20. It must go back to 0 afterwards, as must the selector.
  for (gEffectState.timeStopFxStep = 1; gEffectState.timeStopFxStep <= 20; ++gEffectState.timeStopFxStep) PresentFrame();
  gEffectState.timeStopFxStep = 0;
  gEffectState.overlaySelector = 0;
  WaitForConfirmKey();
  std::snprintf(line, sizeof line, "『%s』発見！」", gFloorState.trapKindNames[kind]);
  PostMessageAppend(1, "「目の前の未来に見えたぞ…", line);
  WaitForConfirmKey();
  PostMessageAppend(1, "「落ちさえしなければ", "　オレは絶好調のままだ」");
  PresentFrames(10);
  gHeroState.heroTimeStop = 0;
}

// One object the magnetism can pull in. levelNeeded is the lowest magnetLevel at which it strikes,
// and cause is handed to HurtHero.
struct MagnetObject {
  int levelNeeded;
  const char* line0;
  int damage;  // -1 half of HP, -2 down to 1 HP
  int frames;
  int sound;
  int cause;
};

// The position in the table is the object number that ApplyMagnetPull tests, so rows can't be
// moved freely. Row 5 has no text of its own, because its line is built with kFigureIron.
constexpr MagnetObject kMagnetObjects[8] = {
    {2, "磁力で 刃物が飛んできた！", 10, 20, 111, 270},
    {1, "磁力で カナヅチが飛んできた！", 5, 20, 103, 267},
    {2, "磁力で ラジカセが飛んできた！", 8, 20, 103, 269},
    {1, "磁力で カンヅメが飛んできた！", 3, 20, 157, 268},
    {3, "磁力で 自転車が飛んできた！", 15, 20, 105, 271},
    {4, nullptr, 20, 20, 115, 272},
    {5, "磁力で 車が飛んできた！", -1, 20, 138, 273},
    {6, "ぐわああああ挟まれたああ！", -2, 30, 137, 277},
};

}  // namespace

// Both tables are zeroed first, so kinds without a row, such as 36 to 76, read as empty text.
void InitTrapKindTable() {
  std::memset(gFloorState.trapKindNames, 0, sizeof gFloorState.trapKindNames);
  std::memset(gFloorState.trapKindDescriptions, 0, sizeof gFloorState.trapKindDescriptions);
  for (const TrapKindText& t : kTrapKindTexts) {
    SjisCopy(gFloorState.trapKindNames[t.kind], t.name);
    SjisCopy(gFloorState.trapKindDescriptions[t.kind], t.description);
  }
}

bool IsTrapKind(int kind) { return (kind >= 1 && kind <= 35) || (kind >= 77 && kind <= 99); }

// Grid, records and count are cleared together; a grid entry left behind would point to an empty
// record.
void ClearTraps() {
  std::memset(gFloorState.trapGrid, 0, sizeof gFloorState.trapGrid);
  std::memset(gFloorState.traps, 0, sizeof gFloorState.traps);
  gFloorState.trapCount = 0;
}

// Old traps go even when floor event 9 means that no new ones are laid. The loop bound stays
// fixed, since fill mode never lowers trapCount, and a refused cell just leaves an empty record
// among the others.
void PlaceFloorTraps() {
  ClearTraps();
  if (gFloorState.floorEventState == 9) return;
  gFloorState.trapCount = FloorTrapCount();
  for (int r = 1; r <= gFloorState.trapCount; ++r) PlaceOneTrap(r, 0, 0, false, TrapRequest{});
}

// Overwrites the shared placeX and placeY, which the near-cell search in PlaceOneTrap reads as its
// centre. The x and y of PlaceTrap are 0 because only a layout uses them.
void PlaceBloodSpearBeside(int x, int y) {
  gFloorState.placeX = x;
  gFloorState.placeY = y;
  PlaceTrap(0, 0, TrapRequest{.trapPlaceSingle = 1, .trapNearCell = 1, .trapReqBloodSpear = 1});
}

void PlaceTrap(int x, int y, const TrapRequest& request) {
  // A puzzle file may ask for any number: only real trap kinds are laid.
  if (gFloorState.spawnFromLayout != 0 && !IsTrapKind(gFloorState.trapForcedKind)) return;
  // Single mode appends one record. The limit is checked before the count rises, and in the hub
  // only a request with a hubTrapSpot gets through.
  if (request.trapPlaceSingle != 0) {
    if (gFloorState.trapCount > kTrapPlacementLimit) return;
    if (gFloorState.inHub != 0 && request.hubTrapSpot == 0) return;
    ++gFloorState.trapCount;
    PlaceOneTrap(gFloorState.trapCount, x, y, true, request);
    return;
  }
  // Fill mode goes through the records up to the current trapCount, capped so that a large count
  // can't run past the table.
  const int last = gFloorState.trapCount < kLastTrapRecord ? gFloorState.trapCount : kLastTrapRecord;
  for (int r = 1; r <= last; ++r) PlaceOneTrap(r, x, y, false, request);
}

// Tries the hero's own cell first and then the eight around it, writing the records directly
// without PlaceOneTrap. The traps are laid revealed.
void SurroundHeroWithSoundTraps() {
  const int hx = gHeroState.heroX, hy = gHeroState.heroY;
  const int xs[9] = {hx, hx - 1, hx + 1, hx, hx, hx - 1, hx - 1, hx + 1, hx + 1};
  const int ys[9] = {hy, hy, hy, hy + 1, hy - 1, hy + 1, hy - 1, hy + 1, hy - 1};
  for (int i = 0; i < 9; ++i) {
    // The table holds 300 records; no record beyond it is ever written.
    if (gFloorState.trapCount >= kLastTrapRecord) return;
    const int x = ClampX(xs[i]);
    const int y = ClampY(ys[i]);
    const int cell = GridIndex(x, y);
    const uint8_t t = gFloorState.tileMap[cell];
    // At the edge of the floor two offsets can clamp to the same cell. The second one then finds
    // the trap just written, fails CellIsClear and is skipped, so no cell gets two records.
    if (t == kTileWall || t == kTileWater || gFloorState.monsterGrid[cell] != 0 || !CellIsClear(cell)) continue;
    int kind;
    // Resonance 183 draws evenly from four kinds; without it the choice is an even one between 84
    // and 85.
    if (gDiscState.resonanceKind == 183) {
      static constexpr int kKinds[4] = {84, 85, 87, 90};
      kind = kKinds[GetRand(3)];
    } else {
      kind = GetRand(1) == 0 ? 84 : 85;
    }
    ++gFloorState.trapCount;
    WriteTrap(gFloorState.trapCount, x, y, kind, 1);
  }
}

// Empties the record but leaves trapCount as it is, so the indices of other traps stay valid.
// Later single placements still append after the count and don't fill the gap.
void RemoveTrap(int trapIndex) {
  if (trapIndex < 1 || trapIndex > kLastTrapRecord) return;
  TrapRecord& trap = gFloorState.traps[trapIndex];
  // The grid cell is cleared only if it still names this record, so another trap's entry there
  // survives.
  if (InGrid(trap.x, trap.y) && gFloorState.trapGrid[GridIndex(trap.x, trap.y)] == trapIndex)
    gFloorState.trapGrid[GridIndex(trap.x, trap.y)] = 0;
  trap.kind = 0;
  trap.x = 0;
  trap.y = 0;
}

// Decides whether a trap goes after firing; by default it goes 1 time in 6. The kind is read from
// the record here, so a change the handler made to it counts.
void MaybeRemoveFiredTrap(int trapIndex) {
  if (trapIndex < 1 || trapIndex > kLastTrapRecord) return;
  const int kind = gFloorState.traps[trapIndex].kind;
  bool stays = GetRand(5) != 0;
  // Later lines override earlier ones. The puzzle area keeps its traps, yet kinds 95 and 30 go
  // even there, and kind 28 goes 1 time in 3 in each area. The last list stays whatever was
  // rolled.
  if (gHeroState.area == kPuzzleArea) stays = true;
  if (kind == 95 || kind == 30) stays = false;
  if (kind == 28) stays = GetRand(2) != 0;
  if (kind == 31 || kind == 77 || kind == 78 || kind == 80 || kind == 81 || (kind >= 84 && kind <= 94)) stays = true;
  if (stays) return;
  RemoveTrap(trapIndex);
  // Needed only when a trap was really removed, so that the small map no longer shows it.
  gPictureSeams.buildMiniMap();
}

// Handles the trap on the hero's cell in a fixed order: silent exits, reveal and first message,
// foresight, the roll to fire, the effect, then removal. A cell without a trap or a kind outside
// IsTrapKind ends it before anything is shown.
void StepOnTrap() {
  if (!InGrid(gHeroState.heroX, gHeroState.heroY)) return;
  const int t = gFloorState.trapGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)];
  if (t < 1 || t > kLastTrapRecord) return;
  TrapRecord& trap = gFloorState.traps[t];
  const int k = trap.kind;
  if (!IsTrapKind(k)) return;
  const bool forced = gFloorState.forceTrapFire != 0;
  // With shooting kind 402 worn the hero passes over kind 29 unnoticed. Likewise kinds from 77 up,
  // other than 95, do nothing to him unless forceTrapFire is set.
  if (k == 29 && gItemState.equippedShotKind == 402 && !forced) return;
  if (k >= 77 && k != 95 && !forced) return;

  gHeroState.heroDashing = 0;
  trap.revealed = 1;
  ClearMessageWindow();
  if ((k < 77 && k != 19) || k == 95) {
    char line[80];
    std::snprintf(line, sizeof line, "%sを踏んだ", gFloorState.trapKindNames[k]);
    SetMessageLine(0, line);
    PlaySoundEffect(k == 5 ? 167 : 165);
  } else if (k == 19) {
    SetMessageLine(0, "地面に何か書いてある。");
  } else {
    SetMessageLine(0, "地面を調べた。");
  }
  ShowMessageWindow(4);
  PresentFrames(10);

  // Foresight comes before the roll, so the trap neither fires nor faces removal and stays on the
  // floor revealed. A forced trap, or one met while time is already stopped, is not foreseen.
  if (gDiscState.resonanceKind == 139 && !forced && gHeroState.heroTimeStop == 0) {
    ForeseeTrap(k);
    return;
  }

  // A trap fires 4 times in 5. The puzzle area, a forced trap, ability 355 and kind 19 make it
  // certain.
  bool fires = GetRand(4) != 0;
  if (gHeroState.area == kPuzzleArea || forced || Active(355) || k == 19) fires = true;
  // The force is used up by this one roll, so the next trap is rolled normally again.
  gFloorState.forceTrapFire = 0;
  // Stopped time is tested last and therefore beats even a forced trap.
  if (gHeroState.heroTimeStop == 1) fires = false;
  if (!fires) {
    SetMessageLine(1, k == 19 ? "しかし読まなかった。" : "しかし何も起こらなかった…");
    CommitMessageLines();
    PresentFrames(10);
    return;
  }

  gFloorState.trapAnimStep = 0;
  // Only kinds 1 to 32 are looked up in the handler table. Kinds 33 to 35 fall through to the
  // report, which is empty for them.
  if (k >= 1 && k <= 32) {
    kTrapEffectHandlers[k](t);
  } else if (k == 95) {
    TrapRoseThorn(t, gHeroState.heroX, gHeroState.heroY);
  } else {
    char line[80];
    HeroSetTrapReport(trap, line, sizeof line);
    if (line[0] != '\0') {
      SetMessageLine(1, line);
      CommitMessageLines();
      PresentFrames(10);
    }
  }
  MaybeRemoveFiredTrap(t);
}

// Pulls one metal object at the hero. A level of 0 or less gives a random chance, 8 in 301 for the
// eight objects together; a positive level picks a set object, with 6 and above treated alike.
void ApplyMagnetPull(int level) {
  int object;
  if (level <= 0) {
    object = GetRand(300);
    if (object > 7) return;
  } else {
    // Entry 0 is unused, since level 0 took the other branch. Level 2 gives object 0, which needs
    // level 2; each entry from 1 to 6 picks an object whose levelNeeded equals that level.
    static constexpr int kByLevel[7] = {0, 3, 0, 4, 5, 6, 7};
    object = kByLevel[level < 6 ? level : 6];
  }
  const MagnetObject& o = kMagnetObjects[object];
  // Ability 127 turns the object away with a message and no damage, except for objects 5 and 7,
  // which strike all the same.
  if (Active(127) && object != 5 && object != 7) {
    PlaySoundEffect(126);
    ClearMessageWindow();
    SetMessageLine(0, "磁力で鉄を操って回避した！");
    ShowMessageWindow(1);
    CommitMessageLines();
    return;
  }
  if (gHeroState.magnetLevel < o.levelNeeded) return;

  int damage = o.damage;
  // With 41 HP, -1 becomes 20 damage and -2 becomes 40, leaving 1 HP. At exactly 1 HP, -2 still
  // deals 1 and so brings the hero to 0.
  if (damage == -1) damage = gHeroState.heroHp / 2;
  if (damage == -2) damage = gHeroState.heroHp > 1 ? gHeroState.heroHp - 1 : 1;
  char line0[80];
  char line1[80];
  if (object == 5) {
    std::snprintf(line0, sizeof line0, "磁力で %sが飛んできた！", kFigureIron);
  } else {
    std::snprintf(line0, sizeof line0, "%s", o.line0);
  }
  if (object == 7) {
    std::snprintf(line1, sizeof line1, "「骨の１本や２本じゃすまないぞ！」");
  } else if (object == 6) {
    std::snprintf(line1, sizeof line1, "%dのダメージを喰らった。", damage);
  } else {
    std::snprintf(line1, sizeof line1, "%d のダメージを喰らった。", damage);
  }
  ClearMessageWindow();
  SetMessageLine(0, line0);
  SetMessageLine(1, line1);
  ShowMessageWindow(4);
  CommitMessageLines();

  gEffectState.hitFxFront = 1;
  gEffectState.overlaySelector = 1;
  // Four counters drive the pictures: objects 0, 6 and 7 have one each, while 1 to 5 share
  // magnetFxStepB and are told apart by magnetFxPicture. The pointer lets one loop below serve
  // them all.
  uint8_t* counter = &gEffectState.magnetFxStepB;
  if (object == 0) counter = &gEffectState.magnetFxStepA;
  if (object == 6) counter = &gEffectState.magnetFxStepC;
  if (object == 7) counter = &gEffectState.magnetFxStepD;
  if (object >= 1 && object <= 5) {
    gEffectState.magnetFxPicture = object;
    gEffectState.magnetFxSide = GetRand(2);
  }
  for (*counter = 1; *counter <= o.frames; ++*counter) {
    if (*counter == 6) PlaySoundEffect(o.sound);
    PresentFrame();
  }

  // The damage comes after the last frame of the flight, while the effect fields are still set.
  // They are cleared only afterwards, so that no later frame draws the object.
  HurtHero(damage, o.cause, {.facesDown = true});
  *counter = 0;
  gEffectState.magnetFxPicture = 0;
  gEffectState.magnetFxSide = 0;
  gEffectState.hitFxFront = 0;
  gEffectState.overlaySelector = 0;
}
