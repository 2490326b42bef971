#!/usr/bin/env bash
# Builds and runs every test: the whole suite in a normal build (and the
# sound report of the built data.dat) and under
# AddressSanitizer + UndefinedBehaviorSanitizer, the timer and sound tests
# under ThreadSanitizer, and the fuzz targets over their seed corpora and
# every crash reproducer found so far. Tests that need a real window run on
# an Xvfb display started here; everything else runs headless on SDL's dummy
# drivers. The normal build is also installed into a temporary prefix and
# checked as a packager and a player would (tests/install/check-install.sh),
# and the Debian package is built twice the same, checked by lintian,
# installed, played and purged (tests/release/check-package.sh).
# Last, the browser build (scripts/web.sh) is played in headless Chromium and
# runs the recorded rounds there (tests/web/browser_test.mjs).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)

export SDL_AUDIODRIVER=dummy

echo "== formatting"
scripts/check-format.sh

echo "== layers"
scripts/check-layers.sh

# A virtual X display for the test that opens the real game window.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
# The normal build is installed at the end into a prefix other than the one
# it was configured with, and moved (the program finds its data relative to
# itself); the folders go again at exit.
prefix="$PWD/build/test/install-check"
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$prefix" "$prefix.moved"' EXIT
export TALMIREX_TEST_DISPLAY=$display

build() {  # build <dir> <sanitizer> [cmake options...]
  local dir=$1 sanitizer=$2
  shift 2
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DTALMIREX_SANITIZE="$sanitizer" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# Runs a build's suite: the headless tests in parallel, then the tests that
# open a real window one at a time, since they share the one X display. The
# real program's X and bus libraries keep a few blocks to the end, so leak
# checks stay with the headless tests, which run the same game code.
suite() {  # suite <dir>
  (cd "$1" && ctest --output-on-failure -j "$jobs" -E '^Real' &&
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ctest --output-on-failure -R '^Real')
}

echo "== normal build"
build build/test "" -DCMAKE_INSTALL_PREFIX=/opt/talmirex-configured
suite build/test

echo "== sound report of the built data.dat"
build/test/tools/sound/report/talmirex-sound-report --check build/test/data.dat

echo "== install"
rm -rf "$prefix"
tests/install/check-install.sh build/test "$prefix"

echo "== Debian package: built twice the same, lintian, installed, played, purged"
tests/release/check-package.sh

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
build build/asan address
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" suite build/asan

echo "== ThreadSanitizer: timers and sound"
build build/tsan thread
(cd build/tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" -R '^(Sound|Timer)')

echo "== fuzz targets: seed corpora and crash reproducers"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMIREX_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs"
(cd build/fuzz && ctest --output-on-failure -j "$jobs")

echo "== the browser build in headless Chromium"
scripts/web.sh --zip
# The native figure the browser's round frame cost is compared with.
cmake -S . -B build/web-native -DCMAKE_BUILD_TYPE=Release -DTALMIREX_TESTS=OFF -DTALMIREX_BENCH=ON >/dev/null
cmake --build build/web-native --target talmirex_round_frame_cost -j "$jobs"
node tests/web/browser_test.mjs
