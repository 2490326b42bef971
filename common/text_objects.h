// Words on the screen: a line of HUD-font glyphs with a position, a velocity,
// a lifetime and an optional blink. The bonus texts of a round come from a
// pool of 20; the highscore names and scores are text objects of their own,
// and a blinking "I" cursor follows the name being typed.
#pragma once

#include "gfx/hud_font.h"

// Longest text a TextObject holds; longer strings are cut (the longest
// text of the game is a 19-character bonus text).
constexpr int kTextCapacity = 31;
// Consecutive glyphs stand 4 pixels closer than their cells are wide.
constexpr int kTextGlyphStep = kGlyphWidth - 4;

enum class TextAlign { kLeft = 0, kCentre = 1, kRight = 2 };

struct TextObject {
  double x = 0;  // anchor given to the last TextPlace
  double y = 0;
  int length = -1;  // glyphs; -1 = never set
  int age = -1;     // -1 = inactive (neither drawn nor updated)
  int lived = 0;    // milliseconds since it was activated
  bool persistent = false;
  bool blink = false;  // drawn only in the second half of every 120 age units
  TextGlyph glyphs[kTextCapacity] = {};
  char characters[kTextCapacity + 1] = {};  // the same text as a 0-terminated string
  double vx = 0;                            // pixels per 40 ms
  double vy = 0;
  bool cursorAttached = false;
};

constexpr int kTextPoolSize = 20;
extern TextObject TextPool[kTextPoolSize];
extern TextObject TextCursor;

// Makes the 20 pool texts inactive and the cursor its single "I" (loading).
void TextPoolCreate();

// Replaces the glyphs by the string's, laid out from the anchor; inactive after.
void TextSet(TextObject* text, const char* s);
// Moves the text to (x, y), left-aligned, centred or right-aligned.
void TextPlace(TextObject* text, double x, double y, TextAlign align);
void TextActivate(TextObject* text);
void TextDeactivate(TextObject* text);
// One frame: ages the text, ends it after its lifetime, moves it.
void TextUpdate(TextObject* text);
void TextDraw(const TextObject* text);

// The first inactive pool text, set and placed but still inactive; none when
// all 20 are in use.
TextObject* TextSpawn(const char* s, double x, double y, TextAlign align);
void TextPoolClear();
void TextPoolUpdate();
void TextPoolDraw();

// A bonus text: blinking, rising by vy pixels per 40 ms from the middle of
// the screen, gone after its lifetime. None (and nothing shown) when the
// pool is full.
TextObject* TextSpawnBonus(const char* s, double vy);

// Attaches (1) or detaches (0) the blinking cursor to the end of the text.
void TextAttachCursor(TextObject* text, int on);
// Applies one typed key to the text: backspace removes the last character,
// letters and space are added, anything else is ignored.
void TextTypeChar(TextObject* text, int key);
// One frame of the cursor's blink.
void TextCursorUpdate();

// The name entry: a name holds at most 8 characters.
constexpr int kNameMaxLength = 8;
// A typed character for the name being entered: backspace and, while the
// name is shorter than 8, letters and space edit it; Enter (13) ends the
// entry (the cursor goes away).
void NameEntryChar(TextObject* name, int key);
// Whether the key is a letter for a name (ASCII and the Latin-1 letters).
int IsNameLetter(int key);
