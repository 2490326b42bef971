/*
 * Collects a round's typed letters and sets TypedWordMode by comparing all the slots with
 * kHiddenWord.
 */
#include "app/typed_word.h"

#include "common/round_state.h"

uint32_t TypedWord[kTypedWordLength] = {};

bool IsWordLetter(uint32_t key) { return key == 'A' || (key >= 'C' && key <= 'V'); }

void StoreTypedLetter(uint32_t key) {
  // With five letters stored a sixth is dropped, so a wrong one stays until TypedWordClear.
  for (uint32_t& slot : TypedWord) {
    if (slot == 0) {
      slot = key;
      break;
    }
  }
  if (TypedWordMode == 1) return;
  int match = 1;
  for (int i = 0; i < kTypedWordLength; ++i)
    if (TypedWord[i] != kHiddenWord[i]) match = 0;
  SetTypedWordMode(match);
}

void TypedWordClear() {
  for (uint32_t& slot : TypedWord) slot = 0;
  SetTypedWordMode(0);
}
