// The scene compositor and the drawing services other subsystems call.
#pragma once

// Draws the whole 340 by 340 scene of play into gCanvas.
void DrawScene();
// Composes the cell screens of the current tile set.
void ComposeTilesetImages();
// Starts the floor's title card.
void ShowFloorTitleCard();
// Scrolls the message window's older text up over six presented frames.
void AnimateMessageScroll();
// Rebuilds the mini-map picture (and the chat's neighbour digits).
void BuildMiniMap();
