#!/usr/bin/env bash
# Installs the game from a build into a prefix and checks it as a packager
# and a player would: every file in its standard place, the desktop entry and
# the AppStream metainfo valid, --help and --version, and then the installed
# program started under Xvfb from another folder with a temporary HOME,
# finding its data and keeping its scores in the player's folder.
#   Usage: tests/install/check-install.sh BUILD PREFIX
# PREFIX is best another prefix than the one BUILD was configured with: the
# installed tree is moved to PREFIX.moved before the program is started, and
# must still find its data relative to itself. The X display is
# $TALMIREX_TEST_DISPLAY (the test command starts one).
set -euo pipefail
build=$(cd "$1" && pwd)
prefix=$2
id=org.talmirex.Talmirex

cmake --install "$build" --prefix "$prefix" >/dev/null
prefix=$(cd "$prefix" && pwd)

failed=0
fail() {
  echo "install check: $*" >&2
  failed=1
}

for f in bin/talmirex share/talmirex/data.dat share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/128x128/apps/$id.png \
  share/icons/hicolor/256x256/apps/$id.png share/man/man6/talmirex.6; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
for size in 48 128 256; do
  [ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")" = "${size}x${size}" ] ||
    fail "the ${size}x${size} icon has another size"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
grep -qx 'Categories=Game;ActionGame;' "$prefix/share/applications/$id.desktop" || fail "the desktop entry's categories"
# As a packager validates: with the network allowed, so that every address
# the metainfo names must be real.
appstreamcli validate "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo is not valid"
appstreamcli validate-tree "$prefix" || fail "the installed tree is not valid"
man -l "$prefix/share/man/man6/talmirex.6" >/dev/null 2>&1 || fail "the manual page does not format"
"$prefix/bin/talmirex" --version | grep -q '^talmirex [0-9]' || fail "--version"
"$prefix/bin/talmirex" --help | grep -q -- '--window' || fail "--help"

# The installed tree can move: a staging prefix, a tarball, a folder of its own.
rm -rf "$prefix.moved"
mv "$prefix" "$prefix.moved"
prefix=$prefix.moved

# The installed program, started from another folder with a HOME of its own.
log=$(mktemp)
if ! TALMIREX_INSTALLED_BINARY="$prefix/bin/talmirex" "$build/tests/talmirex_tests" \
  --gtest_filter='RealInstalledTest.*' >"$log" 2>&1 || grep -q SKIPPED "$log" || ! grep -q '\[  PASSED  \]' "$log"; then
  cat "$log" >&2
  fail "the installed program"
fi
rm -f "$log"
rm -rf "$prefix"

if [ $failed -ne 0 ]; then
  echo "install check: FAILED" >&2
  exit 1
fi
echo "install check: every file in place and valid; the installed program found its data and kept its scores in the player's folder"
