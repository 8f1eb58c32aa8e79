// The story's scenes: where the opening, the chase and the hired killer
// leave the hub, the mansion's fade without its ghost, and the storage room
// laid out at the hub's build.
#include <cstring>
#include <set>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/hub_floor.h"
#include "hub/boss_defeats.h"
#include "hub/hub_questions.h"
#include "hub/hub_storage.h"
#include "hub/story_scenes.h"
#include "items/item_record.h"
#include "stage/render_state.h"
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
    gFrameState.frameWaitMs = 0;
    gRenderState.sceneFigureFade = 0;
  }
  void TearDown() override {
    KitHeadlessSetFrameSource(nullptr);
    KitHeadlessSetPresentHook({});
    MenuTest::TearDown();
  }
  // The hub as its build leaves it, without its scenes.
  static void Hub() {
    ClearFloorState();
    gFloorState.inHub = 1;
    gHeroState.area = 0;
    gHeroState.floor = 0;
    gHeroState.heroX = 15;
    gHeroState.heroY = 8;
    RebuildHubTerrain();
    PlaceHubCompanionNpcs();
  }
  // The idle phases of the opening's cast of four.
  static std::vector<KitDraw> CastPhases() { return {{0, 5}, {1, 5}, {2, 5}, {3, 5}}; }
};

TEST_F(StoryScenes, TheOpeningLeavesTheHeroAwakeInTheHub) {
  gHeroState.heroHp = 80;
  gHubState.pendingHubScene = 0;
  {
    AutoConfirm player;
    KitScriptRand(CastPhases());
    PlayOpeningScene();
    KitEndRandScript();
  }
  EXPECT_EQ(gHeroState.heroX, 15);
  EXPECT_EQ(gHeroState.heroY, 8);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(15, 8)], 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(29, 10)], 0);
  EXPECT_EQ(gHeroState.heroHp, 15);
  EXPECT_EQ(gHubState.pendingHubScene, 1);
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gHubState.sceneMode, 0);
  EXPECT_EQ(gHeroState.heroHidden, 0);
  EXPECT_EQ(gRenderState.fadeImageMode, 0);
  EXPECT_EQ(gHeroState.timeStopTurns, 0);
  for (int s = 5; s <= 7; ++s) EXPECT_EQ(gFloorState.monsters[s].kind, 0) << s;
  EXPECT_EQ(gFloorState.monsters[1].kind, 0);    // the former self faded away
  EXPECT_EQ(gFloorState.monsters[2].kind, 131);  // the newcomer in his second figure
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(27, 11)], 2);
  // The hub's build then plays the awakening, which leaves the arrival for
  // the first floor.
  {
    AutoConfirm player;
    PlayAwakeningScene();
  }
  EXPECT_EQ(gHubState.pendingHubScene, 2);
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
}

// The opening's title card is held alone on black for its second: no frame
// of the play screen (its status line and HP bar) shows before the card
// starts to fade over the scene.
TEST_F(StoryScenes, TheOpeningHoldsItsTitleCardAlone) {
  gHubState.pendingHubScene = 0;
  gRenderState.hudHidden = 0;
  gRenderState.titleCardVisible = 0;
  gResourceState.colorGreen = GetColor(0, 200, 0);
  int held = 0;
  int hudShown = 0;
  bool fading = false;  // the card's fade over the scene has begun
  KitHeadlessSetPresentHook([&] {
    fading = fading || gRenderState.titleCardVisible == 1;
    if (gHubState.sceneMode != 3 || fading) return;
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
  EXPECT_EQ(gHubState.pendingHubScene, 1);
}

// A scene that asks a question under its bars ends with the answer; a
// window closed on the question gives none, and the program ends: the bars
// go down and the hero is shown all the same (the parcel at the door, whose
// double stands in for him, and the jailer's offer).
KitScriptedFrame ConfirmUntilAQuestionThenClose() {
  if (gMenuState.choicePrompt >= 1) {
    KitHeadlessRequestClose();
    return {};
  }
  return ConfirmEveryOtherFrame();
}

TEST_F(StoryScenes, AWindowClosedOnTheParcelsQuestionTakesTheBarsDown) {
  Hub();
  gHeroState.heroHidden = 0;
  KitHeadlessSetFrameSource(ConfirmUntilAQuestionThenClose);
  KitScriptRand({});
  PlayParcelDeliveryScene();
  KitEndRandScript();
  EXPECT_EQ(ExitCalls(), 1);
  EXPECT_EQ(gHubState.parcelRefused, 0) << "unanswered";
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gHeroState.heroHidden, 0);
}

TEST_F(StoryScenes, AWindowClosedOnTheJailersQuestionTakesTheBarsDown) {
  Hub();
  KitHeadlessSetFrameSource(ConfirmUntilAQuestionThenClose);
  KitScriptRand({});
  OfferJailerReturn();
  KitEndRandScript();
  EXPECT_EQ(ExitCalls(), 1);
  EXPECT_EQ(gFloorState.jailerReturnTaken, 0) << "unanswered";
  EXPECT_EQ(gEffectState.letterbox, 0);
}

// The final death's ending: its thoughts under the bars, then the game
// over. A window closed under the banner ends the program before the run's
// end, which would take the bars down: the ending does.
TEST_F(StoryScenes, AWindowClosedUnderTheFinalDeathsGameOverTakesTheBarsDown) {
  Hub();
  gHeroState.area = 2;
  gHeroState.heroHidden = 1;  // the DISC that ends the endless death hid him
  KitHeadlessSetFrameSource([]() -> KitScriptedFrame {
    if (gRenderState.deathBannerOn == 1) {
      KitHeadlessRequestClose();
      return {};
    }
    return ConfirmEveryOtherFrame();
  });
  KitScriptRand({});
  PlayFinalDeathEnding(0);
  KitEndRandScript();
  EXPECT_EQ(ExitCalls(), 1);
  EXPECT_EQ(gHeroState.area, 2) << "the run did not end";
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gRenderState.deathBannerOn, 0);
  EXPECT_EQ(gHeroState.heroHidden, 0);
}

TEST_F(StoryScenes, TheChaseOpensTheWallHoleAndLeavesTheQuestGiverBeside) {
  Hub();
  gHubState.storyStage = 0;
  gHubState.pendingHubScene = 0;
  {
    AutoConfirm player;
    KitScriptRand({{3, 5}, {4, 5}});  // the two actors' idle phases
    PlayChaseScene();
    KitEndRandScript();
  }
  EXPECT_EQ(gHubState.storyStage, 1);
  EXPECT_EQ(gRenderState.chaseSceneStage, 0);
  const MonsterRecord& giver = gFloorState.monsters[gFloorState.hubKind142Slot];
  EXPECT_EQ(giver.kind, 142);
  EXPECT_EQ(giver.x, 16);
  EXPECT_EQ(giver.y, 7);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 7)], gFloorState.hubKind142Slot);
  const int goat = gFloorState.monsterGrid[GridIndex(0, 0)];
  EXPECT_EQ(gFloorState.monsters[goat].kind, 166);
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gHeroState.heroStayed, 0);
}

TEST_F(StoryScenes, AfterTheHiredKillerOnlyTheHubsCharactersAreLeft) {
  Hub();
  std::multiset<int> regular;
  for (int s = 1; s <= gFloorState.monsterCount; ++s) regular.insert(gFloorState.monsters[s].kind);
  {
    AutoConfirm player;
    // The characters placed again, each with its idle phase.
    KitScriptRand(std::vector<KitDraw>(regular.size(), KitDraw(2, 5)));
    PlayHiredKillerScene();
    KitEndRandScript();
  }
  std::multiset<int> after;
  for (int s = 1; s <= gFloorState.monsterCount; ++s) after.insert(gFloorState.monsters[s].kind);
  EXPECT_EQ(after, regular);
  for (int i = 0; i < kGridCells; ++i) {
    const int s = gFloorState.monsterGrid[i];
    if (s != 0) {
      EXPECT_EQ(GridIndex(gFloorState.monsters[s].x, gFloorState.monsters[s].y), i);
    }
  }
  EXPECT_EQ(gRenderState.sceneFigureFade, 20);
  EXPECT_EQ(gRenderState.salonPicture, 0);
  EXPECT_EQ(gHeroState.heroHidden, 0);
  EXPECT_EQ(gRenderState.fadeImageMode, 0);
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
}

TEST_F(StoryScenes, TheMansionsFadeTakesItsHundredFramesWithoutTheGhost) {
  ClearFloorState();
  gFloorState.monsterCount = 0;
  int fadeFrames = 0;
  KitHeadlessSetPresentHook([&fadeFrames] { fadeFrames += gRenderState.sceneFigureFade >= 1 && gRenderState.sceneFigureFade <= 20; });
  {
    AutoConfirm player;
    PlayMansionArrivalScene();
  }
  EXPECT_EQ(fadeFrames, 100);
  EXPECT_EQ(gRenderState.sceneFigureFade, 0);
  EXPECT_EQ(gEffectState.letterbox, 0);
}

TEST_F(StoryScenes, TheStorageRoomLaysOutAllItsItems) {
  ClearFloorState();
  gFloorState.inHub = 1;
  RebuildHubTerrain();
  std::memset(gItemState.storageItems, 0, sizeof gItemState.storageItems);
  std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
  gItemState.inventoryCount = 0;
  // 49 records on cells of their own; two boxes sharing block 3.
  for (int r = 1; r <= 49; ++r) {
    ItemRecord& item = gItemState.storageItems[r];
    item.kind = 600 + r % 5;
    item.x = 10 + (r - 1) % 9;
    item.y = 20 + (r - 1) / 9;
  }
  for (int r : {7, 30}) {
    gItemState.storageItems[r].kind = 801;
    gItemState.storageItems[r].containerIndex = 3;
    gItemState.storageItems[r].containerFree = 2;
    gItemState.storageItems[r].containerFill = 1;
  }
  std::memset(gItemState.containers, 0, sizeof gItemState.containers);
  gItemState.containers[3][1].kind = 100;
  PlaceStorageItemsOnHubFloor();
  int placed = 0;
  for (int i = 1; i < kMaxFloorItems; ++i) placed += gFloorState.floorItems[i].kind != 0;
  EXPECT_EQ(placed, 49);
  EXPECT_EQ(gFloorState.floorItemCount, 49);
  const ItemRecord& first = gFloorState.floorItems[gFloorState.floorItemGrid[GridIndex(gItemState.storageItems[7].x, gItemState.storageItems[7].y)]];
  const ItemRecord& second = gFloorState.floorItems[gFloorState.floorItemGrid[GridIndex(gItemState.storageItems[30].x, gItemState.storageItems[30].y)]];
  EXPECT_EQ(first.containerIndex, 3);
  EXPECT_EQ(first.containerFill, 1);
  EXPECT_NE(second.containerIndex, 3);
  EXPECT_EQ(second.containerFill, 0);
  EXPECT_EQ(second.containerFree, 3);
  EXPECT_EQ(gItemState.containers[3][1].identified, 1);
  EXPECT_EQ(gItemState.kindKnown[100], 1);
  EXPECT_EQ(gItemState.kindKnown[601], 1);
  EXPECT_EQ(first.seen, 1);
  EXPECT_EQ(first.identified, 1);
}

}  // namespace
}  // namespace menu_test
