#!/bin/sh
# Regenerates every picture the game loads (resources/bitmaps, resources/jpg,
# resources/icons) from the drawing code in tools/art. Running it twice gives
# the same bytes.
#   Needs: cmake, a C++20 compiler, pkg-config, libcairo2-dev, libimagequant-dev, libjpeg-dev
#   Usage: tools/regenerate-art.sh [NAME...]   (no names: every picture)
set -eu
"$(cd "$(dirname "$0")/.." && pwd)/scripts/deps.sh" tools
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tools"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALMIREX_TOOLS=ON -DTALMIREX_TESTS=OFF >/dev/null
cmake --build "$build" --target talmirex-art -j2
art=$(find "$build" -type f -name talmirex-art -perm -u+x | head -n 1)
# One thread in the quantiser keeps the output identical from run to run.
OMP_NUM_THREADS=1 "$art" "$root/resources" "$@"
