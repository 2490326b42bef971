// The MP3 glue: any bytes as an extracted sound, read through its descriptor
// the way the players read them, decoded to the end, handed out and copied.
#include <cstdint>

#include "audio/mp3_decoder.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = AnonymousFileCreate();
  if (fd < 0 || !DescriptorWriteAll(fd, data, size)) {
    DescriptorClose(fd);
    return 0;
  }
  const std::string path = DescriptorPath(fd);
  {
    Mp3Source source;
    if (Mp3SourceOpen(&source, path.c_str())) {
      for (int frames = 0; frames < 5000 && Mp3SourceDecodeFrame(&source); ++frames) {
      }
      uint8_t out[4096];
      while (Mp3SourceRead(&source, out, sizeof out) == sizeof out) {
      }
      Mp3Source copy;
      Mp3SourceCopy(&copy, source);
      Mp3SourceRewind(&copy);
      Mp3SourceRead(&copy, out, sizeof out);
    }
  }
  DescriptorClose(fd);
  return 0;
}
