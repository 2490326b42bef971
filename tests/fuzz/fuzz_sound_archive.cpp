// The sound archive reader: any bytes as data.dat beside the program.
#include <cstdint>
#include <cstdio>

#include "audio/sound_archive.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::WriteFile(fuzz::ProgramFolder() + "data.dat", data, size)) return 0;
  SoundArchiveOpen();
  // Every entry found is a file that can be read from its start.
  for (const char* name : {"sfx_frog.mp3", "SFX_FROG.MP3", "a", "", "sfx_background_birds_STEREO_LOOP.mp3"}) {
    if (const char* path = SoundArchiveFind(name)) {
      FILE* f = std::fopen(path, "rb");
      if (!f) __builtin_trap();
      unsigned char buffer[64];
      (void)std::fread(buffer, 1, sizeof buffer, f);
      std::fclose(f);
    }
  }
  SoundArchiveRelease();
  return 0;
}
