#!/usr/bin/env bash
# Makes the fuzz targets' seed corpora from the game's own files: small
# pictures of resources/, the test sounds of tests/audio/fixtures/, archives
# built from them, and highscore tables. Run once; the corpora are committed.
set -euo pipefail
cd "$(dirname "$0")"
src=../..
c=corpus

cp "$src/resources/bitmaps/HOUSE.bmp" "$src/resources/bitmaps/PARTICLE2.bmp" "$src/resources/bitmaps/ROSE.bmp" \
   "$src/resources/icons/ICON.bmp" "$c/bmp_sheet/"
cp "$src/resources/jpg/BK02.jpg" "$src/resources/jpg/SPLASH10.jpg" "$c/jpeg/"
cp "$src/tests/audio/fixtures/short_mono44k.mp3" "$src/tests/audio/fixtures/tone_mono22k.mp3" "$c/mp3/"

# Archives: no entry, one sound, two entries of which one is empty.
entry() {  # entry NAME FILE
  local n=${#1} s
  s=$(stat -c %s "$2")
  printf '%s%s%s%s%s' "${#n}" "$n" "$1" "${#s}" "$s"
  cat "$2"
}
printf '00' >"$c/sound_archive/empty.dat"
{ printf '01'; entry sfx_frog.mp3 "$src/tests/audio/fixtures/short_mono44k.mp3"; } >"$c/sound_archive/one.dat"
{ printf '02'; entry sfx_frog.mp3 "$src/tests/audio/fixtures/short_mono44k.mp3"; entry SFX_EMPTY.MP3 /dev/null; } \
  >"$c/sound_archive/two.dat"

# Tables: the default one and one with typed names, each with its digest.
table() {  # table ROWS FILE
  { printf '%s' "$1"; printf '%s' "$1" | md5sum | cut -c1-32 | xxd -r -p; } >"$2"
}
table '4Quar32504Blip32006Tomsil31505Ferul31006MOSKAT250' "$c/score_file/default.sav"
table '8Ann Mari4999903102'"3Eve2502Jo115 Kim 10" "$c/score_file/typed.sav"
