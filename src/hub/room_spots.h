// The hotel room's objects and the story's requests and offers (the routines
// without arguments that the act command and the questions call are
// declared in hub/conversations.h and hub/hub_questions.h).
#pragma once

// Runs question `id` with the prompt's cursor on "yes" (19, 45): the asker
// has posted the question.
void AskYesNo(int id);
// The hole in the wall once the request is accepted: "on to the next
// trial?", question 5.
void AskProceedToNextTrial();
// The quest giver's question 4, asked again after every refusal until the
// hero accepts (or the window closes): a refusal only shows the quest
// giver's insisting and returns, so no question runs inside another.
void AskFetchRequest();
