// Windows services the game calls, over the kit: message boxes.
#pragma once

// Music by command strings, COM, temporary files, resources, the processor check.
#include "kit/win32_services.h"

// Message box flags the game passes (buttons: OK only).
constexpr unsigned MB_OK = 0x00000000u;
constexpr unsigned MB_ICONERROR = 0x00000010u;
constexpr unsigned MB_ICONHAND = MB_ICONERROR;
constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
constexpr unsigned MB_ICONWARNING = 0x00000030u;
constexpr unsigned MB_ICONINFORMATION = 0x00000040u;
constexpr int IDOK = 1;

// A modal box with an OK button; text and caption are CP932. Without a
// display (or on the headless back end) the box goes to stderr instead and
// is recorded (KitHeadlessMessageBoxes). Returns IDOK.
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned flags);
