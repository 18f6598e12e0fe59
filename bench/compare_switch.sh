#!/usr/bin/env bash
# Under Wine, 1,000 folder moves among 5,000 mods made by the library and
# by a bare program making the same moves with MoveFileExW: "Disable all
# shown" (SwitchModsTo) and applying a mod set (PlanModSetOnDisk, then
# ApplyModSetPlan). Each run starts on a game folder made afresh (not
# timed); the library and the bare program take turns ROUNDS times (five
# unless more are asked for), and the medians count.
#
#   bench/compare_switch.sh [WINDOWS_BUILD_DIR]     (default build/windows)
#
# Target switch_timing must be built there. Wine runs in a prefix of its
# own, in WINDOWS_BUILD_DIR/switch-bench/wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/common.sh

build=${1:-build/windows}
rounds=${ROUNDS:-5}
[ "$rounds" -ge 5 ] || rounds=5

# The number after NAME= in a line of NAME=VALUE pairs.
field() { printf '%s\n' "$2" | tr ' \r' '\n\n' | sed -n "s/^$1=//p"; }

# timed_run DOCUMENTS CASE MOVER: one run on a game folder made afresh.
timed_run() {
  python3 bench/make_game.py "$1" 5000
  wine "$build/switch_timing.exe" "$2" "$3"
}

# compare CASE DESCRIPTION: the rounds of one case and its line of figures.
compare() {
  local documents=$1 case=$2 round timing
  local library=() bare=() plans=()
  for ((round = 1; round <= rounds; round++)); do
    timing=$(timed_run "$documents" "$case" library)
    library+=("$(field ms "$timing")")
    plans+=("$(field plan_ms "$timing")")
    timing=$(timed_run "$documents" "$case" bare)
    bare+=("$(field ms "$timing")")
  done
  echo "  $3; median of $rounds"
  echo "  rounds (ms): library ${library[*]}; bare ${bare[*]}"
  local plan=""
  [ -n "${plans[0]}" ] && plan=" (its plan $(printf '%s\n' "${plans[@]}" | median) ms)"
  awk -v l="$(printf '%s\n' "${library[@]}" | median)" -v b="$(printf '%s\n' "${bare[@]}" | median)" -v p="$plan" 'BEGIN {
    printf "  library %d ms%s, bare MoveFileExW %d ms, library / bare = %.2f (target <= 1.5)\n", l, p, b, l / b
  }'
}

switch_rounds() {
  use_bench_prefix
  local documents
  documents="$(use_real_user_folders)/Documents"
  echo "  5,000 mods (every fourth inactive, every second with a 3 KB readme)"
  compare "$documents" disable-shown "Disable all shown, Mod0 to Mod1332 shown: 1,000 mods disabled (SwitchModsTo)"
  compare "$documents" apply-set "a set applied that every fifth mod differs from: 750 disabled, 250 enabled (PlanModSetOnDisk + ApplyModSetPlan)"
}

mkdir -p "$build/switch-bench"
use_private_wine "$root/$build/switch-bench/wine"
with_wine "$build/switch-bench" switch_rounds
