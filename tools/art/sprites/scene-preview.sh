#!/bin/sh
# Composes the world as a round draws it, from the pictures in resources/:
# the five layers with every set piece at its place, in draw order, at one
# scroll position. For checking by eye that sprites stand on their ground,
# meet the pieces they belong to and look like one world.
#   tools/art/sprites/scene-preview.sh SCROLLX OUT.png
# Needs ImageMagick.
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
scroll=${1:-768}
out=${2:-scene.png}
res=$root/resources
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

factor() { awk -v l="$1" -v s="$scroll" 'BEGIN { f[0]=1.0; f[1]=1.2; f[2]=1.4; f[3]=1.6; f[4]=1.8; printf "%d", f[l]*s }'; }

keyed() {  # picture -> PNG with magenta transparent
  # JPEG pictures key on the 16-bit colour, so near-magenta counts too.
  convert "$1" -fuzz 3% -transparent '#FF00FF' "PNG32:$2"
}

# The layer's two pictures side by side, then the first again, cut to the screen.
layer() {  # layer first second top
  s=$(factor "$1")
  keyed "$2" "$tmp/a.png"
  keyed "$3" "$tmp/b.png"
  convert "$tmp/a.png" "$tmp/b.png" "$tmp/a.png" -background none +append -crop "640x+$s+0" +repage "$tmp/l.png"
  convert "$tmp/scene.png" "$tmp/l.png" -geometry "+0+$4" -composite "$tmp/scene.png"
}

# One cell of a sheet at world (x, y) of a layer.
sprite() {  # layer sheet cellX cellY w h worldX worldY
  [ -f "$res/bitmaps/$2.bmp" ] || return 0
  s=$(factor "$1")
  sx=$(($7 - s))
  convert "$res/bitmaps/$2.bmp" -crop "$5x$6+$3+$4" +repage -transparent '#FF00FF' "PNG32:$tmp/s.png"
  convert "$tmp/scene.png" "$tmp/s.png" -geometry "$(printf '%+d%+d' "$sx" "$8")" -composite "$tmp/scene.png"
}

convert -size 640x480 xc:'#FF0080' "$tmp/scene.png"
layer 0 "$res/jpg/BK01.jpg" "$res/jpg/BK02.jpg" 0
layer 1 "$res/bitmaps/BK11.bmp" "$res/bitmaps/BK12.bmp" 90
sprite 1 HOUSE 0 0 13 20 550 221
sprite 1 CHURCH 0 0 20 40 740 157
sprite 1 CHURCH 0 40 20 40 643 162
sprite 1 ZEPPELIN 0 0 174 60 $(( $(factor 1) + 60 )) 20
sprite 1 RPLANE 0 0 231 87 $(( $(factor 1) + 300 )) 20
sprite 1 CHICK1 0 0 24 26 $(( $(factor 1) + 420 )) 70
layer 2 "$res/jpg/BK21.jpg" "$res/bitmaps/BK22.bmp" 60
sprite 2 TOWER 0 0 120 100 252 158
sprite 2 TOWER_MASK 0 0 120 100 252 158
sprite 2 BOAT 0 0 144 79 626 264
sprite 2 SKELETON 0 0 48 48 1950 220
for p in "0 -8 0" "1 17 0" "2 -2 20" "3 12 20" "4 5 0" "5 5 -18" "6 5 -35"; do
  set -- $p
  sprite 2 SCARECROW 0 $(($1 * 32)) 32 32 $((1950 + $2)) $((220 + $3))
done
sprite 2 BALOONS 0 0 22 42 $(( $(factor 2) + 200 )) 300
sprite 2 BALOONS 88 0 22 42 $(( $(factor 2) + 230 )) 280
sprite 2 CHICK2 0 52 49 52 $(( $(factor 2) + 120 )) 150
layer 3 "$res/bitmaps/BK31.bmp" "$res/bitmaps/BK32.bmp" 280
sprite 3 BIGTREE 0 0 634 280 1075 0
sprite 3 SPECIALCHICK 0 0 107 119 1498 86
for tx in 153 2073; do
  sprite 3 TREE1 0 0 97 352 $tx 0
  sprite 3 TREE2 0 0 110 128 $((tx - 4)) -12
  sprite 3 BRANCH1 0 0 78 60 $((tx - 66)) 6
  sprite 3 BRANCH2 0 0 118 58 $((tx + 66)) 3
done
sprite 3 CHICK_HIDE1 0 $((15 * 117)) 61 117 1390 100
sprite 3 SPIDER1 0 0 20 90 1233 97
sprite 3 STONE 0 0 61 47 $(( $(factor 3) + 150 )) 400
sprite 3 STONE 0 0 61 47 1700 392
sprite 3 FROG 0 0 120 80 440 323
sprite 4 ROSE 0 0 18 26 497 396
sprite 3 CHICK3 0 0 97 103 $(( $(factor 3) + 480 )) 250
sprite 3 BIG_APPEAR1 0 $((6 * 296)) 225 296 $(( $(factor 3) + 300 + 74 )) 180
layer 4 "$res/bitmaps/BK41.bmp" "$res/bitmaps/BK42.bmp" 390
cp "$tmp/scene.png" "$out"
