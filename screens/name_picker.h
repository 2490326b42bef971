// The name's letter picker, for a pad: while a pad gave the last input, a
// small picker stands at the end of the name being typed into the highscore
// table. Up and down change its letter, A or right adds the letter, B or left
// takes the last one back, Start ends the name. What it adds goes into the
// name as typed characters do, so the keyboard still works beside it.
#pragma once

#include "common/text_objects.h"
#include "platform/types.h"

// The letters it offers, in order, and a space after Z.
constexpr char kNamePickerLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";

// A new name: the picker shows A again.
void NamePickerReset();
// The letter it shows.
char NamePickerLetter();
// A press of one of the pad's buttons for the name `name`: the character it
// types (the letter, backspace 8 or Enter 13), or 0 when it only changed the
// letter or the name holds no more.
int NamePickerPress(PadButton button, const TextObject& name);
// Draws the picker where the next letter of `name` goes.
void NamePickerDraw(const TextObject& name);
