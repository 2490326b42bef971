#!/usr/bin/env bash
# Builds the browser version of TALMIREX into build/web/: the page
# (index.html), the program (talmirex.HASH.js, talmirex.HASH.wasm), its data
# (talmirex.HASH.data: the sound archive and the pictures, a gzip'd tar file
# the page unpacks), the icons, the web app manifest and the service worker
# (web/assemble.mjs names the files by their content and fills them in).
# Also builds the recorded rounds' test for the browser into build/web-test/,
# with the round frame's cost program (tests/web/browser_test.mjs runs both).
#
# Toolchain: Debian's emscripten. The libraries the game needs (SDL2,
# libjpeg-turbo, mpg123, libmd) are built for WebAssembly from Debian's source
# packages, of the same versions as the native build uses (only what the game
# uses of each), and kept outside the clone under
# ${XDG_CACHE_HOME:-~/.cache}/talmirex/web-libs/, one folder per library and
# version, recipe and toolchain. Like run.sh it installs what is missing when
# run as root, and otherwise says what to install.
#
# Serve build/web/ from any web server (the service worker needs https or
# localhost), e.g.:
#   python3 -m http.server -d build/web 8000   (then open http://127.0.0.1:8000/)
# With --zip it also packs build/web/ into build/talmirex-web-VERSION.zip, the
# same bytes from the same sources, for any static host.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
zip=no
case ${1:-} in
  --zip) zip=yes ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--zip]" >&2; exit 2 ;;
esac
jobs=2  # the machine's two cores are shared

scripts/deps.sh web
# Where the machine's node is not Debian's own, emcc finds its modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# emcc is a Python program: Debian's Python, whatever else is first on PATH.
export PATH=/usr/bin:$PATH

# The four libraries are kept outside the clone, one folder each, named by
# the library's version, the recipe's number below and the toolchain's
# version: every clone on this machine shares them, and a change of any of
# the three builds that library again. Sources and objects are scratch.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/talmirex/web-libs
deps=$root/build/web-deps
mkdir -p "$cache" "$deps/src"
toolchain=$( (dpkg-query -W -f='${Version}' emscripten; emcc -v 2>&1 | grep -i 'clang version') | md5sum | cut -c1-12)

# The source package's version behind the native library the game builds with.
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# Fetches and unpacks a Debian source package (the upstream tarball) once.
# fetch <source package> <version> <folder it unpacks to>
fetch() {
  local package=$1 version=$2 folder=$3
  local upstream=${version#*:}
  upstream=${upstream%%-*}
  [ -d "$deps/src/$folder" ] && return
  if ! ls "$deps/src/${package}_${upstream}"*.orig.tar.* >/dev/null 2>&1; then
    if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
      if [ "$(id -u)" -ne 0 ]; then
        echo "Debian's source packages are not in apt's sources: add a deb-src line as root and run this again." >&2
        exit 1
      fi
      # The same archives as the binary packages, for sources.
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && grep -q '^Types: deb$' "$f" || continue
        sed 's/^Types: deb$/Types: deb-src/' "$f" >"/etc/apt/sources.list.d/talmirex-src-$(basename "$f")"
      done
      [ -f /etc/apt/sources.list ] && grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
        >/etc/apt/sources.list.d/talmirex-src.list
      apt-get update -qq
    fi
    # A missing upstream signature file is no reason to stop: the tarball is
    # checked against the source package's checksums all the same.
    (cd "$deps/src" && apt-get source --download-only -qq "$package=$version" >/dev/null 2>&1) || true
  fi
  local tarball
  tarball=$(ls "$deps/src/${package}_${upstream}"*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -1)
  [ -n "$tarball" ] || { echo "web.sh: cannot fetch the source package $package $version" >&2; exit 1; }
  (cd "$deps/src" && tar xf "$tarball")
  [ -d "$deps/src/$folder" ] || { echo "web.sh: $tarball did not unpack to $folder" >&2; exit 1; }
}

# A library's folder in the cache: <name>-<version>-r<recipe>-<toolchain>.
# Raise a library's recipe number below after changing how it is built.
library_folder() { echo "$cache/$1-${2//[:~]/_}-r$3-$toolchain"; }
# Starts a library's build in a fresh folder beside its final place; the
# folder is renamed into place only when the build is whole, so a build cut
# short or one running at the same time from another clone is never used
# half-made. Sets $prefix.
building=
trap '[ -z "$building" ] || rm -rf "$building"' EXIT
begin_library() {
  prefix=$(mktemp -d "$1.building.XXXXXX") && mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  building=$prefix
}
finish_library() {  # finish_library <folder>
  mv -T "$prefix" "$1" 2>/dev/null || rm -rf "$prefix"  # another clone finished first: keep theirs
  building=
}
# Builds cut short more than a day ago are left-overs.
find "$cache" -maxdepth 1 -name '*.building.*' -mmin +1440 -exec rm -rf {} + 2>/dev/null || true

# Compiles C files in parallel into a static library.
# archive <library> <source folder> <object folder> <flags> -- <files...>
archive() {
  local library=$1 src=$2 obj=$3 flags=$4
  shift 5
  rm -rf "$obj" && mkdir -p "$obj"
  {
    echo "OBJS = $(printf '%s ' "$@" | sed 's/\.c /.o /g')"
    printf '%s\n' "$library: \$(addprefix $obj/,\$(OBJS))" "	emar rcs \$@ \$^" \
      "$obj/%.o: $src/%.c" "	@mkdir -p \$(dir \$@)" "	@emcc -O2 $flags -c \$< -o \$@"
  } >"$obj/Makefile"
  make -s -f "$obj/Makefile" -j"$jobs"
}

# --- SDL2: video, events, audio and files of its Emscripten backend ----------
sdl_version=$(source_version libsdl2-dev)
sdl_upstream=${sdl_version%%+*}
sdl_upstream=${sdl_upstream%%-*}
sdl_folder=$(library_folder sdl2 "$sdl_version" 2)
if [ ! -d "$sdl_folder" ]; then
  begin_library "$sdl_folder"
  echo "== SDL2 $sdl_version for WebAssembly"
  fetch libsdl2 "$sdl_version" "SDL2-$sdl_upstream"
  src=$deps/src/SDL2-$sdl_upstream
  # The configuration SDL ships for Emscripten (no threads); what the game
  # does not use (joysticks, haptics, sensors, OpenGL) stays out.
  files=$(cd "$src" && ls src/*.c src/atomic/*.c src/audio/*.c src/audio/dummy/*.c src/audio/disk/*.c \
    src/audio/emscripten/*.c src/cpuinfo/*.c src/events/*.c src/file/*.c src/filesystem/emscripten/*.c \
    src/haptic/*.c src/haptic/dummy/*.c src/joystick/*.c src/joystick/emscripten/*.c src/loadso/dlopen/*.c \
    src/locale/*.c src/locale/emscripten/*.c src/misc/*.c src/misc/emscripten/*.c src/power/*.c \
    src/power/emscripten/*.c src/render/*.c src/render/software/*.c src/render/opengles2/*.c src/sensor/*.c \
    src/sensor/dummy/*.c src/stdlib/*.c src/thread/*.c src/thread/generic/*.c src/timer/*.c \
    src/timer/unix/*.c src/video/*.c src/video/dummy/*.c src/video/emscripten/*.c src/video/yuv2rgb/*.c)
  archive "$prefix/lib/libSDL2.a" "$src" "$deps/obj/sdl2" \
    "-I$src/include -I$src/src/video/khronos -DSDL_VIDEO_DRIVER_DUMMY=1" -- $files
  rm -rf "$prefix/include/SDL2" && mkdir -p "$prefix/include/SDL2" && cp "$src"/include/*.h "$prefix/include/SDL2/"
  cat >"$prefix/lib/pkgconfig/sdl2.pc" <<EOF
Name: sdl2
Description: SDL2 for WebAssembly
Version: $sdl_upstream
Cflags: -I\${pcfiledir}/../../include/SDL2
Libs: \${pcfiledir}/../libSDL2.a
EOF
  finish_library "$sdl_folder"
fi

# --- libjpeg-turbo: the decompressor (the game only reads pictures) ----------
jpeg_version=$(source_version libjpeg62-turbo-dev)
jpeg_upstream=${jpeg_version#*:}
jpeg_upstream=${jpeg_upstream%%-*}
jpeg_folder=$(library_folder jpeg "$jpeg_version" 1)
if [ ! -d "$jpeg_folder" ]; then
  begin_library "$jpeg_folder"
  echo "== libjpeg-turbo $jpeg_version for WebAssembly"
  fetch libjpeg-turbo "$jpeg_version" "libjpeg-turbo-$jpeg_upstream"
  src=$deps/src/libjpeg-turbo-$jpeg_upstream
  gen=$deps/obj/jpeg-config
  mkdir -p "$gen"
  number=$(echo "$jpeg_upstream" | awk -F. '{printf "%d%03d%03d", $1, $2, $3}')
  year=$(sed -n 's/.*set(COPYRIGHT_YEAR "\(.*\)").*/\1/p' "$src/CMakeLists.txt")
  # The configuration CMake would write: libjpeg 6b's interface, arithmetic
  # coding, memory sources, 8-bit samples, no SIMD (WebAssembly has none of
  # its kinds); the C code gives the same pixels as the SIMD code.
  sed -e "s/@JPEG_LIB_VERSION@/62/" -e "s/@VERSION@/$jpeg_upstream/" -e "s/@LIBJPEG_TURBO_VERSION_NUMBER@/$number/" \
    -e "s/@BITS_IN_JSAMPLE@/8/" \
    -e 's/#cmakedefine \(C_ARITH_CODING_SUPPORTED\|D_ARITH_CODING_SUPPORTED\|MEM_SRCDST_SUPPORTED\) 1/#define \1 1/' \
    -e 's|#cmakedefine \(.*\)|/* #undef \1 */|' "$src/jconfig.h.in" >"$gen/jconfig.h"
  sed -e "s/@BUILD@/web/" -e "s/@INLINE@/__inline__ __attribute__((always_inline))/" -e "s/@THREAD_LOCAL@/__thread/" \
    -e "s/@CMAKE_PROJECT_NAME@/libjpeg-turbo/" -e "s/@VERSION@/$jpeg_upstream/" -e "s/@SIZE_T@/4/" \
    -e "s/#cmakedefine HAVE_BUILTIN_CTZL/#define HAVE_BUILTIN_CTZL/" -e 's|#cmakedefine \(.*\)|/* #undef \1 */|' \
    "$src/jconfigint.h.in" >"$gen/jconfigint.h"
  sed -e "s/@COPYRIGHT_YEAR@/$year/" "$src/jversion.h.in" >"$gen/jversion.h"
  archive "$prefix/lib/libjpeg.a" "$src" "$deps/obj/jpeg" "-I$gen -I$src" -- \
    jdapimin.c jdapistd.c jdatasrc.c jdcoefct.c jdcolor.c jddctmgr.c jdhuff.c jdicc.c jdinput.c jdmainct.c \
    jdmarker.c jdmaster.c jdmerge.c jdphuff.c jdpostct.c jdsample.c jdtrans.c jerror.c jidctflt.c jidctfst.c \
    jidctint.c jidctred.c jquant1.c jquant2.c jutils.c jmemmgr.c jmemnobs.c jcomapi.c jaricom.c jdarith.c \
    jsimd_none.c
  cp "$gen/jconfig.h" "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$prefix/include/"
  finish_library "$jpeg_folder"
fi

# --- mpg123: the decoder library, generic floating-point code --------------------
mpg_version=$(source_version libmpg123-dev)
mpg_upstream=${mpg_version%%-*}
mpg_folder=$(library_folder mpg123 "$mpg_version" 1)
if [ ! -d "$mpg_folder" ]; then
  begin_library "$mpg_folder"
  echo "== mpg123 $mpg_version for WebAssembly"
  fetch mpg123 "$mpg_version" "mpg123-$mpg_upstream"
  src=$deps/src/mpg123-$mpg_upstream
  obj=$deps/obj/mpg123
  rm -rf "$obj" && mkdir -p "$obj"
  (cd "$obj" && emconfigure "$src/configure" --host=wasm32 --prefix="$prefix" --enable-static --disable-shared \
    --with-cpu=generic_fpu --disable-components --enable-libmpg123 --disable-modules --with-audio=dummy \
    --disable-network --disable-messages >configure.log 2>&1 &&
    emmake make -j"$jobs" src/libmpg123/libmpg123.la >make.log 2>&1 &&
    cp src/libmpg123/.libs/libmpg123.a "$prefix/lib/" && cp src/libmpg123/mpg123.h "$prefix/include/" &&
    cp "$src/src/libmpg123/fmt123.h" "$prefix/include/") ||
    { echo "web.sh: mpg123 did not build; see $obj/*.log" >&2; exit 1; }
  cat >"$prefix/lib/pkgconfig/libmpg123.pc" <<EOF
Name: libmpg123
Description: mpg123's decoder library for WebAssembly
Version: $mpg_upstream
Cflags: -I\${pcfiledir}/../../include
Libs: \${pcfiledir}/../libmpg123.a
EOF
  finish_library "$mpg_folder"
fi

# --- libmd: MD5 (the score file's digest) ------------------------------------
md_version=$(source_version libmd-dev)
md_upstream=${md_version%%-*}
md_folder=$(library_folder md "$md_version" 1)
if [ ! -d "$md_folder" ]; then
  begin_library "$md_folder"
  echo "== libmd $md_version for WebAssembly"
  fetch libmd "$md_version" "libmd-$md_upstream"
  src=$deps/src/libmd-$md_upstream
  gen=$deps/obj/md-config
  mkdir -p "$gen" && : >"$gen/config.h"
  archive "$prefix/lib/libmd.a" "$src/src" "$deps/obj/md" "-I$gen -I$src/include" -- md5.c
  cp "$src/include/md5.h" "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/libmd.pc" <<EOF
Name: libmd
Description: MD5 of libmd for WebAssembly
Version: $md_upstream
Cflags: -I\${pcfiledir}/../../include
Libs: \${pcfiledir}/../libmd.a
EOF
  finish_library "$md_folder"
fi

# --- The game --------------------------------------------------------------------
echo "== TALMIREX for WebAssembly"
PKG_CONFIG_LIBDIR=$sdl_folder/lib/pkgconfig:$mpg_folder/lib/pkgconfig:$md_folder/lib/pkgconfig PKG_CONFIG_PATH= cmake -S . -B build/web-cmake \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  -DCMAKE_BUILD_TYPE=Release -DTALMIREX_TESTS=OFF \
  -DJPEG_INCLUDE_DIR="$jpeg_folder/include" -DJPEG_LIBRARY="$jpeg_folder/lib/libjpeg.a" >/dev/null
cmake --build build/web-cmake --target talmirex talmirex_replays talmirex_round_frame_cost -j"$jobs"

# --- The page ------------------------------------------------------------------------
# The data, in the layout the program finds it in: the archive beside the
# program, the pictures under resources/. Made the same way every time.
pack() {  # pack <tar.gz> <files...> (relative to the source tree)
  local to=$1
  shift
  tar --format=ustar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner -cf - "$@" | gzip -9n >"$to"
}
staging=build/web-cmake/data
rm -rf "$staging" && mkdir -p "$staging/resources"
cp resources/data.dat "$staging/"
cp -r resources/bitmaps resources/jpg "$staging/resources/"
mkdir -p "$staging/resources/icons" && cp resources/icons/ICON.bmp "$staging/resources/icons/"
(cd "$staging" && pack "$root/build/web-cmake/talmirex.data" data.dat resources)

# The page's folder (names by content, the manifest, the service worker) and
# the test programs' (the recorded rounds' test, the round frame's cost,
# their page and the recorded rounds).
out=build/web
test_out=build/web-test
rm -rf "$out" "$test_out" && mkdir -p "$out" "$test_out"
echo "== build/web: the bytes of each file, and what gzip would send"
node web/assemble.mjs build/web-cmake build/web-cmake/talmirex.data "$out" "$test_out"
for program in talmirex_replays talmirex_round_frame_cost; do
  cp "build/web-cmake/$program.js" "build/web-cmake/$program.wasm" "$test_out/"
done
pack "$root/$test_out/rounds.data" tests/replay/rounds

echo "== build/web: $(du -cb "$out"/* | tail -1 | cut -f1) bytes"
ls -l "$out"

if [ $zip = yes ]; then
  name=talmirex-web-$(scripts/version.sh)
  # Sorted names, one fixed time and mode: the archive depends on the files' bytes alone.
  python3 - "$out" "build/$name.zip" "$name" <<'EOF_ZIP'
import os, sys, zipfile
folder, archive, top = sys.argv[1:]
with zipfile.ZipFile(archive + ".part", "w") as z:
    for here, _, files in sorted(os.walk(folder)):
        for f in sorted(files):
            path = os.path.join(here, f)
            info = zipfile.ZipInfo(top + "/" + os.path.relpath(path, folder), date_time=(1980, 1, 1, 0, 0, 0))
            info.external_attr = 0o644 << 16
            with open(path, "rb") as data:
                z.writestr(info, data.read(), zipfile.ZIP_DEFLATED, 9)
os.replace(archive + ".part", archive)
EOF_ZIP
  echo "== build/$name.zip: $(stat -c %s "build/$name.zip") bytes"
fi
