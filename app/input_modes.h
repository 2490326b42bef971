// What the platform's input needs to know of the game, renewed at every turn
// of the message loop: where a finger reloads and where it scrolls (in a
// round: the shells and the edges the pointer scrolls at), and whether the
// game asks for a name (typed text, the pad's letter picker, the phone's
// keyboard in the browser).
#pragma once

void InputModesUpdate();
