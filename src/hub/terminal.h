// The hotel's computer terminal: the bank account, the mail-order catalogue
// with its orders, the hiring of a companion and the investigation of the
// hero's last killer (RunComputerTerminalMenu, RestockOrderCatalogue and the
// answers of the terminal's questions are declared in hub/conversations.h).
#pragma once

#include <cstdint>

// The most the purse and the account hold.
constexpr int32_t kMaxMoney = 999999;

// The deposit and the withdrawal: the balance and the question posted, then
// the amount entry.
void AskBankDeposit();
void AskBankWithdrawal();
// The six-digit amount entry of gMenuState.amountEntryOpen (1 deposit, 2 withdrawal).
// While the digits are set the amount is held to what can move: a deposit
// to the purse and to the room left below the account's cap, a withdrawal
// to the balance and to the room left below the purse's cap. Confirm moves
// the money and reports it; cancel moves nothing. Returns the amount moved
// (0 after a cancel).
int RunAmountInputDialog();
// The amount the six digits spell.
int32_t AmountFromDigits();

// The three contacts.
void RunItemOrderService();
void RunCompanionHireService();
void RunKillerInvestigationService();
// The killer entered in the encyclopedia (once) and shown in the monster
// information panel; the same death is investigated once.
void ShowInvestigatedMonster();
