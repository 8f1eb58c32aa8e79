/*
 * Answers what stands in front of the hero from two constant tables. One table is matched on his
 * cell and facing, and its routine runs at once. The other is matched on a monster kind, and the
 * row is handed back for the caller to act on. Both are searched from the top and the first match
 * wins.
 */
#include "hub/talk_tables.h"

#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hub/conversations.h"
#include "run/hub_state.h"

namespace {

// The hub's room objects in front of fixed spots, tried from the top.
struct HubSpot {
  int x, y, facing;
  void (*routine)();
  int condition;  // 0 none, 1 gHubState.clearFlags 0, 2 the endless dungeon is open to the hero
};
// The order matters where a spot repeats. Facing 8 at 12,8 or 13,8 gives InspectUnderBed while
// clearFlags is 0, and the endless dungeon rows further down are reached once that condition
// fails.
constexpr HubSpot kHubSpots[] = {
    {16, 21, 8, ShowStorageRoomHelp, 0}, {16, 7, 8, InspectGlobeObject, 0}, {15, 6, 6, InspectGlobeObject, 0},
    {15, 6, 4, InspectBookOnBed, 0},     {15, 6, 8, InspectWallHole, 0},    {15, 7, 4, InspectBookOnBed, 0},
    {14, 8, 8, InspectBookOnBed, 0},     {17, 7, 8, RunComputerTerminalMenu, 0},
    {12, 8, 8, InspectUnderBed, 1},      {13, 8, 8, InspectUnderBed, 1},
    {12, 8, 8, OfferEndlessDungeon, 2},  {13, 8, 8, UnlockEndlessDungeon, 2},
};

// The conversations by the kind of the monster in front.
constexpr TalkRow kTalkRows[] = {
    {33, RunShopCounter, true},         {36, OfferCompanionJoinA, true},    {49, TalkToMimicDoll, true},
    {55, EnterTurtleRoom, true},        {57, TellNextFloorMonster, true},   {58, ReadProphecyPage, true},
    {61, SayButlerLine, true},          {70, ManageCompanionSouls, false},  {74, AskSendToStorage, true},
    {75, UseBubbleContainer, false},    {81, OfferReturnToSurface, true},   {82, TalkToBarkeeper, false},
    {83, SayComicHintLines, true},      {105, OfferCompanionJoinC, true},   {106, TalkToSidekick, true},
    {107, TalkToCompanionB, true},      {108, OfferCompanionJoinB, true},   {130, nullptr, true},
    {149, nullptr, true},               {142, RunQuestGiver, true},         {163, SayWanderingBoyLine, true},
    {173, OfferPrisonChallenge, true},  {176, SayNpcLineSnack, true},       {177, SayNpcLineSpiritPower, true},
    {178, SayNpcLineVictory, true},     {185, ShowChocolateGift, true},     {200, SayNpcLineTrueFailure, true},
    {201, SayNpcLineLostProperty, true}, {202, SayNpcLineGreeting, true},
};

}  // namespace

bool RunHubSpot() {
  for (const HubSpot& spot : kHubSpots) {
    if (gHeroState.heroX != spot.x || gHeroState.heroY != spot.y || gHeroState.heroFacing != spot.facing) continue;
    if (spot.condition == 1 && gHubState.clearFlags != 0) continue;
    // A row whose condition fails is passed over rather than ending the search, so a later row for
    // the same spot can still match.
    if (spot.condition == 2 && !(gHubState.clearStage >= 1 && gHubState.storyStage >= 2)) continue;
    spot.routine();
    return true;
  }
  return false;
}

// The rows are not sorted by kind (149 stands before 142), hence the linear search. Kinds 130 and
// 149 return a row whose routine is null.
const TalkRow* FindTalkRow(int kind) {
  for (const TalkRow& row : kTalkRows) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}
