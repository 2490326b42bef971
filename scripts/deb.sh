#!/usr/bin/env bash
# Builds the Debian package, build/deb/talmirex_VERSION_ARCH.deb (with its
# source package and debug symbols beside it), from the source files as they
# are (those git tracks or would track, never the ones it ignores, such as
# build/). Builds of the same commit give the same bytes: the times in the
# package are the last commit's, and the build folder is not written into
# the program. Like run.sh it installs what is missing when run as root, and
# otherwise says what to install.
#   Usage: scripts/deb.sh [FOLDER]      (FOLDER: where to build, build/deb by default)
# The package alone, the Debian way, in a clean clone or an unpacked source
# tree: dpkg-buildpackage -us -uc -b (it writes into the folder above).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh deb
out=${1:-build/deb}
version=$(scripts/version.sh)
case $out in /*) ;; *) out=$PWD/$out ;; esac
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "deb.sh: this is no git clone; here run dpkg-buildpackage -us -uc -b instead" >&2
  exit 1
fi
# The folder is emptied first: only one that this script made, or a new one.
if [ -e "$out" ] && [ ! -e "$out/.talmirex-deb" ] && [ -n "$(ls -A "$out" 2>/dev/null || echo x)" ]; then
  echo "deb.sh: $out holds files this script did not make; name an empty or new folder" >&2
  exit 1
fi

# What a clean clone would hold once the work is committed: the files git
# tracks and the new ones it does not ignore, as they are now.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct HEAD)}
rm -rf "$out" && mkdir -p "$out/talmirex-$version" && : >"$out/.talmirex-deb"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null --no-recursion -T - -cf - | tar -x -C "$out/talmirex-$version"

# Objects are shared with the other builds where ccache is set up.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
(cd "$out/talmirex-$version" && dpkg-buildpackage -us -uc -J2 >"$out/build.log" 2>&1) || {
  tail -40 "$out/build.log" >&2
  echo "deb.sh: the package did not build; all of it in $out/build.log" >&2
  exit 1
}
rm -rf "${out:?}/talmirex-$version"
ls "$out"/talmirex_"$version"_*.deb
