#!/usr/bin/env bash
# Fails when an include of the game's code runs against its layers, or when
# files include one another in a circle. The layers, from the bottom (each
# may include its own folder and the folders below it; docs/modules.md says
# what each holds):
#
#   platform/                  SDL and the OS
#   gfx/  audio/               graphics and sound (neither includes the other)
#   common/                    what every module shares
#   world/                     the things in the landscape: targets and set pieces,
#                              peers that ask one another
#   screens/                   the screens (their scenes show things of the world)
#   app/                       the program
#
# A file is the unit of a circle: x.h and x.cpp together.
set -euo pipefail
cd "$(dirname "$0")/.."

awk '
  function folder(path) { sub(/\/.*/, "", path); return path }
  function unit(path) { sub(/\.(h|cpp)$/, "", path); return path }
  BEGIN {
    rank["platform"] = 0; rank["gfx"] = 1; rank["audio"] = 1; rank["common"] = 2
    rank["world"] = 3; rank["screens"] = 4; rank["app"] = 5
    bad = 0
  }
  FNR == 1 { from = FILENAME }
  /^#include "/ {
    target = $2; gsub(/"/, "", target)
    f = folder(from); t = folder(target)
    if (!(t in rank)) next
    if (rank[t] > rank[f] || (rank[t] == rank[f] && t != f)) {
      printf "%s includes %s, which is not below it\n", from, target
      bad = 1
    }
    u = unit(from); v = unit(target)
    if (u != v && !((u, v) in edge)) { edge[u, v] = 1; out[u] = out[u] " " v }
    units[u] = 1; units[v] = 1
  }
  # A circle is a unit reached again while its own walk is still open.
  function walk(u,    n, i, next_units) {
    state[u] = 1
    n = split(out[u], next_units, " ")
    for (i = 1; i <= n; ++i) {
      if (state[next_units[i]] == 1) {
        printf "%s and %s include each other (through a circle)\n", u, next_units[i]
        bad = 1
      } else if (state[next_units[i]] == 0) {
        walk(next_units[i])
      }
    }
    state[u] = 2
  }
  END {
    for (u in units) if (state[u] == 0) walk(u)
    if (bad) { print "Includes run against the layers: see the list above and docs/modules.md." > "/dev/stderr" }
    exit bad
  }
' $(git ls-files --cached --others --exclude-standard 'platform/*.h' 'platform/*.cpp' 'gfx/*.h' 'gfx/*.cpp' 'audio/*.h' 'audio/*.cpp' \
  'common/*.h' 'common/*.cpp' 'world/*.h' 'world/*.cpp' \
  'screens/*.h' 'screens/*.cpp' 'app/*.h' 'app/*.cpp' 2>/dev/null || find platform gfx audio common world screens app -name '*.h' -o -name '*.cpp')
