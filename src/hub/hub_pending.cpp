// Hub routines that later work fills in.
#include "hub/story_scenes.h"
#include "hub/hub_questions.h"

// Filled in when the story scenes land.
void PlayOpeningScene() {}
// Filled in when the story scenes land.
void PlayDungeonWorldArrivalScene() {}
// Filled in when the story scenes land.
void PlayMansionArrivalScene() {}
// Filled in when the hub questions land.
void ShowCannotTakeItemsMessage() {}
// Filled in when the hub's story events land.
void OfferJailerReturn() {}
