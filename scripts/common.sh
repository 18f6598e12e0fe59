# Used by test.sh: dependencies, Wine and the fuzz runs.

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

# Runs a command with Xvfb (when no display is set) and the build tree's own
# Wine prefix; on exit ends that prefix's wineserver and the Xvfb it started.
with_wine() {
  local build=$1
  shift
  wine_root="$(cd "$build" && pwd)/wine"
  xvfb_pid=""
  trap stop_wine EXIT
  if [ -z "${DISPLAY:-}" ]; then
    local display=":$((100 + RANDOM % 800))"
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
  fi
  export LANG=C.UTF-8
  unset LC_ALL
  "$@"
}

stop_wine() {
  WINEPREFIX="$wine_root/prefix" HOME="$wine_root/home" wineserver -k 2>/dev/null || true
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
