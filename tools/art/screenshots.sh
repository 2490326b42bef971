#!/bin/sh
# Screenshots of the real game under a virtual X display: the title, the
# world at ScrollX 768 (round start), 0 and 1280 with the HUD, and the score
# screen. Needs Xvfb, xdotool and ImageMagick's import.
#   Usage: tools/art/screenshots.sh PATH/TO/talmirex OUTDIR
set -eu
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$(mkdir -p "$2" && cd "$2" && pwd)
display=:${TALMIREX_SHOT_DISPLAY:-91}
Xvfb "$display" -screen 0 640x480x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game_pid $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY="$display"
# Scores and settings of these runs stay out of the player's own folder.
data=$(mktemp -d)
trap 'kill $game_pid $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
(cd "$(dirname "$game")" && XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy exec "$game" --fullscreen >/dev/null 2>&1) &
game_pid=$!
shot() { import -window root "$out/$1.png"; }
sleep 9
xdotool mousemove 140 75
sleep 0.5
shot title
xdotool mousemove 320 300 click 1
sleep 2
# The hidden word: the big chickens come up often.
xdotool type QUAIL
sleep 3
xdotool mousemove 330 200
sleep 0.3
shot world-768
xdotool mousemove 2 240
sleep 5
xdotool mousemove 250 170
sleep 0.3
shot world-0
xdotool mousemove 637 240
sleep 8
# The scarecrow stands in the middle distance here: its hat comes off.
xdotool mousemove 179 203 click 1
sleep 0.4
xdotool mousemove 420 260
sleep 0.3
shot world-1280
xdotool key Escape
sleep 4
shot score
