#!/usr/bin/env bash
# Fuzzes the readers of outside bytes with libFuzzer (clang, AddressSanitizer
# and UndefinedBehaviorSanitizer): the sound archive, the MP3 glue, the JPEG
# loader, the BMP sheet loader, the score file, recordings, the settings and
# the command line. Memory is bounded at 1 GB:
# running out of it is a finding, as is a crash or an input that takes more
# than 10 s (FUZZ_TIMEOUT). Findings land in tests/fuzz/crashes/TARGET/; once the fault is
# mended, commit them: the test command replays every one of them.
# Usage: scripts/fuzz.sh [TARGET] [SECONDS]   (default: every target, 600 s each)
# The time an input may take is wall time: on a machine busy with other work
# (or under nice -n 19 among busy neighbours) a quick input can take longer,
# so FUZZ_TIMEOUT (seconds, default 10) can give it more.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(sound_archive mp3 jpeg bmp_sheet score_file recording settings command_line)
if [ $# -gt 0 ] && [ "$1" != all ]; then targets=("$1"); fi
seconds=${2:-600}
scripts/deps.sh test
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALMIREX_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
for t in "${targets[@]}"; do
  work=build/fuzz/corpus/$t  # what the fuzzer finds besides the seeds stays out of the tree
  mkdir -p "$work" "tests/fuzz/crashes/$t"
  echo "== fuzzing $t for $seconds s"
  if ! build/fuzz/tests/fuzz/fuzz_$t -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=1024 -timeout="${FUZZ_TIMEOUT:-10}" \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="tests/fuzz/crashes/$t/" \
    "$work" "tests/fuzz/corpus/$t" 2>&1 |
    grep -E "^(#[0-9]+ *DONE|stat::|==[0-9]+== ?ERROR|SUMMARY|Test unit written|INFO: seed)"; then
    status=1
  fi
done
exit $status
