// The sounds of data.dat: entry names exactly as the game asks for them, how
// each is made, and how loud it should be.
#pragma once

#include <string>
#include <vector>

#include "sounds.h"

struct CatalogueEntry {
  const char* name;
  bool loop;                                           // played looping: seamless and at least one player ring long
  int kbps;                                            // constant MP3 bit rate
  double loudnessDb;                                   // target RMS of the loudest 400 ms
  Sound (*synth)();                                    // synthesised, or
  bool (*music)(const Studio&, Sound*, std::string*);  // played through the sound font
};

const std::vector<CatalogueEntry>& Catalogue();

// Each player's ring holds 300000 bytes of PCM: a one-shot sound is heard for
// at most that much, and a loop shorter than it would repeat the ring's unused
// rest along with it.
constexpr size_t kPlayerRingBytes = 300000;
