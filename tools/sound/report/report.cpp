// talmirex-sound-report: how the sounds of a data.dat come across in the game.
//
//   talmirex-sound-report [--check] DATA.DAT
//
// Prints per sound its peak, samples at full scale, momentary loudness,
// small-speaker loudness, loop seam, cuts and fastest onset, then the shot
// with every hit sound (and seven big chickens) through the game's mixer, then
// the goals. With --check the status is 1 when a goal is not met.
#include <cstdio>
#include <cstring>
#include <string>

#include "sound_measure.h"

int main(int argc, char** argv) {
  bool check = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--check"))
      check = true;
    else if (path.empty() && argv[i][0] != '-')
      path = argv[i];
    else
      path.clear(), i = argc;
  }
  if (path.empty()) {
    std::fprintf(stderr, "usage: talmirex-sound-report [--check] DATA.DAT\n");
    return 2;
  }
  SoundReport report;
  if (!BuildSoundReport(path, &report)) {
    std::fprintf(stderr, "talmirex-sound-report: cannot read every sound of %s\n", path.c_str());
    return 1;
  }
  const std::vector<Goal> goals = SoundGoals(report);
  std::fputs(FormatSoundReport(report, goals).c_str(), stdout);
  for (const Goal& g : goals)
    if (check && !g.met) return 1;
  return 0;
}
