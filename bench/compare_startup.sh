#!/usr/bin/env bash
# Tolvane.exe's start-up under Wine at 0, 1,000 and 5,000 mods: from its
# start to the first complete paint of the list, the F5 rebuild and the
# window widened, with its peak working set, against the bare list program
# (tools/bare_list_bench). Each game folder is made afresh in the prefix's
# own Documents folder; each count is run RUNS times (default 3), Tolvane.exe
# and the bare program in turn; the medians count.
#
#   bench/compare_startup.sh [WINDOWS_BUILD_DIR]     (default build/windows)
#
# Targets Tolvane, startup_bench and bare_list_bench must be built there.
# Wine runs in a prefix of its own, in WINDOWS_BUILD_DIR/startup-bench/wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

build=$(cd "${1:-build/windows}" && pwd)
runs=${RUNS:-3}

startup_runs() {
  use_bench_prefix
  set_prefix_dpi 96
  local documents mods run
  documents="$(use_real_user_folders)/Documents"
  for mods in 0 1000 5000; do
    python3 bench/make_game.py "$documents" "$mods"
    for run in $(seq 1 "$runs"); do
      echo "$mods $(wine "$build/startup_bench.exe" "$build/Tolvane.exe" "$mods") $(wine "$build/bare_list_bench.exe")"
    done
  done | python3 bench/startup_report.py
}

mkdir -p "$build/startup-bench"
use_private_wine "$build/startup-bench/wine"
with_wine "$build/startup-bench" startup_runs
