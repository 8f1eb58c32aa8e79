// Program entry, start-up, the main loops and the program states.
#pragma once

int WinMain();
