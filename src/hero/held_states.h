// The hero's held states and the forced episodes of his DISCs.
#pragma once

// The scold episode ends: by the butler's smell (kind 61 struck) or by the
// lock's shock (kind 116 struck).
void EndScoldBySmellEvent();
void EndScoldByLockShockEvent();
