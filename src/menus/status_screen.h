// The hero status screen.
#pragma once

void DrawConditionList();
