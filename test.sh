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
#
#   ./test.sh           every step above (what CI runs)
#   ./test.sh --quick   the daily loop: formatting, layers, the normal build's
#                       suite and the sound report
#
# Builds go through ccache when it is there: its cache lives outside the
# clone, so a second run on the same machine builds only what changed.
set -euo pipefail
cd "$(dirname "$0")"
quick=no
case "${1:-}" in
  "") ;;
  --quick) quick=yes ;;
  *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/deps.sh test
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Each step says how long it took.
step() {
  [ -n "${step_name:-}" ] && echo "   ($step_name: $((SECONDS - step_start)) s)"
  step_name=$1
  step_start=$SECONDS
  echo "== $1"
}

export SDL_AUDIODRIVER=dummy

step "formatting"
scripts/check-format.sh

step "layers"
scripts/check-layers.sh

# A virtual X display for the test that opens the real game window.
# A display number no other X server on the machine holds.
n=$((90 + RANDOM % 100))
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
display=:$n
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
# The normal build is installed at the end into a prefix other than the one
# it was configured with, and moved (the program finds its data relative to
# itself); the folders go again at exit.
prefix="$PWD/build/test/install-check"
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$prefix" "$prefix.moved"' EXIT
export TALMIREX_TEST_DISPLAY=$display

build() {  # build <dir> <sanitizer> [cmake options...] [--target <target>]
  local dir=$1 sanitizer=$2 target=()
  shift 2
  if [ "${1:-}" = --target ]; then
    target=(--target "$2")
    shift 2
  fi
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DTALMIREX_SANITIZE="$sanitizer" "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" "${target[@]}"
}

# Runs a build's suite: the headless tests in parallel, then the tests that
# open a real window one at a time, since they share the one X display. The
# real program's X and bus libraries keep a few blocks to the end, so leak
# checks stay with the headless tests, which run the same game code.
suite() {  # suite <dir>
  (cd "$1" && ctest --output-on-failure -j "$jobs" -E '^Real' &&
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ctest --output-on-failure -R '^Real')
}

step "normal build"
build build/test "" -DCMAKE_INSTALL_PREFIX=/opt/talmirex-configured
step "normal build's suite"
suite build/test

step "sound report of the built data.dat"
build/test/tools/sound/report/talmirex-sound-report --check build/test/data.dat

if [ $quick = yes ]; then
  step "done"
  echo "the quick tests passed in $SECONDS s (./test.sh without --quick runs every test)"
  exit 0
fi

step "install"
rm -rf "$prefix"
tests/install/check-install.sh build/test "$prefix"

step "Debian package: built twice the same, lintian, installed, played, purged"
tests/release/check-package.sh

step "AddressSanitizer + UndefinedBehaviorSanitizer"
build build/asan address
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" suite build/asan

step "ThreadSanitizer: timers and sound"
build build/tsan thread --target talmirex_tests
(cd build/tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" -R '^(Sound|Timer)')

step "fuzz targets: seed corpora and crash reproducers"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMIREX_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j "$jobs"
(cd build/fuzz && ctest --output-on-failure -j "$jobs")

step "the browser build in headless Chromium"
scripts/web.sh --zip
# The native figure the browser's round frame cost is compared with.
cmake -S . -B build/web-native -DCMAKE_BUILD_TYPE=Release -DTALMIREX_TESTS=OFF -DTALMIREX_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build/web-native --target talmirex_round_frame_cost -j "$jobs"
node tests/web/browser_test.mjs
step "done"
echo "every test passed in $SECONDS s"
