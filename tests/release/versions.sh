#!/usr/bin/env bash
# Every place that shows the game's version shows the one CMakeLists.txt
# holds, with its release date: the program's --version, the Debian
# package's changelog, the AppStream metainfo's release entry, the manual
# page and the web page (the last three as the build made them).
#   Usage: tests/release/versions.sh SOURCE BUILD PROGRAM VERSION RELEASE_DATE
set -euo pipefail
source=$1 build=$2 program=$3 version=$4 date=$5

failed=0
check() {  # check <what> <found> <wanted>
  if [ "$2" != "$3" ]; then
    echo "version places: $1 says '$2', not '$3'" >&2
    failed=1
  fi
}

check "scripts/version.sh" "$("$source/scripts/version.sh")" "$version"
check "talmirex --version" "$("$program" --version)" "talmirex $version"

changelog=$source/debian/changelog
check "debian/changelog's last entry" "$(sed -n '1s/^talmirex (\([^)]*\)).*/\1/p' "$changelog")" "$version"
check "debian/changelog's date" \
  "$(date -u -d "$(sed -n '0,/^ -- /s/^ -- .*>  //p' "$changelog")" +%F)" "$date"

# The newest release comes first in the metainfo.
metainfo=$build/dist/org.talmirex.Talmirex.metainfo.xml
check "the metainfo's release" "$(grep -m1 -o '<release [^>]*>' "$metainfo")" \
  "<release version=\"$version\" date=\"$date\"/>"

check "the manual page's heading" "$(grep -m1 '^\.TH' "$build/dist/talmirex.6")" \
  ".TH TALMIREX 6 \"$date\" \"talmirex $version\" \"Games\""

page=$build/web/index.html
check "the web page" "$(grep -o 'TALMIREX [0-9][0-9.]*' "$page" | sort -u)" "TALMIREX $version"
if grep -q '@PROJECT_VERSION@' "$page"; then
  echo "version places: the web page keeps its version's placeholder" >&2
  failed=1
fi

[ $failed -eq 0 ] || exit 1
echo "version places: talmirex $version of $date everywhere"
