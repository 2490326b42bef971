#!/usr/bin/env bash
# Checks the Debian package as a distribution and a player would:
#  - built twice (scripts/deb.sh), in two folders some minutes apart, the
#    second time without ccache: the two .deb files must be the same bytes
#    (diffoscope shows where they are not);
#  - lintian with Debian's profile on the package and its source: no error,
#    no warning;
#  - installed with apt-get, its program's --version and a recorded round
#    played by it from another folder with a HOME of its own, then purged,
#    leaving nothing of it under /usr.
# Installing needs root (CI is root on a machine of its own); without root
# the package is unpacked into a throwaway folder and played from there.
# The X display is $TALMIREX_TEST_DISPLAY (the test command starts one).
#   Usage: tests/release/check-package.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
: "${TALMIREX_TEST_DISPLAY:?the X display for the replay, e.g. :99 (the test command starts one)}"
version=$(scripts/version.sh)
arch=$(dpkg --print-architecture)
package=talmirex_${version}_$arch.deb
first=$root/build/deb
second=$root/build/deb-again
recording=$root/tests/replay/rounds/word_and_boss_key.txt

failed=0
fail() {
  echo "package check: $*" >&2
  failed=1
}

echo "-- built twice"
scripts/deb.sh "$first" >/dev/null
CCACHE_DISABLE=1 scripts/deb.sh "$second" >/dev/null
for f in "$package" "talmirex-dbgsym_${version}_$arch.deb"; do
  if ! cmp -s "$first/$f" "$second/$f"; then
    fail "$f differs between two builds of the same sources:"
    diffoscope --text - "$first/$f" "$second/$f" 2>&1 | head -n 200 >&2 || true
  fi
done
if [ $failed -eq 0 ]; then
  echo "$package twice the same: $(sha256sum "$first/$package" | cut -d' ' -f1)"
fi

echo "-- lintian"
# The package, its debug symbols and its source, as the .changes lists them.
lint=ok
report=$(lintian --profile debian --fail-on error,warning "$first/talmirex_${version}_$arch.changes" 2>&1) || lint=no
grep -v '^running with root privileges' <<<"$report" || true
[ $lint = ok ] || fail "lintian reports errors or warnings"

echo "-- installed, played, purged"
scratch=$(mktemp -d)
installed=no
cleanup() {
  if [ $installed = yes ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq talmirex >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
if [ "$(id -u)" -eq 0 ]; then
  if dpkg-query -W -f='${Status}' talmirex 2>/dev/null | grep -q ' installed$'; then
    echo "package check: talmirex is installed on this machine already; remove it first (apt-get purge talmirex)" >&2
    exit 1
  fi
  leftovers_before=$(find /usr -path '*talmirex*' 2>/dev/null | sort)
  installed=yes
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$first/$package" >/dev/null
  files=$(dpkg-query -L talmirex)
  prefix=
else
  echo "(not root: the package is unpacked into a throwaway folder instead of installed)"
  prefix=$scratch/root
  dpkg-deb -x "$first/$package" "$prefix"
fi
program=$prefix/usr/games/talmirex
[ "$("$program" --version)" = "talmirex $version" ] || fail "the installed program's --version: $("$program" --version)"
[ -f "$prefix/usr/share/games/talmirex/data.dat" ] || fail "data.dat is not in /usr/share/games/talmirex"
mkdir -p "$scratch/home"
if ! out=$(cd "$scratch/home" && HOME=$scratch/home XDG_DATA_HOME='' DISPLAY=$TALMIREX_TEST_DISPLAY \
  SDL_AUDIODRIVER=dummy timeout 300 "$program" --window --replay "$recording" 2>&1) ||
  ! grep -q 'as recorded' <<<"$out"; then
  fail "the installed program did not play $(basename "$recording") to its recorded score: $out"
else
  echo "$out"
fi

if [ $installed = yes ]; then
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 talmirex >/dev/null
  installed=no
  ! dpkg-query -W -f='${Status}' talmirex 2>/dev/null | grep -q ' installed$' || fail "talmirex is still installed"
  while IFS= read -r path; do
    if [ -e "$path" ] && ! [ -d "$path" ]; then fail "$path is left after the purge"; fi
  done <<<"$files"
  leftovers=$(comm -13 <(echo "$leftovers_before") <(find /usr -path '*talmirex*' 2>/dev/null | sort))
  [ -z "$leftovers" ] || fail "left under /usr after the purge: $leftovers"
  if [ $failed -eq 0 ]; then echo "purged: nothing of it left under /usr"; fi
fi

if [ $failed -ne 0 ]; then
  echo "package check: FAILED" >&2
  exit 1
fi
echo "package check: $package built the same twice, lintian clean, installed, played and purged"
