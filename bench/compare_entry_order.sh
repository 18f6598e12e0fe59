#!/usr/bin/env bash
# ExtractArchive alone under Wine on the 20,000-file archive of
# compare_install.sh (50 folders of 400 files) as it lists them folder by
# folder and as it lists them alternating between the folders, each file in
# the next folder round; by the default workers and by one; beside the bare
# program making the same files in either order. In one Wine prefix of its
# own, the runs take turns ROUNDS times (default 5) and the medians count.
#
#   bench/compare_entry_order.sh [WINDOWS_BUILD_DIR]     (default build/windows)
#
# Targets extract_timing and bare_files must be built there. The prefix is
# the one of compare_install.sh, WINDOWS_BUILD_DIR/install-bench/wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/common.sh

build=${1:-build/windows}
rounds=${ROUNDS:-5}

order_rounds() {
  use_bench_prefix
  local user downloads scratch round run
  user=$(use_real_user_folders)
  downloads="$user/Downloads"
  scratch="$user/Documents/bench-scratch"
  [ -f "$downloads/ManyFiles.zip" ] || python3 bench/make_install_archive.py "$downloads/ManyFiles.zip"
  [ -f "$downloads/ManyFilesAlternating.zip" ] ||
    python3 bench/make_install_archive.py --alternating "$downloads/ManyFilesAlternating.zip"
  declare -A times=()
  local workers=""
  # NAME COMMAND...: one run into an emptied scratch folder, the milliseconds
  # it prints kept under NAME (and the default workers it names).
  run() {
    local name=$1 printed
    shift
    rm -rf "$scratch"
    mkdir -p "$scratch"
    printed=$("$@" | tr -d '\r')
    times[$name]+="$(sed -n 's/^[a-z]*_ms=\([0-9]*\).*/\1/p' <<<"$printed") "
    [ "$name" != folder ] || workers=$(sed -n 's/.*workers=\([0-9]*\).*/\1/p' <<<"$printed")
  }
  local folderOrder alternating
  folderOrder=$(winepath -w "$downloads/ManyFiles.zip")
  alternating=$(winepath -w "$downloads/ManyFilesAlternating.zip")
  local out
  out=$(winepath -w "$scratch/out")
  for ((round = 1; round <= rounds; round++)); do
    run folder wine "$build/extract_timing.exe" "$folderOrder" "$out"
    run alternating wine "$build/extract_timing.exe" "$alternating" "$out"
    run folder/1 wine "$build/extract_timing.exe" "$folderOrder" "$out" 1
    run alternating/1 wine "$build/extract_timing.exe" "$alternating" "$out" 1
    run bare wine "$build/bare_files.exe" "$out" 50 400 2560
    run bare/alternating wine "$build/bare_files.exe" --alternating "$out" 50 400 2560
  done
  rm -rf "$scratch"
  median_of() { tr ' ' '\n' <<<"${times[$1]}" | grep . | median; }
  local name label
  for name in folder alternating folder/1 alternating/1 bare bare/alternating; do
    case $name in
      folder) label="folder order, $workers workers" ;;
      alternating) label="alternating, $workers workers" ;;
      folder/1) label="folder order, 1 worker" ;;
      alternating/1) label="alternating, 1 worker" ;;
      bare) label="bare files, folder order" ;;
      bare/alternating) label="bare files, alternating" ;;
    esac
    printf '  %-30s %6s ms (rounds: %s)\n' "$label" "$(median_of "$name")" "${times[$name]% }"
  done
  awk -v f="$(median_of folder)" -v a="$(median_of alternating)" -v f1="$(median_of folder/1)" \
    -v a1="$(median_of alternating/1)" -v n="$workers" 'BEGIN {
    printf "  ExtractArchive alternating / folder order = %.2f (target <= 1.20: %s); with 1 worker %.2f\n", a / f, a / f <= 1.2 ? "met" : "MISSED", a1 / f1
    printf "  %d workers / 1 worker: folder order %.2f, alternating %.2f\n", n, f / f1, a / a1
  }'
}

mkdir -p "$build/install-bench"
use_private_wine "$root/$build/install-bench/wine"
with_wine "$build/install-bench" order_rounds
