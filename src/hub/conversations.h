// The characters' conversations and services, the hub's room objects, the
// yes/no questions and the companions' answers to the act button. Each
// routine works on the monster in gTargetMonster where it needs one, runs
// its own messages, choices and waits, and sets gTurnTaken itself when the
// talk costs a turn.
#pragma once

#include <cstdint>

// The yes/no question's state (gRecruitAnswer, gChoiceCursor) is in hub/hub_state.h.

// The modal yes/no choice of question `id`, then its yes or no action.
void RunYesNoQuestion(int id);

// Refusals and companions.
void ShowCannotTalkMessage();
void RunCompanionMenu();
void SayMonsterCrySet1();
void SayMonsterCrySet2();
void SayMonsterCrySet3();

// Conversations and services by monster kind.
void RunShopCounter();
void OfferCompanionJoinA();
void OfferCompanionJoinB();
void OfferCompanionJoinC();
void TalkToMimicDoll();
void TellNextFloorMonster();
void ReadProphecyPage();
void SayButlerLine();
void ManageCompanionSouls();
void AskSendToStorage();
void UseBubbleContainer();
void OfferReturnToSurface();
void TalkToBarkeeper();
void SayComicHintLines();
void TalkToSidekick();
void TalkToCompanionB();
void RunQuestGiver();
void SayWanderingBoyLine();
void OfferPrisonChallenge();
void SayNpcLineSnack();
void SayNpcLineSpiritPower();
void SayNpcLineVictory();
void InviteToMansionDungeon();
void SayWandererMonologue();
void GiveChocolateGift();
void SayNpcLineTrueFailure();
void SayNpcLineLostProperty();
void SayNpcLineGreeting();

// The hub's room objects.
void ShowStorageRoomHelp();
void InspectGlobeObject();
void InspectBookOnBed();
void InspectWallHole();
void InspectUnderBed();
void RunComputerTerminalMenu();
void OfferEndlessDungeon();
void UnlockEndlessDungeon();
