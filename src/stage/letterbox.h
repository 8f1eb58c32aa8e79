// The letterbox bars of a story scene: the steps that raise and lower them
// (the bars themselves are drawn by DrawLetterboxBars from
// gEffectState.letterbox).
#pragma once

// Raise the letterbox bars of a story scene over ten levels, presenting a
// frame after each of the first nine; lower them again (the message window
// hidden first), presenting a frame after each of the ten levels.
void ShowLetterboxBars();
void HideLetterboxBars();
