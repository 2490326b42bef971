// Test entry point: every test runs the game headless, with SDL's dummy
// video and audio drivers, unless the caller chose drivers itself. The only
// gamepads are the tests' own virtual ones: a pad plugged into the machine
// is left out.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT", "0x1209/0x0001", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
