/*
 * Lays strings out as glyph records and moves, blinks and expires them. An age of -1 marks a text
 * as inactive and a pool slot as free, so TextSpawn finds room by it and a text shows only after
 * TextActivate. TextSet leaves its text inactive, which is why setting, placing and activating
 * come in that order. All texts share the one TextCursor, which follows the text it is attached to
 * and is drawn by that text's TextDraw.
 */
#include "common/text_objects.h"

#include <cstring>

#include "common/round_state.h"

TextObject TextPool[kTextPoolSize];
TextObject TextCursor;

namespace {
// Bonus texts live about 3.6 s, the cursor blinks every 400 ms, a blinking
// text shows in the second half of every 120 age units.
constexpr int kTextLifetime = 180;
constexpr int kCursorPeriod = 10;
constexpr int kBlinkPeriod = 120;

// The last round frame's length against the 40 ms the texts' pace is given
// in, so they live and blink as long at any frame rate.
double FrameScale() { return FrameDelta / 40.0; }

// Cuts at kTextCapacity and always terminates, so dst needs kTextCapacity + 1 bytes; a null src
// gives an empty string.
void CopyLimited(char* dst, const char* src) {
  int n = 0;
  while (src && src[n] && n < kTextCapacity) {
    dst[n] = src[n];
    ++n;
  }
  dst[n] = 0;
}
}  // namespace

void TextPoolCreate() {
  for (TextObject& t : TextPool) t = TextObject();
  TextCursor = TextObject();
  TextSet(&TextCursor, "I");
}

void TextSet(TextObject* text, const char* s) {
  // Working from a copy lets s point into the text's own characters.
  char copy[kTextCapacity + 1];
  CopyLimited(copy, s);
  text->length = int(std::strlen(copy));
  std::memcpy(text->characters, copy, size_t(text->length) + 1);
  for (int i = 0; i < text->length; ++i) {
    TextGlyph& g = text->glyphs[i];
    g.x = text->x + kTextGlyphStep * i;
    g.y = text->y;
    g.glyphIndex = GlyphIndex(copy[i]);
    g.fontClass = FontClass(copy[i]);
    g.character = copy[i];
  }
  text->age = -1;
}

void TextPlace(TextObject* text, double x, double y, TextAlign align) {
  int length = text->length > 0 ? text->length : 0;
  int c = 0;
  if (align == TextAlign::kCentre) c = length * kGlyphWidth / 2;
  if (align == TextAlign::kRight) c = length * kGlyphWidth;
  for (int i = 0; i < length; ++i) {
    text->glyphs[i].x = x + kTextGlyphStep * i - c;
    text->glyphs[i].y = y;
  }
  text->x = x;
  text->y = y;
  // The cursor is a text object too; the recursion ends there because it has no cursor attached
  // itself.
  if (text->cursorAttached) TextPlace(&TextCursor, x + kTextGlyphStep * length - c, y, TextAlign::kLeft);
}

void TextActivate(TextObject* text) {
  text->age = 0;
  text->lived = 0;
}
void TextDeactivate(TextObject* text) { text->age = -1; }

void TextUpdate(TextObject* text) {
  if (text->age == -1) return;
  text->age += 1;
  text->lived += FrameDelta;
  double scale = FrameScale();
  // As long as 90 updates take at 40 ms.
  if (text->lived > kTextLifetime / 2 * 40 && !text->persistent) {
    // Expiry also hands a pool slot back to TextSpawn.
    text->age = -1;
    return;
  }
  // Age grows by two per update, so a blink period of 120 lasts 60 updates; the lifetime is
  // measured in milliseconds instead.
  text->age += 1;
  double dx = text->vx * scale;
  double dy = text->vy * scale;
  text->x += dx;
  text->y += dy;
  for (int i = 0; i < text->length; ++i) {
    text->glyphs[i].x += dx;
    text->glyphs[i].y += dy;
  }
}

void TextDraw(const TextObject* text) {
  if (!AppActive || text->age == -1) return;
  // The hidden half comes first, so a blinking text is not visible at once after activation.
  if (text->blink && text->age % kBlinkPeriod < kBlinkPeriod / 2) return;
  for (int i = 0; i < text->length; ++i) DrawGlyph(text->glyphs[i]);
  if (!text->cursorAttached) return;
  double scale = FrameScale();
  int period = int(kCursorPeriod / scale);
  // A frame longer than 400 ms would make the period 0, and the modulo below would divide by zero.
  if (period < 1) period = 1;
  if (TextCursor.age % period >= (kCursorPeriod / 2) / scale) DrawGlyph(TextCursor.glyphs[0]);
}

// The slot stays free until TextActivate, so a second spawn before that returns the same text.
// Blink, persistence, velocity and cursor flag remain from the slot's last use.
TextObject* TextSpawn(const char* s, double x, double y, TextAlign align) {
  for (TextObject& t : TextPool) {
    if (t.age != -1) continue;
    TextSet(&t, s);
    TextPlace(&t, x, y, align);
    return &t;
  }
  return nullptr;
}

void TextPoolClear() {
  for (TextObject& t : TextPool) t.age = -1;
}

void TextPoolUpdate() {
  for (TextObject& t : TextPool) TextUpdate(&t);
}

void TextPoolDraw() {
  for (const TextObject& t : TextPool) TextDraw(&t);
}

TextObject* TextSpawnBonus(const char* s, double vy) {
  TextObject* t = TextSpawn(s, ScreenWidth / 2, ScreenHeight / 2, TextAlign::kCentre);
  if (!t) return nullptr;
  t->blink = 1;
  t->persistent = 0;
  t->vx = 0;
  // Added to y as it is, so a negative value moves the text up the screen.
  t->vy = vy;
  TextActivate(t);
  return t;
}

void TextAttachCursor(TextObject* text, int on) {
  text->cursorAttached = on;
  if (on) {
    int length = text->length > 0 ? text->length : 0;
    // Counts from the anchor without an alignment shift, so it meets the end of left-aligned text.
    TextPlace(&TextCursor, text->x + kTextGlyphStep * length, text->y, TextAlign::kLeft);
    TextActivate(&TextCursor);
  } else {
    TextDeactivate(&TextCursor);
  }
}

void TextTypeChar(TextObject* text, int key) {
  // Room for a full text, one more character and the terminator; TextSet then cuts any excess.
  char s[kTextCapacity + 2];
  CopyLimited(s, text->length > 0 ? text->characters : "");
  int n = int(std::strlen(s));
  if (key == 8) {
    if (n == 0) return;
    s[n - 1] = 0;
  } else {
    if (!IsNameLetter(key) && key != ' ') return;
    s[n] = char(key);
    s[n + 1] = 0;
  }
  TextSet(text, s);
  // TextSet does not move the cursor; this does, and activating again undoes the inactive state
  // TextSet leaves.
  TextPlace(text, text->x, text->y, TextAlign::kLeft);
  TextActivate(text);
}

void TextCursorUpdate() {
  // Ages the cursor apart from TextUpdate, whose lifetime would end it.
  if (TextCursor.age != -1) TextCursor.age += 1;
}

void NameEntryChar(TextObject* name, int key) {
  if (!name) return;
  // Backspace and Enter are tested before the length, so they still work on a full name.
  if (key == 8) {
    TextTypeChar(name, key);
  } else if (key == 13) {
    TextAttachCursor(name, 0);
  } else if (name->length < kNameMaxLength) {
    TextTypeChar(name, key);
  }
}

int IsNameLetter(int key) {
  // Typed characters arrive as Latin-1 codes, the code page names are kept in.
  if ((key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z')) return 1;
  if (key == 0xAA || key == 0xB5 || key == 0xBA) return 1;
  // The two codes left out are the multiplication and division signs, which sit among the Latin-1
  // letters.
  return key >= 0xC0 && key <= 0xFF && key != 0xD7 && key != 0xF7;
}
