// The JPEG loader: any bytes as a "JPG" picture of the program, loaded into
// a surface and drawn again as after a lost display.
#include <cstdint>

#include "gfx/jpeg_picture.h"
#include "platform/display.h"
#include "platform/resources.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResourceAddForTest("FUZZPICTURE", "JPG", data, size);
  if (Surface* s = LoadJpegPicture("FUZZPICTURE", 1)) {
    ReloadJpegPicture(s, "FUZZPICTURE");
    SurfaceRelease(s);
  }
  ResourceResetTestChanges();
  return 0;
}
