// The page's own keys (web/index.html): the touch buttons and the name field
// of a phone hand their keys and letters to the game through these two
// calls, as SDL's keyboard events, so the game takes them exactly as it
// takes a keyboard's. The browser build only.

#include <SDL.h>
#include <emscripten.h>

#include <cstring>

namespace {
void PushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.key.timestamp = SDL_GetTicks();
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
}
}  // namespace

// A key pressed and let go: key is the character it types (8 Backspace,
// 13 Enter, 27 Escape, letters in lower case).
extern "C" EMSCRIPTEN_KEEPALIVE void BrowserPageKey(int key) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  PushKey(SDL_KEYDOWN, SDL_Keycode(key));
  PushKey(SDL_KEYUP, SDL_Keycode(key));
}

// A character typed, as a Unicode code point.
extern "C" EMSCRIPTEN_KEEPALIVE void BrowserPageCharacter(int codePoint) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || codePoint <= 0 || codePoint > 0x10FFFF) return;
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_TEXTINPUT;
  e.text.timestamp = SDL_GetTicks();
  // UTF-8, as SDL's text events carry it.
  char* out = e.text.text;
  const unsigned c = unsigned(codePoint);
  if (c < 0x80) {
    out[0] = char(c);
  } else if (c < 0x800) {
    out[0] = char(0xC0 | (c >> 6));
    out[1] = char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out[0] = char(0xE0 | (c >> 12));
    out[1] = char(0x80 | ((c >> 6) & 0x3F));
    out[2] = char(0x80 | (c & 0x3F));
  } else {
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
  }
  SDL_PushEvent(&e);
}
