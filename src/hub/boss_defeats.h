// The dungeon bosses' defeat scenes and the scripted events that replace a
// death or follow a boss.
#pragma once

// Each plays the ending scene of its dungeon's boss; it may change gHeroState.area.
void PlayHotelBossDefeat();
void PlayLabyrinthBossDefeat();
void PlaySummonerBossDefeat();
void PlaySilentBossDefeat();
void PlayCryingBossDefeat();
void PlayCollectorBossDefeat();
// Removes the units and tiles the commander (kind 65) summoned.
void ClearSummonedUnits();
// Instead of the hero's death while the shooting item 416 and the ability
// DISC 130 are worn: the blame goes to the monster in gFloorState.currentMonster.
void RunBlameTransferEvent();
// The rival (kind 187) challenges the hero: the hands prompt (gMenuState.choicePrompt 2,
// the cursor where the caller put it), the hero's choice and the contest
// against the monster in gFloorState.currentMonster; it sets gMonsterState.attackConsumed at its end.
void RunRockPaperScissorsChoice();
// The ending after the endless death is cancelled (DISC 399, its star value
// given, which the ending does not use): the hero's last thoughts, the clear
// stage and the bonus of an empty-handed run after the floor's boss, cause
// 258, the death report and the game-over screen; the run reset keeps the
// bag.
void PlayFinalDeathEnding(int star);
// A blast throws the hero through the air onto a random floor cell (the
// ability of DISC 135).
void BlowHeroToRandomCell();
// The order item (412) thrown at the word-rewriting monster (kind 187, in
// gHeroState.targetMonster): it rewrites the words in a scripted scene, and the order
// has no effect on it.
void PlayRewrittenWordsScene();
// One bout of the contest against the monster in gFloorState.currentMonster, the
// hero's hand in gHubState.choiceCursor (0 rock, 1 scissors, 2 paper).
void RunRockPaperScissorsContest();
