// The characters' conversations and services, the hub's room objects, the
// yes/no questions and the companions' answers to the act button. Each
// routine works on the monster in gHeroState.targetMonster where it needs one, runs
// its own messages, choices and waits, and sets gRunState.turnTaken itself when the
// talk costs a turn.
#pragma once

#include <cstdint>

// The yes/no question's state (gHubState.recruitAnswer, gHubState.choiceCursor and the
// caption flags) is in hub/hub_state.h.

// The modal two-choice prompt of question `id`: the cursor moves between
// "yes" (top) and "no" (bottom) without wrapping; confirm runs the id's
// yes- or no-answer, cancel its cancel-answer, and the runner returns when
// that answer returns. The asker has posted the question, set its caption
// flag, the cursor (19, 45), gHubState.choiceCursor 1 and gMenuState.choicePrompt 1. Every
// answer first closes the prompt and clears the caption flags of its row; an
// answer that closes hides the message window. An id without a row ignores
// "yes" and closes on "no" or cancel. A closed window ends the program.
void RunYesNoQuestion(int id);

// The answers of the questions.
// Requests, tea and the jailer (hub room objects and requests).
void AcceptFetchRequest();
void DeclineFetchRequest();
void RewardDeliveredDisc();
void ExecuteJailerReturn();
void JailerRefusalLine();
void PlayReplayAbilityScene();
void OfferTea();
void OfferTeaAgain();
void PlayAbilityRescueScene();
// The parcel at the door (conversations).
void FindNobodyAtDoor();
void RefuseParcel();
// The terminal's services.
void ConfirmItemOrder();
void PayCompanionHireFee();
void ConfirmCompanionHire();
void PlayTerminalFadeOut();
void PayInvestigationFee();
void ChargeInvestigationFromAccount();
// The companions.
void JoinCompanionA();
void JoinCompanionB();
void JoinCompanionC();
void LeaveCompanionA();
void SayCompanionBLine();
void SayCompanionCLine();
void SayShockLine();
void HideSandDecoy();
void RunBreathStopStrike();
void RunFishingAllyAction();
void RunCompanionStrikeA();
void RunCompanionStrikeB();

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
// The soul collector (kind 70): his menu over the executives (view, take
// along, dismiss); once it closes he asks question 1070, whose yes enters
// dungeon 7 with the executives taken along.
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
void ShowChocolateGift();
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
// Renews the mail-order catalogue at the end of every run (gHeroState.floor still the
// run's last floor).
void RestockOrderCatalogue();
void OfferEndlessDungeon();
void UnlockEndlessDungeon();
