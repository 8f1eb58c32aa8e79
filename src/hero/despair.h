// The hero's despair poses, played by the despair event of the world turn and
// by the despair DISC.
#pragma once

// The hero's despair: 20 frames, his head hung for 10, sound 136, then five
// times the two shaking pictures a frame each (gRenderState.despairPose left at 3).
void PlayDespairPoses();
