#!/usr/bin/env bash
# Plays N whole rounds of the headless game with random input and checks the
# game's invariants after every frame (tests/soak/soak.cpp), in an optimised
# build under AddressSanitizer and UndefinedBehaviorSanitizer, or without
# them (about three times as fast) with SOAK_SANITIZE=none.
# Usage: scripts/soak.sh [ROUNDS] [SEED]   (defaults: 500 rounds, a random seed)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-500}
seed=${2:-$((RANDOM * 32768 + RANDOM))}
sanitize=${SOAK_SANITIZE:-address}
[ "$sanitize" = none ] && sanitize=""
dir=build/soak${sanitize:+-$sanitize}
scripts/deps.sh test
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMIREX_SANITIZE="$sanitize" >/dev/null
cmake --build "$dir" --target talmirex_soak -j "$(nproc)"
echo "soak: $rounds rounds, seed $seed, ${sanitize:-no} sanitizers"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
TALMIREX_SOAK_ROUNDS=$rounds TALMIREX_SOAK_SEED=$seed "$dir/tests/talmirex_soak"
