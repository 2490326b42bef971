// Test fixtures that boot the platform headless with a hand-driven clock.
//
// DisplayFixture: a window and the display only, for graphics tests.
// GameFixture:    the whole program through InitApplication, with the
//                 program's folder a fresh temporary one holding data.dat.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/types.h"

class DisplayFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The back buffer's raw RGB565 pixel.
  uint16_t BackPixel(int x, int y);
  // Fills the whole back buffer with one raw pixel value.
  void FillBack(uint16_t pixel);
};

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Advances the clock by msPerStep, then runs the message loop until it
  // has dispatched every waiting message and run one frame; `steps` times.
  void Run(int steps, uint32_t msPerStep = 30);
  // Posts input as the window would deliver it (then call Run to handle it).
  void MoveMouse(int x, int y);
  void Click(int x, int y);
  void RightClick(int x, int y);
  void Key(uint32_t key);
  void Char(uint32_t c);
  uint16_t BackPixel(int x, int y);
  // The last presented frame.
  uint16_t FrontPixel(int x, int y);
  bool quit_ = false;
  int exitCode_ = -1;
  std::string folder_;  // the program's folder for this test
};

// Switches the hidden combination mode on the way the game does: the exact
// tallies and score, then the check.
void SwitchComboModeOn();

// The folder the tests find the game's files in (resources/ of the source tree).
std::string ResourceFolder();
