#!/usr/bin/env bash
# The running Tolvane.exe's filter under Wine at 5,000 mods: the time from a
# key in the filter to the narrowed list painted, when the key keeps 10 rows
# and when it keeps all 5,000, beside a bare owner-drawn list box refilled
# with as many rows (tools/filter_timing: filter_timing drives both from a
# second process, in turn). ROUNDS rounds (default 7) of four keys each; the
# medians count. The rounds run twice: as the system places the programs,
# then with every program of the run (Xvfb, wineserver, both lists and the
# timing) on one processor. On a virtual machine of many processors a
# thread that the Wine server wakes on another, idle processor waits tens
# of microseconds for it, at every one of the hundred-odd server trips of a
# key; the system keeps the bare list beside the server and Tolvane's
# thread mostly not (measured with perf sched), so that the first figures
# weigh where each thread ran and the second ones the work alone.
#
#   bench/compare_filter.sh [WINDOWS_BUILD_DIR]     (default build/windows)
#
# Targets Tolvane, filter_timing and bare_refill must be built there. Wine
# runs in a prefix of its own, in WINDOWS_BUILD_DIR/filter-bench/wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/common.sh

build=${1:-build/windows}
rounds=${ROUNDS:-7}
mods=5000
kept=10

filter_rounds() {
  use_bench_prefix
  set_prefix_dpi 96
  local documents
  documents="$(use_real_user_folders)/Documents"
  python3 bench/make_game.py "$documents" "$mods" "$kept"
  wine "$build/filter_timing.exe" "$build/Tolvane.exe" "$build/bare_refill.exe" "$mods" "$kept" "$rounds" \
    | tr -d '\r' | python3 bench/filter_report.py "$mods" "$kept"
}

run_rounds() {
  mkdir -p "$build/filter-bench"
  use_private_wine "$root/$build/filter-bench/wine"
  with_wine "$build/filter-bench" filter_rounds
}

if [ "${FILTER_ON_ONE_PROCESSOR:-}" = 1 ]; then
  run_rounds
  exit
fi
echo "  -- placed by the system:"
(run_rounds)
echo "  -- every program of the run on one processor (taskset -c 0):"
FILTER_ON_ONE_PROCESSOR=1 taskset -c 0 "bench/$(basename "$0")" "$build"
