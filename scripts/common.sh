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

# with_wine BUILD COMMAND...: runs COMMAND with Xvfb when no display is set;
# on exit ends the Xvfb it started and the wineserver of BUILD's private
# prefix (use_private_wine BUILD/wine). No locals: COMMAND would see them in
# place of its own variables.
with_wine() {
  wine_root="$(cd "$1" && pwd)/wine"
  shift
  xvfb_pid=""
  trap stop_wine EXIT
  if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=":$((100 + RANDOM % 800))"
    Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
  fi
  export LANG=C.UTF-8
  unset LC_ALL
  "$@"
}

stop_wine() {
  (use_private_wine "$wine_root" && wineserver -k) 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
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
