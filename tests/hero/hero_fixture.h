// Shared set-up of the hero tests: the headless kit, a clean world with the
// hero on an open floor, input written straight into the hold counters (or
// scripted through the kit for whole frames), and recorders for the play
// frame's and the world turn's traces.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

class HeroTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  // Each test runs in a fresh folder: the slot and settings files the turn
  // writes land there.
  std::string dir_;
  std::string oldDir_;
};

// Every cell of columns 5..56 and rows 5..37 becomes floor of room 1; the
// rest of the grid stays wall.
void MakeOpenFloor();
// Sets the terrain of one cell.
void SetTile(int x, int y, int tile);
// Puts the hero on (x, y) as if he had stood there since the last frame.
void PutHero(int x, int y);
// Adds a monster of `kind` on (x, y) (awake, hostile); returns its slot.
int AddMonster(int kind, int x, int y);
// Lays floor item `kind` on (x, y); returns its record.
int AddFloorItem(int kind, int x, int y);
// Lays a trap of `kind` on (x, y); returns its record.
int AddTrap(int kind, int x, int y, bool revealed);

// Input written straight into the counters of this frame: each listed
// logical button and key code is set to `count` (1 pressed now, more held).
void ClearInput();
void SetButton(int logical, unsigned count);
void SetKey(int key, unsigned count);

// The routines the play frame handed frames to and the world turn's steps,
// since the last ClearTrace.
extern std::vector<std::string> gHeroTrace;
void ClearTrace();
int CountTrace(const std::string& step);
// Index of the first occurrence of step in gHeroTrace, -1 when absent.
int TraceAt(const std::string& step);

// Frames presented since the last call.
int FramesSince();

// One pass of the play loop without the drawing: the frame's step, the world
// turn when the turn was taken.
void PlayPass();
