#!/bin/sh
# Renders the contact sheets of docs/sprites/ from resources/bitmaps: one PNG
# per module, every cell of its sheets on neutral grey with its index (cells
# counted row by row, left to right), each sheet under its name.
# Needs ImageMagick.   tools/art/sprites/contact-sheets.sh
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=$root/docs/sprites
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
grey='#9da0a5'

# sheet MODULE NAME:cellW:cellH ...
sheet() {
  module=$1
  shift
  parts=""
  for spec in "$@"; do
    name=${spec%%:*}
    rest=${spec#*:}
    cw=${rest%%:*}
    ch=${rest#*:}
    bmp=$root/resources/bitmaps/$name.bmp
    w=$(identify -format '%w' "$bmp")
    cols=$((w / cw))
    # As many cells per line as fit 1400 pixels, whole rows of the sheet together.
    per=$((1400 / (cw + 8)))
    [ "$per" -lt 1 ] && per=1
    if [ "$cols" -gt 1 ] && [ "$per" -ge "$cols" ]; then per=$((per / cols * cols)); fi
    mkdir -p "$tmp/$name"
    convert "$bmp" -crop "${cw}x${ch}" +repage "$tmp/$name/%d.png"
    n=$(ls "$tmp/$name" | wc -l)
    [ "$per" -gt "$n" ] && per=$n
    files=$(ls "$tmp/$name" | sort -n | sed "s|^|$tmp/$name/|")
    # shellcheck disable=SC2086
    montage -label '%t' $files -font DejaVu-Sans -pointsize 10 -background '#7d8085' \
      -fill '#101010' -tile "${per}x" -geometry +4+2 "$tmp/$name-m.png"
    convert "$tmp/$name-m.png" -fill "$grey" -opaque '#FF00FF' "$tmp/$name.png"
    convert "$tmp/$name.png" -background '#7d8085' -fill '#101010' -font DejaVu-Sans-Bold -pointsize 14 \
      label:"$name  ${cw}x${ch}" +swap -gravity west -append "$tmp/$name-l.png"
    parts="$parts $tmp/$name-l.png"
  done
  # shellcheck disable=SC2086
  convert $parts -background "#7d8085" -gravity north -splice 0x10 -gravity west -append +repage "$out/$module.png"
}

sheet chickens CHICK1:24:26 CHICK2:49:52 CHICK3:97:103 CHICKDIE1:21:25 CHICKDIE2:43:48 CHICKDIE3:87:97
sheet big_chicken BIG_APPEAR:289:234 BIG_APPEAR1:225:296 BIG_HIT:238:300 BIG_HIT1:259:241 BIG_HIT2:261:185
sheet particles PARTICLE2:8:8
sheet balloons BALOONS:22:42
sheet plane RPLANE:231:87 LPLANE:231:87
sheet trees TREE1:97:352 TREE2:110:128 BRANCH1:78:60 BRANCH2:118:58
sheet special_chicken SPECIALCHICK:107:119 HIGHFLY:193:155
sheet guard_tower TOWER:120:100 TOWER_MASK:120:100
sheet big_tree BIGTREE:634:280
sheet hiding_chicken CHICK_HIDE1:61:117 CHICK_HIDE3:80:114
sheet spider SPIDER1:20:90 SPIDER2:23:178
sheet scarecrow SKELETON:48:48 SCARECROW:32:32
sheet stones STONE:61:47
sheet boat BOAT:144:79
sheet frog FROG:120:80
sheet rose ROSE:18:26
sheet church CHURCH:20:40
sheet house HOUSE:13:20
sheet zeppelin ZEPPELIN:174:60
sheet leaves LEAF:60:60 LEAF2:80:80
