#!/usr/bin/env bash
# Times ExtractArchive against `unzip -q -o` and `bsdtar -xf` on two archives
# generated here on first use: ~200 MB of mixed files (compressible text and
# incompressible data) and 5,000 small files. Each tool extracts into an
# emptied folder, the tools taking turns, ROUNDS times (default 5); the
# median wall time counts (CPU time is shown too: it suffers less from other
# load on the machine). The mixed archive is extracted by 1, 2 and 4
# workers; the small files are also made by bench/bare_creator, a bare
# program that creates the same files (the floor). Prints the time ratios
# and every tool's peak memory, each beside its target.
#
#   bench/compare_extraction.sh [BUILD_DIR]     (default build/bench)
#
# BUILD_DIR is a native build with -DTOLVANE_BENCH=ON in which the targets
# extraction_bench and bare_creator have been built. The archives stay in
# BUILD_DIR/extraction.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench}
rounds=${ROUNDS:-5}
bench="$build/bench/extraction_bench"
bare="$build/bench/bare_creator"
data="$build/extraction"
out="$data/out"
for program in "$bench" "$bare"; do
  [ -x "$program" ] || { echo "build $program first (cmake --build $build --target extraction_bench bare_creator)" >&2; exit 1; }
done
for tool in unzip bsdtar zip /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install unzip libarchive-tools zip time)" >&2; exit 1; }
done
mkdir -p "$data"

# Word salad: compresses about as well as readmes and scripts do.
make_text() {
  awk -v lines="$1" -v seed="$2" 'BEGIN {
    srand(seed)
    n = split("the a of mod ship crew hull engine reactor shield cargo bay deck captain orbit station " \
              "trade route fuel weapon laser torpedo sensor pilot jump gate sector fleet faction " \
              "config value true false enabled speed=1.25 health=300 damage=12 name= id= <p> </p>", w, " ")
    for (l = 0; l < lines; l++) {
      s = ""
      k = 4 + int(rand() * 14)
      for (j = 0; j < k; j++) s = s w[1 + int(rand() * n)] " "
      print s l
    }
  }'
}

make_mixed() {
  local tree="$data/mixed-tree"
  rm -rf "$tree"
  mkdir -p "$tree/BigMod/text" "$tree/BigMod/data"
  make_text 90000 1 >"$data/base.txt"
  for i in $(seq -w 1 40); do
    shuf --random-source=<(yes "$i") -o "$tree/BigMod/text/script$i.txt" "$data/base.txt"
    truncate -s 5000000 "$tree/BigMod/text/script$i.txt"
  done
  for i in $(seq -w 1 40); do
    head -c 4000000 /dev/urandom >"$tree/BigMod/data/texture$i.dds"
  done
  (cd "$tree" && zip -q -r -X "../mixed.zip" BigMod)
  rm -rf "$tree"
}

make_small() {
  local tree="$data/small-tree"
  rm -rf "$tree"
  mkdir -p "$tree"
  make_text 60000 2 >"$data/base-small.txt"
  awk -v root="$tree/SmallMod" 'BEGIN { srand(3) }
    { text = text $0 "\n" }
    END {
      for (d = 0; d < 100; d++) system(sprintf("mkdir -p %s/folder%03d", root, d))
      for (i = 0; i < 5000; i++) {
        file = sprintf("%s/folder%03d/file%04d.txt", root, i % 100, i)
        printf "%s", substr(text, 1 + int(rand() * 1000000), 300 + int(rand() * 7700)) > file
        close(file)
      }
    }' "$data/base-small.txt"
  (cd "$tree" && zip -q -r -X "../small.zip" SmallMod)
  rm -rf "$tree"
}

[ -f "$data/mixed.zip" ] || { echo "generating $data/mixed.zip"; make_mixed; }
[ -f "$data/small.zip" ] || { echo "generating $data/small.zip"; make_small; }

# One extraction into an emptied folder: appends the wall time and the CPU
# time (user + system) in milliseconds to times[NAME] and cpu[NAME], and keeps
# the highest peak resident memory (KiB) in peak[NAME].
measure() {
  local name=$1
  shift
  rm -rf "$out"
  mkdir -p "$out"
  sync
  local start end rss user system
  start=$(date +%s%N)
  /usr/bin/time -f '%M %U %S' -o "$data/usage" "$@" >/dev/null
  end=$(date +%s%N)
  read -r rss user system <"$data/usage"
  times[$name]+="$(((end - start) / 1000000)) "
  cpu[$name]+="$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%d", (u + s) * 1000 }') "
  ((rss > ${peak[$name]:-0})) && peak[$name]=$rss
  return 0
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The median wall and CPU times and the peak memory of each tool named.
report() {
  printf '  %-18s %8s %8s %12s\n' tool "wall ms" "cpu ms" "peak KiB"
  local tool
  for tool in "$@"; do
    printf '  %-18s %8s %8s %12s\n' "$tool" "$(median <<<"${times[$tool]}")" "$(median <<<"${cpu[$tool]}")" \
      "${peak[$tool]}"
  done
}

wall() { median <<<"${times[$1]}"; }

# "met" or "MISSED": whether VALUE <= TARGET.
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print v <= t ? "met" : "MISSED" }'; }

# ratio A B: A / B to two places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

heading() {
  echo "== $(basename "$1") ($(du -m "$1" | cut -f1) MB, $(unzip -Z1 "$1" | wc -l) entries), median of $rounds runs"
}

# Peak memory within 8 MB and 2 MiB per worker.
memory_line() {
  local workers=$1 kib=$2 limit
  limit=$((8 * 1024 + 2048 * workers))
  printf '  peak memory with %d workers %.1f MB (target <= %.0f MB: %s)\n' "$workers" "$(ratio "$kib" 1024)" \
    "$(ratio "$limit" 1024)" "$(verdict "$kib" "$limit")"
}

compare_mixed() {
  local archive=$1
  declare -A times=() cpu=() peak=()
  local workers
  for ((round = 0; round < rounds; round++)); do
    for workers in 1 2 4; do measure "ExtractArchive/$workers" "$bench" --once "$archive" "$out" "$workers"; done
    measure unzip unzip -q -o "$archive" -d "$out"
    measure bsdtar bsdtar -xf "$archive" -C "$out"
  done
  rm -rf "$out"
  heading "$archive"
  report ExtractArchive/1 ExtractArchive/2 ExtractArchive/4 unzip bsdtar
  local one two
  one=$(wall ExtractArchive/1)
  two=$(wall ExtractArchive/2)
  echo "  scaling: 1 worker 1.00, 2 workers $(ratio "$two" "$one"), 4 workers $(ratio "$(wall ExtractArchive/4)" "$one")"
  echo "  2 workers / 1 worker = $(ratio "$two" "$one") (target <= 0.60: $(verdict "$(ratio "$two" "$one")" 0.60))"
  echo "  2 workers / bsdtar = $(ratio "$two" "$(wall bsdtar)") (target <= 1.00: $(verdict "$(ratio "$two" "$(wall bsdtar)")" 1.00)), / unzip = $(ratio "$two" "$(wall unzip)")"
  for workers in 1 2 4; do memory_line "$workers" "${peak[ExtractArchive/$workers]}"; done
}

compare_small() {
  local archive=$1 manifest="$data/small.manifest" workers
  python3 -c 'import sys, zipfile
for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.file_size, i.filename)' "$archive" >"$manifest"
  workers=$(nproc)
  ((workers > 16)) && workers=16
  declare -A times=() cpu=() peak=()
  for ((round = 0; round < rounds; round++)); do
    measure ExtractArchive/1 "$bench" --once "$archive" "$out" 1
    measure ExtractArchive/4 "$bench" --once "$archive" "$out" 4
    measure "ExtractArchive/$workers" "$bench" --once "$archive" "$out" "$workers"
    measure bare_creator "$bare" "$manifest" "$out"
    measure unzip unzip -q -o "$archive" -d "$out"
    measure bsdtar bsdtar -xf "$archive" -C "$out"
  done
  rm -rf "$out"
  heading "$archive"
  report ExtractArchive/1 ExtractArchive/4 "ExtractArchive/$workers" bare_creator unzip bsdtar
  local tolvane floor
  tolvane=$(wall "ExtractArchive/$workers")
  floor=$(wall bare_creator)
  echo "  ExtractArchive ($workers workers, the default here) / bare creator = $(ratio "$tolvane" "$floor")" \
    "(target <= 1.20: $(verdict "$(ratio "$tolvane" "$floor")" 1.20)); 1 worker: $(ratio "$(wall ExtractArchive/1)" "$floor"), 4: $(ratio "$(wall ExtractArchive/4)" "$floor")"
  echo "  bsdtar / bare creator = $(ratio "$(wall bsdtar)" "$floor"), unzip / bare creator = $(ratio "$(wall unzip)" "$floor")"
  echo "  ExtractArchive / bsdtar = $(ratio "$tolvane" "$(wall bsdtar)") (target <= 0.80: $(verdict "$(ratio "$tolvane" "$(wall bsdtar)")" 0.80))"
  memory_line "$workers" "${peak[ExtractArchive/$workers]}"
}

compare_mixed "$data/mixed.zip"
compare_small "$data/small.zip"
