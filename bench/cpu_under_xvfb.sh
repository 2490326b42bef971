#!/bin/sh
# How much of one core the real program takes on a virtual X display of
# 1280 × 1024 (its frame drawn at 1280 × 960): ten seconds on the title and
# ten seconds in a round; and its resident memory at the end of the round's
# ten seconds, with the most it held so far. Needs Xvfb and xdotool.
#   Usage: bench/cpu_under_xvfb.sh PATH/TO/talmirex [OPTIONS...]
set -eu
game=$1
shift
display=:${TALMIREX_CPU_DISPLAY:-97}
home=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=
trap 'kill $game_pid $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
sleep 1
export DISPLAY="$display"
HOME="$home" SDL_AUDIODRIVER=dummy "$game" "$@" >/dev/null 2>&1 &
game_pid=$!

ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
# Percent of one core over the next $1 seconds.
measure() {
  before=$(ticks)
  sleep "$1"
  after=$(ticks)
  echo "$before $after $1 $(getconf CLK_TCK)" | awk '{ printf "%.1f", ($2 - $1) * 100 / ($3 * $4) }'
}

sleep 8  # loading and the title's arrival
xdotool mousemove 640 512
echo "title: $(measure 10) % of a core"
xdotool click 1
sleep 0.5
xdotool click 1
sleep 4  # the round's opening
echo "round: $(measure 10) % of a core"
# Resident memory in MB: now, and the peak.
kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$game_pid/status"; }
echo "round: $(kb VmRSS | awk '{ printf "%.1f", $1 / 1024 }') MB resident, at most $(kb VmHWM | awk '{ printf "%.1f", $1 / 1024 }') MB"
