// The hero status screen.
#pragma once

void DrawConditionList();
// The status screen's loop (gConditionListOpen 1 on entry); it closes the
// screen when it returns.
void ShowHeroStatus();
