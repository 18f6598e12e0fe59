# Used by test.sh, run.sh and bench.sh: dependencies, Wine and the fuzz runs.

source "$(dirname "${BASH_SOURCE[0]}")/wine_prefix.sh"

apt_packages=(
  cmake g++ clang libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev zlib1g-dev
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 fonts-wine xvfb xauth
  unzip libarchive-tools zip time python3
)

install_dependencies() {
  local missing=()
  for package in "${apt_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages; run as root or install them: ${missing[*]}" >&2
    return 1
  fi
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_windows BUILD: configures BUILD, from the source root, for
# Tolvane.exe and its tests: Release, cross-compiled with mingw-w64.
configure_windows() {
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
}

# The benchmarks' prefix, made on first use, with its wineserver kept
# running until with_wine ends it: a run of many short Wine programs
# otherwise meets a server that is exiting as the next one connects
# ("recvmsg: Connection reset by peer").
use_bench_prefix() {
  if [ ! -f "$WINEPREFIX/.tolvane-bench" ]; then
    make_private_prefix
    touch "$WINEPREFIX/.tolvane-bench"
  fi
  wineserver -p
}

# with_wine BUILD COMMAND...: runs COMMAND with Xvfb when no display is set;
# on exit ends the Xvfb it started and the wineserver of BUILD's private
# prefix (use_private_wine BUILD/wine). No locals: COMMAND would see them in
# place of its own variables.
with_wine() {
  wine_root="$(cd "$1" && pwd)/wine"
  shift
  xvfb_pid=""
  trap stop_wine EXIT
  if [ -z "${DISPLAY:-}" ]; then start_xvfb || return 1; fi
  export LANG=C.UTF-8
  unset LC_ALL
  "$@"
}

# Starts Xvfb on a display number that it picks free itself and exports
# DISPLAY once the server takes connections (it writes the number to
# -displayfd then). Fails, with Xvfb's own words, when that does not happen
# within 30 seconds. Sets xvfb_pid for stop_xvfb.
start_xvfb() {
  local fifo log reader number=""
  fifo=$(mktemp -u) && mkfifo -m 600 "$fifo" || return 1
  log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >"$log" 2>&1 &
  xvfb_pid=$!
  # The open waits for Xvfb's end of the pipe; the read ends early when
  # Xvfb exits without writing, as its end closes.
  exec {reader}<"$fifo"
  rm -f "$fifo"
  read -r -t 30 number <&"$reader" || true
  exec {reader}<&-
  if [[ ! "$number" =~ ^[0-9]+$ ]]; then
    echo "Xvfb did not start:" >&2
    tail -n 20 "$log" >&2
    rm -f "$log"
    stop_xvfb
    return 1
  fi
  rm -f "$log"
  export DISPLAY=":$number"
}

stop_xvfb() {
  if [ -z "${xvfb_pid:-}" ]; then return 0; fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

stop_wine() {
  (use_private_wine "$wine_root" && wineserver -k) 2>/dev/null || true
  stop_xvfb
}

# Runs each libFuzzer target on its seed corpus for a bounded number of runs.
run_fuzzers() {
  local build=$1
  local fuzzer
  for fuzzer in "$build"/fuzz/*_fuzzer; do
    [ -x "$fuzzer" ] || continue
    local name
    name=$(basename "$fuzzer")
    local corpus="$build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    echo "-- $name"
    "$fuzzer" -runs=20000 -max_len=65536 -rss_limit_mb=2048 "$corpus" "fuzz/seeds/$name" >"$build/fuzz/$name.log" 2>&1 \
      || { tail -n 40 "$build/fuzz/$name.log"; return 1; }
    tail -n 1 "$build/fuzz/$name.log"
  done
}

# The median of the numbers on stdin, one a line (the benchmarks' rounds).
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
