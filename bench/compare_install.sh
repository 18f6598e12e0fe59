#!/usr/bin/env bash
# The whole install of an archive of 20,000 small files (50 folders of 400
# files of 2,560 bytes) by a running Tolvane.exe under Wine, from handing it
# over ("Open with" while the program runs) to its row painted, beside
# ExtractArchive alone and a bare program creating the same files, in one
# Wine prefix, the three taking turns ROUNDS times (default 5); the medians count, and
# the longest the window took to answer a message during any install.
#
#   bench/compare_install.sh [WINDOWS_BUILD_DIR]     (default build/windows)
#
# Targets Tolvane, install_timing, extract_timing and bare_files must be
# built there. Wine runs in a prefix of its own, in
# WINDOWS_BUILD_DIR/install-bench/wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/common.sh

build=${1:-build/windows}
rounds=${ROUNDS:-5}
mods=20

# The number after NAME= in a line of NAME=VALUE pairs.
field() { printf '%s\n' "$2" | tr ' \r' '\n\n' | sed -n "s/^$1=//p"; }

install_rounds() {
  use_bench_prefix
  set_prefix_dpi 96
  local user documents archive scratch round
  user=$(use_real_user_folders)
  documents="$user/Documents"
  archive="$user/Downloads/ManyFiles.zip"
  [ -f "$archive" ] || python3 bench/make_install_archive.py "$archive"
  scratch="$documents/bench-scratch"
  local installs=() extracts=() bares=() answers=() timing
  for ((round = 1; round <= rounds; round++)); do
    rm -rf "$scratch"
    mkdir -p "$scratch"
    bares+=("$(wine "$build/bare_files.exe" "$(winepath -w "$scratch/bare")" 50 400 2560 | tr -dc 0-9)")
    timing=$(wine "$build/extract_timing.exe" "$(winepath -w "$archive")" "$(winepath -w "$scratch/extract")")
    extracts+=("$(field extract_ms "$timing")")
    rm -rf "$scratch"
    python3 bench/make_game.py "$documents" "$mods"
    timing=$(wine "$build/install_timing.exe" "$build/Tolvane.exe" "$(winepath -w "$archive")" "$mods")
    installs+=("$(field install_ms "$timing")")
    answers+=("$(field longest_answer_ms "$timing")")
    [ -d "$documents/My Games/Orlath/Mods/ManyFiles/part49" ] || { echo "the install did not place the mod" >&2; return 1; }
  done
  local install extract bare answer
  answer=$(printf '%s\n' "${answers[@]}" | sort -n | tail -n 1)
  install=$(printf '%s\n' "${installs[@]}" | median)
  extract=$(printf '%s\n' "${extracts[@]}" | median)
  bare=$(printf '%s\n' "${bares[@]}" | median)
  echo "  archive: $(du -m "$archive" | cut -f1) MB, 20,001 files in 51 folders; $mods mods installed; median of $rounds"
  echo "  rounds (ms): install ${installs[*]}; ExtractArchive ${extracts[*]}; bare ${bares[*]}"
  awk -v i="$install" -v e="$extract" -v b="$bare" 'BEGIN {
    printf "  whole install %d ms, ExtractArchive alone %d ms, bare program %d ms\n", i, e, b
    printf "  install / bare = %.2f (target <= 2, and not above 1.92, the one-worker build on the idle machine: %s), ExtractArchive / bare = %.2f\n", i / b, i / b <= 1.92 ? "met" : "MISSED", e / b
  }'
  echo "  longest answer of the window to a message every 50 ms while installing: $answer ms in ${answers[*]} (target <= 250)"
}

mkdir -p "$build/install-bench"
use_private_wine "$root/$build/install-bench/wine"
with_wine "$build/install-bench" install_rounds
