// The sprite-sheet loader: any bytes as a bitmap resource of the program and
// as a loose bitmap file, loaded into a colour-keyed sheet and read.
#include <cstdint>

#include "app/program.h"
#include "gfx/sprite_sheet.h"
#include "platform/display.h"
#include "platform/resources.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResourceAddForTest("FUZZSHEET", "BITMAP", data, size);
  if (Surface* s = LoadBitmapSheet("FUZZSHEET", 0, 0)) {
    SetSheetColorKey(s, ColorKey);
    SheetPixelIsOpaque(s, SurfaceWidth(s) - 1, SurfaceHeight(s) - 1);
    ReloadBitmapSheet(s, "FUZZSHEET");
    SurfaceRelease(s);
  }
  ResourceResetTestChanges();
  // The same bytes as a loose file, which stands in for a missing resource.
  const std::string loose = fuzz::ProgramFolder() + "LOOSESHEET";
  if (fuzz::WriteFile(loose, data, size)) {
    if (Bitmap* b = BitmapLoadFile(loose.c_str())) BitmapFree(b);
  }
  return 0;
}
