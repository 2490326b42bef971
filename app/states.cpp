#include "app/states.h"

int GameState = STATE_LOADING;
int PreviousState = STATE_LOADING;

int FrameDispatch() { return 0; }

int StatesHandleMessage(uint32_t, uintptr_t, intptr_t) { return 0; }
