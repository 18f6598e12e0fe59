#!/usr/bin/env bash
# Builds Release and prints every benchmark's figures from one run, each
# beside its target: the catalog rebuild and the mod filter natively,
# Tolvane.exe's start-up, F5 rebuild and widening under Wine, extraction
# by 1, 2 and 4 workers against bsdtar, unzip and a bare creator, readme reading, the switch of many mods
# (natively and under Wine), a mod set's apply under Wine, a pack install
# and a many-file install and extraction in either entry order under Wine,
# with each case's peak memory. Not run by the tests: run it on an otherwise idle
# machine (Debian 12, as root for missing packages).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

install_dependencies
jobs=$(nproc)
native=build/bench
windows=build/windows
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DTOLVANE_BENCH=ON >/dev/null
cmake --build "$native" -j "$jobs" --target catalog_bench filter_bench readme_bench install_bench extraction_bench bare_creator switch_bench >/dev/null
configure_windows "$windows"
cmake --build "$windows" -j "$jobs" --target Tolvane startup_bench >/dev/null

echo "== machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"

echo "== catalog rebuild (each readme read once, rows ordered by shown name), against listing both folders and reading each readme once"
"$native/bench/catalog_bench" --benchmark_format=json --benchmark_out="$native/catalog.json" >/dev/null
python3 bench/catalog_report.py "$native/catalog.json"

echo "== the mod filter natively: one keystroke narrowing 5,000 mods (target: well under 1 ms each), and the folding a rebuild adds"
"$native/bench/filter_bench" --benchmark_color=false 2>&1 | grep -v "WARNING"

echo "== Tolvane.exe under Wine: start to the first complete paint of the list, the F5 rebuild and the window widened, against the bare list program"
cmake --build "$windows" -j "$jobs" --target bare_list_bench >/dev/null
bench/compare_startup.sh "$windows"

echo "== Tolvane.exe under Wine at 5,000 mods: from a key in the filter to the narrowed list painted, keeping 10 rows and keeping all 5,000, against a bare list box refilled with as many rows"
cmake --build "$windows" -j "$jobs" --target filter_timing bare_refill >/dev/null
bench/compare_filter.sh "$windows"

echo "== extraction by 1, 2 and 4 workers against bsdtar, unzip and a bare program creating the same files"
bench/compare_extraction.sh "$native"

echo "== readme reading"
"$native/bench/readme_bench" --benchmark_color=false 2>&1 | grep -v "WARNING"

echo "== 1,000 of 5,000 mods disabled in one switch, against the library's own moves of those folders and bare renames"
"$native/bench/switch_bench" --benchmark_color=false 2>&1 | grep -v "WARNING"

echo "== under Wine: disabling 1,000 of 5,000 mods shown and applying a set that switches 1,000 of 5,000, each against a bare program making the same moves"
cmake --build "$windows" -j "$jobs" --target switch_timing >/dev/null
bench/compare_switch.sh "$windows"

echo "== a pack of 50 mod archives installed end to end"
"$native/bench/install_bench" --benchmark_color=false 2>&1 | grep -v "WARNING"

echo "== a 20,000-file archive installed by the running Tolvane.exe under Wine, against a bare program writing its files"
cmake --build "$windows" -j "$jobs" --target Tolvane install_timing extract_timing bare_files >/dev/null
bench/compare_install.sh "$windows"

echo "== under Wine: the 20,000-file archive listed folder by folder and alternating between folders, ExtractArchive alone by its default workers and by one"
bench/compare_entry_order.sh "$windows"
