#!/usr/bin/env bash
# Builds TALMIREX (release) and starts it with the options given.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTALMIREX_TESTS=OFF >/dev/null
cmake --build build/release --target talmirex -j "$(nproc)"
exec build/release/talmirex "$@"
