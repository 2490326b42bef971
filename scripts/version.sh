#!/bin/sh
# Prints the game's version, as the top CMakeLists.txt's project() holds it.
set -eu
sed -n 's/^project(talmirex VERSION \([0-9][0-9.]*\) .*/\1/p' "$(dirname "$0")/../CMakeLists.txt"
