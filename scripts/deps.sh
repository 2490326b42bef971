#!/usr/bin/env bash
# Installs the Debian packages a build needs. Usage: scripts/deps.sh run|test|tools|web|deb
# As root it runs apt-get; otherwise it prints the exact line to run and stops.
# For the browser build it also installs the browser test's driver
# (tests/web/package-lock.json) with npm ci.
set -euo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev libjpeg62-turbo-dev libmpg123-dev libmd-dev)
if [ "${1:-run}" = test ]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xauth imagemagick xdotool clang-format desktop-file-utils appstream clang libclang-rt-dev ccache)
fi
# The Debian package (scripts/deb.sh): what builds a package, and the build
# dependencies debian/control declares (the ones apt-get build-dep installs;
# debhelper-compat is debhelper's). The test command also checks a package.
if [ "${1:-run}" = deb ] || [ "${1:-run}" = test ]; then
  [ "${1:-run}" = deb ] && packages=()
  packages+=(build-essential dpkg-dev fakeroot git)
  mapfile -t declared < <(sed -n '/^Build-Depends:/,/^[^ ]/s/^ \([a-z0-9][a-z0-9.+-]*\).*/\1/p' \
    "$(dirname "$0")/../debian/control" | sed 's/^debhelper-compat$/debhelper/')
  packages+=("${declared[@]}")
fi
if [ "${1:-run}" = test ]; then
  packages+=(lintian diffoscope-minimal)
fi
if [ "${1:-run}" = tools ]; then  # the art and sound generators
  packages+=(libcairo2-dev libimagequant-dev libmp3lame-dev libfluidsynth-dev fluid-soundfont-gm)
fi
if [ "${1:-run}" = web ]; then  # the browser build: the toolchain, the browser, Google Test's sources
  packages+=(emscripten chromium googletest dpkg-dev)
  # Debian's npm, unless the machine's node brings its own.
  command -v npm >/dev/null || packages+=(npm)
fi

# The browser test's JavaScript packages, exactly as the lock file pins
# them, installed again only when the lock file changes.
npm_packages() {
  [ "${1:-run}" = web ] || return 0
  local folder lock
  folder="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  lock=$(sha256sum "$folder/package-lock.json" | cut -d' ' -f1)
  [ "$(cat "$folder/node_modules/.talmirex-lock" 2>/dev/null)" = "$lock" ] && return 0
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error) && echo "$lock" >"$folder/node_modules/.talmirex-lock"
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  npm_packages "${1:-run}"
  exit 0
fi

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "These packages are missing. Install them as root, then run this again:" >&2
  echo "  sudo apt-get update && sudo $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$line
npm_packages "${1:-run}"
