// Levels and growth of live monsters.
#pragma once

#include <cstdint>

// On the monster in gFloorState.currentMonster of kind 36, 105, 106 or 108: takes back
// the experience the companion had gathered in this run and raises its level
// and HP to match.
void RestoreAllyProgress();

// Moves the monster in gHeroState.targetMonster to a random free floor cell.
void TeleportMonsterRandomly();
// The next growth stage (gHeroState.growthStage) appears on (x, y) where the killed
// grower stood.
void GrowMonsterStage(int x, int y);
// The creature inside a killed container monster comes out on (x, y).
void ReleaseMonsterFromContainer(int x, int y);
// The experience the monster in `slot` still needs for its next level.
int32_t GetMonsterExpToNextLevel(int slot);
// A companion of kind 36, 105 to 108 or 180 (gFloorState.currentMonster) gains levels by
// its experience.
void CheckAllyLevelUp();
// A hunter companion (kind 180 or recruited) gains levels by its experience.
void CheckHunterLevelUp();
// A broken copy doll (item 853) comes alive as a companion doll (kind 49) on
// or beside (gHeroState.flightPrevX, gHeroState.flightPrevY), with its appear picture.
void SpawnMonsterWithAppearAnimation();
