// The highscore file: any bytes as score.sav. A table that loads saves and
// loads back exactly the same.
#include <cstdint>
#include <cstring>

#include "screens/highscore_table.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start(false);
  TextPoolCreate();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::WriteFile(fuzz::ProgramFolder() + "score.sav", data, size)) return 0;
  HighscoreTableSetDefaults();
  if (!HighscoreTableLoad()) return 0;
  HighscoreTableState loaded = HighscoreTable;
  if (!HighscoreTableSave()) return 0;
  HighscoreTableSetDefaults();
  if (HighscoreTableLoad() != 1) __builtin_trap();
  for (int r = 0; r < kHighscoreRows; ++r) {
    const HighscoreRow& a = loaded.rows[r];
    const HighscoreRow& b = HighscoreTable.rows[r];
    if (a.score != b.score || std::strcmp(a.nameText.characters, b.nameText.characters) != 0) __builtin_trap();
  }
  return 0;
}
