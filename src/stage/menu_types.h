// The sizes of the windows' state that the screens draw from (gMenuState,
// stage/menus_state.h): the menus' own headers include them too.
#pragma once

// The encyclopedia: the story part 1..8 chosen, its kinds (entries from 1,
// sorted by catalogue number) and their number, the turning counter 0..239
// of the preview, and the chooser's notice of a part without entries.
constexpr int kEncyclopediaPartKinds = 400;

// The label KeyCodeToLabel made last.
constexpr int kKeyLabelBytes = 15;

// The cause text and the result line of the last line built.
constexpr int kCauseTextBytes = 40;
constexpr int kResultLineBytes = 50;

// The condition list's lines (line 0 stays empty, the list fills 1, 2, ...),
// their colour codes, and the next free line (1 + the number of lines).
constexpr int kConditionLines = 500;
constexpr int kConditionLineBytes = 70;
