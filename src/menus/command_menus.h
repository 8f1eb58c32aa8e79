// The command window, the status panels, the system menu and the message log.
#pragma once

void DrawStatusSummary();
void DrawEquipmentPanel();
void DrawCommandMenu();
void DrawSystemMenu();
void DrawMessageHistory();
