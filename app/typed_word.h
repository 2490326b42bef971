// The hidden word: the letters typed during a round, from the front, and
// whether they spell the word that switches TypedWordMode on.
#pragma once

#include <cstdint>

// Letters typed in the current round, from the front; 0 = empty slot.
constexpr int kTypedWordLength = 5;
extern uint32_t TypedWord[kTypedWordLength];
// The hidden word: five capitals from A and C to V (B is the boss key).
constexpr uint32_t kHiddenWord[kTypedWordLength] = {'Q', 'U', 'A', 'I', 'L'};

// Whether a key can be a letter of the word.
bool IsWordLetter(uint32_t key);
// Notes a letter typed in a round (the slots fill from the front and stay
// full) and switches TypedWordMode on once they spell the word.
void StoreTypedLetter(uint32_t key);
// No letter typed, the mode off (program and round start).
void TypedWordClear();
