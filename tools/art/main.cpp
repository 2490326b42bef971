// talmirex-art: draws every registered picture into the output folder.
//   talmirex-art OUT [NAME...]                 draw all pictures, or only the named ones
//   talmirex-art OUT --contact OUT.png NAME [cellW cellH]   contact sheet of a drawn sheet
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pipeline.h"

namespace art {
bool PreviewWorld(const std::string& outPng, double scrollX, bool sprites);
}

int main(int argc, char** argv) {
  // The quantiser runs in parallel; one thread gives the same bytes on every run.
  if (!std::getenv("OMP_NUM_THREADS")) {
    setenv("OMP_NUM_THREADS", "1", 1);
    execv("/proc/self/exe", argv);
  }
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s OUTDIR [NAME...]\n"
                 "       %s OUTDIR --contact OUT.png NAME [cellW cellH]\n"
                 "       %s OUTDIR --world OUT.png SCROLLX [bare]\n"
                 "       %s --list\n",
                 argv[0], argv[0], argv[0], argv[0]);
    return 2;
  }
  auto& reg = art::Registry();
  std::sort(reg.begin(), reg.end(), [](const art::Entry& a, const art::Entry& b) { return a.name < b.name; });
  if (std::strcmp(argv[1], "--list") == 0) {
    for (const auto& e : reg) std::printf("%s\n", e.name.c_str());
    return 0;
  }
  art::SetOutputDir(argv[1]);
  if (argc >= 5 && std::strcmp(argv[2], "--contact") == 0) {
    const int cw = argc >= 7 ? std::atoi(argv[5]) : 0, ch = argc >= 7 ? std::atoi(argv[6]) : 0;
    return art::ContactSheet(argv[3], argv[4], cw, ch) ? 0 : 1;
  }
  if (argc >= 5 && std::strcmp(argv[2], "--world") == 0) {
    const bool bare = argc >= 6 && std::strcmp(argv[5], "bare") == 0;
    return art::PreviewWorld(argv[3], std::atof(argv[4]), !bare) ? 0 : 1;
  }
  std::vector<std::string> only(argv + 2, argv + argc);
  int failed = 0, drawn = 0;
  for (const auto& e : reg) {
    if (!only.empty() && std::find(only.begin(), only.end(), e.name) == only.end()) continue;
    ++drawn;
    if (!e.fn()) {
      std::fprintf(stderr, "FAILED: %s\n", e.name.c_str());
      ++failed;
    }
  }
  for (const auto& n : only)
    if (std::none_of(reg.begin(), reg.end(), [&](const art::Entry& e) { return e.name == n; }))
      std::fprintf(stderr, "no picture named %s\n", n.c_str()), ++failed;
  std::printf("%d pictures drawn, %d failed\n", drawn, failed);
  return failed ? 1 : 0;
}
