// What a scene lays over the play screen for its pictures and owes the
// screen back when it ends. Each scene puts its own pictures away on every
// way out; where a run starts and where the hub is built, whatever a scene
// may still owe is put away here, in one place, so that no play begins
// under a picture of the scene before.
#pragma once

// The hero shown again (neither hidden nor lifted, seated, hopping, rubbing
// his head nor in the fall's pose), the letterbox down, no overlay drawer
// chosen and every trigger its rows read back to 0, no full-screen picture
// or darkening, no game-over banner, the hub's scene pictures (the salon,
// the terminal's screen, the storage room's feeding hole, the seat) off and
// the HUD shown. For a run boundary only: the triggers include states that
// last over turns (the self-shot charge).
void PutAwayScenePictures();
