#!/usr/bin/env bash
# Times ExtractArchive against `unzip -q -o` and `bsdtar -xf` on two archives
# generated here on first use: ~200 MB of mixed files (compressible text and
# incompressible data) and 5,000 small files. Each tool extracts into an
# emptied folder, the tools taking turns, ROUNDS times; the median wall time
# counts (CPU time is shown too: it suffers less from other load on the
# machine). Prints the time ratios and every tool's peak memory.
#
#   bench/compare_extraction.sh [BUILD_DIR]     (default build/bench)
#
# BUILD_DIR is a native build with -DTOLVANE_BENCH=ON in which the target
# extraction_bench has been built. The archives stay in BUILD_DIR/extraction.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench}
rounds=${ROUNDS:-5}
bench="$build/bench/extraction_bench"
data="$build/extraction"
out="$data/out"
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build --target extraction_bench)" >&2; exit 1; }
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

compare() {
  local archive=$1 target=$2
  declare -A times=() cpu=() peak=()
  # The tools take turns, so that load from elsewhere falls on all of them.
  for ((round = 0; round < rounds; round++)); do
    measure ExtractArchive "$bench" --once "$archive" "$out"
    measure unzip unzip -q -o "$archive" -d "$out"
    measure bsdtar bsdtar -xf "$archive" -C "$out"
  done
  rm -rf "$out"
  echo "== $(basename "$archive") ($(du -m "$archive" | cut -f1) MB, $(unzip -Z1 "$archive" | wc -l) entries)," \
    "median of $rounds runs"
  printf '  %-16s %8s %8s %12s\n' tool "wall ms" "cpu ms" "peak KiB"
  local tool
  for tool in ExtractArchive unzip bsdtar; do
    printf '  %-16s %8s %8s %12s\n' "$tool" "$(median <<<"${times[$tool]}")" "$(median <<<"${cpu[$tool]}")" \
      "${peak[$tool]}"
  done
  awk -v o="$(median <<<"${times[ExtractArchive]}")" -v b="$(median <<<"${times[bsdtar]}")" \
    -v u="$(median <<<"${times[unzip]}")" -v oc="$(median <<<"${cpu[ExtractArchive]}")" \
    -v bc="$(median <<<"${cpu[bsdtar]}")" -v m="${peak[ExtractArchive]}" -v t="$target" 'BEGIN {
    printf "  wall time: %.2f x bsdtar (target <= %.2f: %s), %.2f x unzip\n", o / b, t, o / b <= t ? "met" : "MISSED", o / u
    printf "  cpu time:  %.2f x bsdtar\n", oc / bc
    printf "  peak memory %.1f MB (target < 8 MB: %s)\n", m / 1024, m < 8 * 1024 ? "met" : "MISSED"
  }'
}

compare "$data/mixed.zip" 1.0
compare "$data/small.zip" 0.8
