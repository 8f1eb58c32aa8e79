// The story's scenes: where the opening, the chase and the hired killer
// leave the hub, the mansion's fade without its ghost, and the storage room
// laid out at the hub's build.
#include <cstring>
#include <set>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "effects/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/hub_floor.h"
#include "hub/boss_defeats.h"
#include "hub/hub_questions.h"
#include "hub/hub_storage.h"
#include "hub/story_scenes.h"
#include "items/item_record.h"
#include "render/render_state.h"
#include "support/menu_world.h"
#include "support/scene_input.h"

namespace menu_test {
namespace {

class StoryScenes : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitMonsterKinds();
    InitItemKindTable();
    gFrameWaitMs = 0;
    gSceneFigureFade = 0;
  }
  void TearDown() override {
    KitHeadlessSetFrameSource(nullptr);
    KitHeadlessSetPresentHook({});
    MenuTest::TearDown();
  }
  // The hub as its build leaves it, without its scenes.
  static void Hub() {
    ClearFloorState();
    gInHub = 1;
    gArea = 0;
    gFloor = 0;
    gHeroX = 15;
    gHeroY = 8;
    RebuildHubTerrain();
    PlaceHubCompanionNpcs();
  }
  // The idle phases of the opening's cast of four.
  static std::vector<KitDraw> CastPhases() { return {{0, 5}, {1, 5}, {2, 5}, {3, 5}}; }
};

TEST_F(StoryScenes, TheOpeningLeavesTheHeroAwakeInTheHub) {
  gHeroHp = 80;
  gPendingHubScene = 0;
  {
    AutoConfirm player;
    KitScriptRand(CastPhases());
    PlayOpeningScene();
    KitEndRandScript();
  }
  EXPECT_EQ(gHeroX, 15);
  EXPECT_EQ(gHeroY, 8);
  EXPECT_EQ(gHeroFacing, 2);
  EXPECT_EQ(gHeroCellMark[GridIndex(15, 8)], 1);
  EXPECT_EQ(gHeroCellMark[GridIndex(29, 10)], 0);
  EXPECT_EQ(gHeroHp, 15);
  EXPECT_EQ(gPendingHubScene, 1);
  EXPECT_EQ(gLetterbox, 0);
  EXPECT_EQ(gSceneMode, 0);
  EXPECT_EQ(gHeroHidden, 0);
  EXPECT_EQ(gFadeImageMode, 0);
  EXPECT_EQ(gTimeStopTurns, 0);
  for (int s = 5; s <= 7; ++s) EXPECT_EQ(gMonsters[s].kind, 0) << s;
  EXPECT_EQ(gMonsters[1].kind, 0);    // the former self faded away
  EXPECT_EQ(gMonsters[2].kind, 131);  // the newcomer in his second figure
  EXPECT_EQ(gMonsterGrid[GridIndex(27, 11)], 2);
  // The hub's build then plays the awakening, which leaves the arrival for
  // the first floor.
  {
    AutoConfirm player;
    PlayAwakeningScene();
  }
  EXPECT_EQ(gPendingHubScene, 2);
  EXPECT_EQ(gLetterbox, 0);
  EXPECT_EQ(gMessageVisible, 0);
}

// The opening's title card is held alone on black for its second: no frame
// of the play screen (its status line and HP bar) shows before the card
// starts to fade over the scene.
TEST_F(StoryScenes, TheOpeningHoldsItsTitleCardAlone) {
  gPendingHubScene = 0;
  gHudHidden = 0;
  gTitleCardVisible = 0;
  gColorGreen = GetColor(0, 200, 0);
  int held = 0;
  int hudShown = 0;
  bool fading = false;  // the card's fade over the scene has begun
  KitHeadlessSetPresentHook([&] {
    fading = fading || gTitleCardVisible == 1;
    if (gSceneMode != 3 || fading) return;
    ++held;
    hudShown += CanvasPx(135, 28) != 0 ? 1 : 0;  // inside the HP bar
  });
  {
    AutoConfirm player;
    KitScriptRand(CastPhases());
    PlayOpeningScene();
    KitEndRandScript();
  }
  EXPECT_GE(held, 60) << "a second of frames at 16 ms";
  EXPECT_EQ(hudShown, 0);
}

TEST_F(StoryScenes, AClosedWindowEndsTheOpeningsTitleWait) {
  KitHeadlessRequestClose();
  KitScriptRand(CastPhases());
  PlayOpeningScene();
  KitEndRandScript();
  EXPECT_GE(ExitCalls(), 1);
  EXPECT_EQ(gPendingHubScene, 1);
}

// A scene that asks a question under its bars ends with the answer; a
// window closed on the question gives none, and the program ends: the bars
// go down and the hero is shown all the same (the parcel at the door, whose
// double stands in for him, and the jailer's offer).
KitScriptedFrame ConfirmUntilAQuestionThenClose() {
  if (gChoicePrompt >= 1) {
    KitHeadlessRequestClose();
    return {};
  }
  return ConfirmEveryOtherFrame();
}

TEST_F(StoryScenes, AWindowClosedOnTheParcelsQuestionTakesTheBarsDown) {
  Hub();
  gHeroHidden = 0;
  KitHeadlessSetFrameSource(ConfirmUntilAQuestionThenClose);
  KitScriptRand({});
  PlayParcelDeliveryScene();
  KitEndRandScript();
  EXPECT_EQ(ExitCalls(), 1);
  EXPECT_EQ(gParcelRefused, 0) << "unanswered";
  EXPECT_EQ(gLetterbox, 0);
  EXPECT_EQ(gHeroHidden, 0);
}

TEST_F(StoryScenes, AWindowClosedOnTheJailersQuestionTakesTheBarsDown) {
  Hub();
  KitHeadlessSetFrameSource(ConfirmUntilAQuestionThenClose);
  KitScriptRand({});
  OfferJailerReturn();
  KitEndRandScript();
  EXPECT_EQ(ExitCalls(), 1);
  EXPECT_EQ(gJailerReturnTaken, 0) << "unanswered";
  EXPECT_EQ(gLetterbox, 0);
}

// The final death's ending: its thoughts under the bars, then the game
// over. A window closed under the banner ends the program before the run's
// end, which would take the bars down: the ending does.
TEST_F(StoryScenes, AWindowClosedUnderTheFinalDeathsGameOverTakesTheBarsDown) {
  Hub();
  gArea = 2;
  gHeroHidden = 1;  // the DISC that ends the endless death hid him
  KitHeadlessSetFrameSource([]() -> KitScriptedFrame {
    if (gDeathBannerOn == 1) {
      KitHeadlessRequestClose();
      return {};
    }
    return ConfirmEveryOtherFrame();
  });
  KitScriptRand({});
  PlayFinalDeathEnding(0);
  KitEndRandScript();
  EXPECT_EQ(ExitCalls(), 1);
  EXPECT_EQ(gArea, 2) << "the run did not end";
  EXPECT_EQ(gLetterbox, 0);
  EXPECT_EQ(gDeathBannerOn, 0);
  EXPECT_EQ(gHeroHidden, 0);
}

TEST_F(StoryScenes, TheChaseOpensTheWallHoleAndLeavesTheQuestGiverBeside) {
  Hub();
  gStoryStage = 0;
  gPendingHubScene = 0;
  {
    AutoConfirm player;
    KitScriptRand({{3, 5}, {4, 5}});  // the two actors' idle phases
    PlayChaseScene();
    KitEndRandScript();
  }
  EXPECT_EQ(gStoryStage, 1);
  EXPECT_EQ(gChaseSceneStage, 0);
  const MonsterRecord& giver = gMonsters[gHubKind142Slot];
  EXPECT_EQ(giver.kind, 142);
  EXPECT_EQ(giver.x, 16);
  EXPECT_EQ(giver.y, 7);
  EXPECT_EQ(gMonsterGrid[GridIndex(16, 7)], gHubKind142Slot);
  const int goat = gMonsterGrid[GridIndex(0, 0)];
  EXPECT_EQ(gMonsters[goat].kind, 166);
  EXPECT_EQ(gLetterbox, 0);
  EXPECT_EQ(gHeroStayed, 0);
}

TEST_F(StoryScenes, AfterTheHiredKillerOnlyTheHubsCharactersAreLeft) {
  Hub();
  std::multiset<int> regular;
  for (int s = 1; s <= gMonsterCount; ++s) regular.insert(gMonsters[s].kind);
  {
    AutoConfirm player;
    // The characters placed again, each with its idle phase.
    KitScriptRand(std::vector<KitDraw>(regular.size(), KitDraw(2, 5)));
    PlayHiredKillerScene();
    KitEndRandScript();
  }
  std::multiset<int> after;
  for (int s = 1; s <= gMonsterCount; ++s) after.insert(gMonsters[s].kind);
  EXPECT_EQ(after, regular);
  for (int i = 0; i < kGridCells; ++i) {
    const int s = gMonsterGrid[i];
    if (s != 0) {
      EXPECT_EQ(GridIndex(gMonsters[s].x, gMonsters[s].y), i);
    }
  }
  EXPECT_EQ(gSceneFigureFade, 20);
  EXPECT_EQ(gSalonPicture, 0);
  EXPECT_EQ(gHeroHidden, 0);
  EXPECT_EQ(gFadeImageMode, 0);
  EXPECT_EQ(gLetterbox, 0);
  EXPECT_EQ(gOverlaySelector, 0);
}

TEST_F(StoryScenes, TheMansionsFadeTakesItsHundredFramesWithoutTheGhost) {
  ClearFloorState();
  gMonsterCount = 0;
  int fadeFrames = 0;
  KitHeadlessSetPresentHook([&fadeFrames] { fadeFrames += gSceneFigureFade >= 1 && gSceneFigureFade <= 20; });
  {
    AutoConfirm player;
    PlayMansionArrivalScene();
  }
  EXPECT_EQ(fadeFrames, 100);
  EXPECT_EQ(gSceneFigureFade, 0);
  EXPECT_EQ(gLetterbox, 0);
}

TEST_F(StoryScenes, TheStorageRoomLaysOutAllItsItems) {
  ClearFloorState();
  gInHub = 1;
  RebuildHubTerrain();
  std::memset(gStorageItems, 0, sizeof gStorageItems);
  std::memset(gKindKnown, 0, sizeof gKindKnown);
  gInventoryCount = 0;
  // 49 records on cells of their own; two boxes sharing block 3.
  for (int r = 1; r <= 49; ++r) {
    ItemRecord& item = gStorageItems[r];
    item.kind = 600 + r % 5;
    item.x = 10 + (r - 1) % 9;
    item.y = 20 + (r - 1) / 9;
  }
  for (int r : {7, 30}) {
    gStorageItems[r].kind = 801;
    gStorageItems[r].containerIndex = 3;
    gStorageItems[r].containerFree = 2;
    gStorageItems[r].containerFill = 1;
  }
  std::memset(gContainers, 0, sizeof gContainers);
  gContainers[3][1].kind = 100;
  PlaceStorageItemsOnHubFloor();
  int placed = 0;
  for (int i = 1; i < kMaxFloorItems; ++i) placed += gFloorItems[i].kind != 0;
  EXPECT_EQ(placed, 49);
  EXPECT_EQ(gFloorItemCount, 49);
  const ItemRecord& first = gFloorItems[gFloorItemGrid[GridIndex(gStorageItems[7].x, gStorageItems[7].y)]];
  const ItemRecord& second = gFloorItems[gFloorItemGrid[GridIndex(gStorageItems[30].x, gStorageItems[30].y)]];
  EXPECT_EQ(first.containerIndex, 3);
  EXPECT_EQ(first.containerFill, 1);
  EXPECT_NE(second.containerIndex, 3);
  EXPECT_EQ(second.containerFill, 0);
  EXPECT_EQ(second.containerFree, 3);
  EXPECT_EQ(gContainers[3][1].identified, 1);
  EXPECT_EQ(gKindKnown[100], 1);
  EXPECT_EQ(gKindKnown[601], 1);
  EXPECT_EQ(first.seen, 1);
  EXPECT_EQ(first.identified, 1);
}

}  // namespace
}  // namespace menu_test
