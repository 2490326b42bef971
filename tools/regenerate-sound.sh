#!/bin/sh
# Makes every sound and tune of the game and writes resources/data.dat.
# Needs cmake, a C++ compiler, libfluidsynth-dev, libmp3lame-dev, libmpg123-dev
# and the General MIDI sound font of fluid-soundfont-gm. The same sources give
# the same bytes on every run.
#
#   tools/regenerate-sound.sh            (build directory: build-tools/)
#   TALMIREX_TOOLS_BUILD=/some/dir tools/regenerate-sound.sh
set -eu
"$(cd "$(dirname "$0")/.." && pwd)/scripts/deps.sh" tools
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TALMIREX_TOOLS_BUILD:-$root/build-tools}
soundfont=${TALMIREX_SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}

cmake -S "$root" -B "$build" -DTALMIREX_TOOLS=ON -DTALMIREX_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target talmirex-sound -j2
"$build/tools/sound/talmirex-sound" --soundfont "$soundfont" --check --out "$root/resources/data.dat"
